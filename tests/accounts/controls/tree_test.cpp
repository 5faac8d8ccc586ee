/*
 * Drives the tree control and the drop-down box built on it as live widgets, so a QApplication
 * must exist first. Rows reach either control through its fieldtable callback, the tree nests them
 * by code, and a click comes back as a filter condition or a picked value. The last test decodes
 * bytes without a widget.
 */
#include "accounts/controls/controls.h"
#include "accounts/controls/down_button.h"
#include "accounts/controls/drop_down.h"
#include "accounts/controls/tree_box.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tamsel::controls;
using namespace Qt::StringLiterals;

namespace {

// A row is a code, a name and an id. Dropping a code's last four characters gives its parent, so
// 00010001 hangs under 0001; 01 is too short and 0009 has no row.
std::vector<CodedRow> accountTypes() {
    return {{u"0001"_s, u"现金 "_s, u"1"_s},    {u"0002"_s, u"银行"_s, u"2"_s},
            {u"00010001"_s, u"零用"_s, u"3"_s}, {u"00010002"_s, u"备用"_s, u"4"_s},
            {u"01"_s, u"短码"_s, u"5"_s},       {u"00090001"_s, u"孤儿"_s, u"6"_s}};
}

}  // namespace

TEST(TreeView, NestsRowsByTheirCodesAndRaisesConditions) {
    TreeView view;
    EXPECT_FALSE(view.redraw());
    EXPECT_EQ(view.nodeCount(), 0);
    std::vector<CodedRow> rows = accountTypes();
    // Captured by reference, so later edits to rows show at the next redraw.
    view.fieldtable = [&] { return rows; };
    ASSERT_TRUE(view.redraw());
    QTreeWidgetItem* root = view.node(u"_"_s);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->text(0), u"全部"_s);
    EXPECT_EQ(root->childCount(), 4);  // 0001, 0002, the short code and the row without a parent
    EXPECT_EQ(view.node(u"_0001"_s)->childCount(), 2);
    EXPECT_EQ(view.node(u"_0001"_s)->text(0), u"现金"_s);
    EXPECT_EQ(view.node(u"_00090001"_s)->parent(), root);

    // Starts non-empty, so the click on the root is seen to replace it with an empty condition.
    Condition raised = [](const RowFields&) { return false; };
    QObject::connect(&view, &TreeView::changeFilter, [&](const Condition& c) { raised = c; });
    view.clickNode(u"_"_s);
    EXPECT_FALSE(raised);
    view.clickNode(u"_0002"_s);
    ASSERT_TRUE(raised);
    // The id is compared without its surrounding space, so this row matches 2.
    EXPECT_TRUE(raised([](const QString& f) { return f == u"id"_s ? u" 2"_s : QString(); }));
    EXPECT_FALSE(raised([](const QString&) { return u"1"_s; }));

    // A refresh renames and keeps expansion and selection; a row gone keeps its node.
    view.selectnode(u"_00010002"_s);
    view.node(u"_0001"_s)->setExpanded(true);
    rows[0].name = u"库存现金"_s;
    rows.erase(rows.begin() + 1);
    view.redraw(true);
    EXPECT_EQ(view.node(u"_0001"_s)->text(0), u"库存现金"_s);
    EXPECT_TRUE(view.node(u"_0001"_s)->isExpanded());
    EXPECT_EQ(view.selectitem(), view.node(u"_00010002"_s));
    EXPECT_TRUE(view.node(u"_0002"_s));
    EXPECT_TRUE(view.nodesremove(u"_0001"_s));
    EXPECT_FALSE(view.node(u"_00010001"_s));
}

TEST(TreeView, TheRootIsEditableOnlyWhenAlone) {
    TreeView view;
    std::vector<CodedRow> rows = accountTypes();
    view.fieldtable = [&] { return rows; };
    view.setLabeledit(true);
    view.redraw();
    view.show();
    QTreeWidget* tree = view.tree();
    tree->editItem(view.node(u"_"_s));
    EXPECT_FALSE(tree->isPersistentEditorOpen(view.node(u"_"_s)) || tree->findChild<QLineEdit*>());
    rows.clear();
    view.redraw();
    tree->editItem(view.node(u"_"_s));
    EXPECT_TRUE(tree->findChild<QLineEdit*>());
}

TEST(TreeBox, PicksARowFromItsDropDownAndEscLeavesIt) {
    QWidget form;
    form.resize(300, 260);
    auto* box = new TreeBox(&form);
    box->fieldtable = accountTypes;
    box->setGeometry(10, 200, 150, 24);
    form.show();
    box->setValue(u"3"_s);
    EXPECT_EQ(box->displayvalue(), u"零用"_s);
    box->setValue(u"99"_s);
    // An id that no row has empties the value, yet the last text stays on display.
    EXPECT_EQ(box->value(), QString());
    EXPECT_EQ(box->displayvalue(), u"零用"_s);

    // Near the bottom of its form it opens above itself.
    EXPECT_EQ(DropDown::placeUnder(box, QSize(150, 200)), QPoint(10, 0));
    // The box ends at y 224 in a form 260 high, leaving 36 below. A height of 40 goes above, at
    // 200 - 40 = 160; 20 fits at 224, and a width of 320 over the form's 300 pushes x to 0.
    EXPECT_EQ(DropDown::placeUnder(box, QSize(150, 40)), QPoint(10, 160));
    EXPECT_EQ(DropDown::placeUnder(box, QSize(320, 20)), QPoint(0, 224));

    bool changed = false;
    QObject::connect(box, &TreeBox::changed, [&] { changed = true; });
    QTest::mouseClick(box->downButton()->findChild<QWidget*>(u"Down"_s), Qt::LeftButton);
    ASSERT_TRUE(box->treeview());
    box->treeview()->clickNode(u"_"_s);
    ASSERT_TRUE(box->treeview());  // the root picks nothing
    QTest::keyClick(box->treeview()->window(), Qt::Key_Escape);
    EXPECT_FALSE(box->treeview());
    EXPECT_FALSE(changed);

    box->downclick();
    ASSERT_TRUE(box->treeview());
    box->treeview()->clickNode(u"_0002"_s);
    EXPECT_FALSE(box->treeview());
    EXPECT_TRUE(changed);
    EXPECT_EQ(box->value(), u"2"_s);
    EXPECT_EQ(box->displayvalue(), u"银行"_s);

    box->setReadonly(true);
    box->downclick();
    EXPECT_FALSE(box->treeview());
}

TEST(DropDown, StringToDwordReadsLittleEndian) {
    // The fifth byte is ignored, fe ff ff ff is a negative 32-bit number, and two bytes are read
    // as if the high ones were zero: 0x02 * 256 + 1 = 513.
    EXPECT_EQ(stringtodword(QByteArray("\x10\x00\x00\x00\xff", 5)), 16);
    EXPECT_EQ(stringtodword(QByteArray("\xfe\xff\xff\xff", 4)), -2);
    EXPECT_EQ(stringtodword(QByteArray("\x01\x02", 2)), 0x0201);
}

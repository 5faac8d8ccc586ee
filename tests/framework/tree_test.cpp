/*
 * Drives the class tree, the date bar and the report bar as a user would, and compares what they
 * store, emit and show. The tests that need program data open a Book first and take the AppContext
 * from it; the widgets are then built on that context. The tree tests empty the class table and
 * fill it with rows of their own before the tree is made, because the tree reads it. Nodes are
 * addressed by keys made of an underscore and the class id, with _0 for the root. The report bar
 * test needs a shown and active window, since it works with real focus, key presses and mouse
 * clicks.
 */
#include "framework/buttons.h"
#include "framework/class_tree.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/quick_search_box.h"
#include "framework/report_bar.h"
#include "framework/report_date.h"
#include "framework/text_boxes.h"
#include "framework/xp_form.h"
#include "support/fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// A failed ASSERT leaves just this helper, so the calling test goes on without the class and its
// later checks fail too.
void addClass(AppContext& app, Id id, Id parent, const QString& name) {
    ASSERT_TRUE(app.childType.append(ChildType{id, parent, name}).ok());
}

// Takes the direct children in the order they stand, so a comparison checks the order as well as
// the parent. The node must not be null.
QStringList childTexts(const QTreeWidgetItem* node) {
    QStringList out;
    for (int i = 0; i < node->childCount(); ++i) out << node->child(i)->text(0);
    return out;
}

}  // namespace

TEST(ClassTree, AChoiceStoresTheChainOfTheClassAndAllBelowIt) {
    test::Book book;
    book.open();
    AppContext& app = book.app();
    // Start from an empty table, so that the ids below cannot collide with existing rows and the
    // chains hold just the classes added here.
    app.childType.removeIf([](const ChildType&) { return true; });
    addClass(app, 5, 0, u"大班"_s);
    addClass(app, 7, 5, u"大二班"_s);
    addClass(app, 9, 7, u"大二甲"_s);
    addClass(app, 8, 5, u"大一班"_s);
    addClass(app, 1, 0, u"小一"_s);
    addClass(app, 11, 0, u"小二"_s);
    Tree tree(app, nullptr);
    QStringList keys;
    QObject::connect(&tree, &Tree::clicked, [&](const QString& key) { keys << key; });
    tree.choose(u"_5"_s);
    // The chain runs depth first: 5, then 7 with its child 9, then 7's sibling 8. Each id carries
    // an underscore on both sides, hence the double ones between neighbours.
    EXPECT_EQ(app.seleNodeKey, u"_5__7__9__8_"_s);
    tree.choose(u"_9"_s);
    EXPECT_EQ(app.seleNodeKey, u"_9_"_s);
    tree.choose(u"_11"_s);
    // Whole ids are matched: the chain _11_ contains the digit 1 but not class 1, which the
    // underscores keep apart.
    EXPECT_TRUE(inChain(app.seleNodeKey, 11));
    EXPECT_FALSE(inChain(app.seleNodeKey, 1));
    tree.choose(u"_0"_s);
    EXPECT_TRUE(app.seleNodeKey.startsWith(u"_0_"_s));
    // No class here has the id 42; a chain that starts with the root takes in any class, listed or
    // not.
    EXPECT_TRUE(inChain(app.seleNodeKey, 42));
    // Each choice emits clicked once, with the key as it was passed and not the chain.
    EXPECT_EQ(keys, (QStringList{u"_5"_s, u"_9"_s, u"_11"_s, u"_0"_s}));
}

TEST(ClassTree, PlacesEveryClassAndFollowsRenamesOnRefresh) {
    test::Book book;
    book.open();
    AppContext& app = book.app();
    app.childType.removeIf([](const ChildType&) { return true; });
    addClass(app, 1, 0, u"中班"_s);
    addClass(app, 2, 1, u"中二班"_s);  // sorts after its parent: placed in the same pass
    addClass(app, 3, 1, u"阿班"_s);    // sorts before it: placed in the next pass
    addClass(app, 4, 6, u"孤儿班"_s);  // parent missing
    addClass(app, 5, 7, u"环一"_s);    // parents in a loop
    addClass(app, 7, 5, u"环二"_s);
    Tree tree(app, nullptr);
    // The children stand in the order they were placed, so the one that had to wait for the next
    // pass comes last.
    EXPECT_EQ(childTexts(tree.node(u"_1"_s)), (QStringList{u"中二班"_s, u"阿班"_s}));
    // A class whose parent can never be placed must still get a node, or nobody could choose it.
    // For 5 and 7 each waits for the other, so waiting for parents alone would leave both out.
    for (const QString& key : {u"_4"_s, u"_5"_s, u"_7"_s})
        EXPECT_NE(tree.node(key), nullptr) << key.toStdString();

    app.childType.modify(2, [](ChildType& c) { c.childTypeName = u"中三班"_s; });
    app.childType.remove(3);
    // Without an argument the refresh updates the text of nodes that exist and takes none away;
    // "redraw" builds the tree anew from the table.
    tree.refreshtree();
    EXPECT_EQ(tree.node(u"_2"_s)->text(0), u"中三班"_s);
    EXPECT_NE(tree.node(u"_3"_s), nullptr);  // kept until the next rebuild
    tree.refreshtree(u"redraw"_s);
    EXPECT_EQ(tree.node(u"_3"_s), nullptr);
    EXPECT_EQ(tree.selectitemkey(), u"_0"_s);
    EXPECT_EQ(tree.selectedClass(), 0);
}

TEST(ReportDate, RangesOfTheSixEntries) {
    // Today is passed in, so the cases do not hang on the clock. The current month ends today,
    // while the current year runs on to 31 December. The month before 15 January 2026 lies in
    // 2025, and the one before 31 March 2024 has no 31st: it must end on 29 February.
    const struct {
        const char16_t* entry = nullptr;
        QDate today, from, to;
    } cases[] = {
        {u"显示当天", {2026, 12, 29}, {2026, 12, 29}, {2026, 12, 29}},
        {u"显示当月", {2026, 12, 1}, {2026, 12, 1}, {2026, 12, 1}},
        {u"显示当月", {2026, 12, 29}, {2026, 12, 1}, {2026, 12, 29}},
        {u"显示上月", {2026, 1, 15}, {2025, 12, 1}, {2025, 12, 31}},
        {u"显示上月", {2024, 3, 31}, {2024, 2, 1}, {2024, 2, 29}},
        {u"显示当年", {2026, 6, 1}, {2026, 1, 1}, {2026, 12, 31}},
        {u"显示上年", {2026, 6, 1}, {2025, 1, 1}, {2025, 12, 31}},
        {u"显示所有", {2026, 6, 1}, {1900, 1, 1}, {2056, 12, 31}},
    };
    for (const auto& c : cases) {
        const auto [from, to] = ReportDate::rangeOf(QString::fromUtf16(c.entry), c.today);
        EXPECT_EQ(from, c.from) << QString::fromUtf16(c.entry).toStdString();
        EXPECT_EQ(to, c.to) << QString::fromUtf16(c.entry).toStdString();
    }
}

TEST(ReportDate, ChoosingARangePressesTheHostsRefresh) {
    test::Book book;
    book.open();
    QWidget host;
    ReportDate bar(book.app(), &host);
    // The bar is given the host and not the button, and the button is made after it. It has to
    // find the button later, by the object name Ref.
    auto* ref = new QPushButton(&host);
    ref->setObjectName(u"Ref"_s);
    int pressed = 0;
    QObject::connect(ref, &QPushButton::clicked, [&] { ++pressed; });
    EXPECT_EQ(bar.from(), book.clock.today());
    bar.chooseRange(u"显示当年"_s);
    EXPECT_EQ(pressed, 1);
    // The year comes from the book's clock, so this expects that clock to stand in 2026.
    EXPECT_EQ(bar.from(), DateTime::fromParts(2026, 1, 1));
    EXPECT_EQ(bar.to(), DateTime::fromParts(2026, 12, 31));
}

TEST(ReportBar, TabFollowsTheRowAndTheSearchNarrowsTheGridMadeBelowIt) {
    test::Book book;
    book.open();
    ReportForm form(book.app(), nullptr, QString(), u"报表"_s);
    ASSERT_TRUE(form.init());
    auto* bar = new ReportBar(&form);
    auto* before = bar->addBox(u"班级"_s, u"class"_s);
    int refreshed = 0;
    ReportDate* dates = bar->addDateRange([&] { ++refreshed; });
    auto* after = bar->addBox(u"类型"_s, u"type"_s);
    QuickSearchBox* search = bar->addSearch(u"可以使用“姓名”进行快速查询"_s);
    bar->newRow();
    auto* below = bar->addBox(u"经手人"_s, u"handle"_s);

    struct Row {
        QString name;
        Money amount;
    };
    std::vector<Row> rows{{u"王五"_s, Money::fromInt(3)}, {u"张三"_s, Money::fromInt(4)}};
    auto* grid = new XpGrid(book.app(), &form);
    grid->autototal = true;
    grid->setColumns(std::vector<Column<Row>>{{u"姓名"_s, 80, &Row::name},
                                              {u"金额"_s, 90, &Row::amount, Column<Row>::Total}});
    grid->setRows(rows);
    form.body()->addWidget(grid, 1);
    // The filter gets a slot and reads the row at that index, so rows must outlive the search and
    // keep its order and length.
    search->searchIn(grid,
                     [&rows](int slot, const QuickSearch& q) { return q.matches(rows[size_t(slot)].name); });

    form.show();
    form.activateWindow();
    // Key presses go to the focus widget, and there is none until the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Tab goes through the controls in the order they were added, whatever the rows hold.
    const std::vector<QWidget*> order{bar->refButton(), after, search, below, grid};
    before->setFocus();
    std::vector<QWidget*> reached;
    // Twelve presses are the limit, so that a broken Tab order fails the comparison instead of
    // looping for good. Stops inside the date range and other parts that are not in the list are
    // passed over without being recorded.
    for (int i = 0; i < 12 && QApplication::focusWidget() != grid; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* w = QApplication::focusWidget();
        if (std::find(order.begin(), order.end(), w) != order.end()) reached.push_back(w);
    }
    EXPECT_EQ(reached, order);
    // The search stands at the right end of its row; a new row starts at the left below.
    EXPECT_GT(search->x(), after->x() + after->width());
    EXPECT_EQ(search->label()->text(), u"快速查找："_s);
    // The -1 lets the rows touch: a control 20 high at y 0 allows the next row from y 20 on.
    EXPECT_GT(below->y(), after->y() + after->height() - 1);
    EXPECT_LT(below->x(), dates->x() + dates->width());

    dates->chooseRange(u"显示当月"_s);
    QTest::mouseClick(bar->refButton(), Qt::LeftButton);
    // One refresh comes from choosing the range and one from the click on the button.
    EXPECT_EQ(refreshed, 2);
    search->insert(u"张"_s);
    EXPECT_EQ(grid->shownCount(), 1);
    // Row 0 is the first row shown, although 张三 stands second in rows.
    EXPECT_EQ(grid->valueAt(0, 0), Value(u"张三"_s));
}

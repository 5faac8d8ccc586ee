/*
 * Picks one child from a grid narrowed either by class or by search text, the later choice
 * replacing the earlier. The tests count the rows after each narrowing, then check the id handed
 * back and the tab order.
 */
#include "children/forms/select_child_form.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/text_boxes.h"
#include "support/fixture.h"
#include "support/tab_order.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

class SelectChildTest : public ::testing::Test {
  protected:
    void SetUp() override {
        book.open();
        book.sql(u"DELETE FROM ChildType"_s);
        book.sql(u"INSERT INTO ChildType VALUES (1, 0, '大班'), (2, 1, '大一班')"_s);
        // Children 4 and 5 point to classes 0 and 7, which do not exist, so three of five are
        // offered. 张 opens the names of children 1 and 3 but comes second in 小张.
        book.sql(
            u"INSERT INTO Child (ChildId, ChildName, ChildPinYin, ChildTypeId, ChildStatus) VALUES "
            u"(1, '张三', 'ZS', 1, '毕业'), (2, '小张', 'XZ', 2, '离园'), (3, '张小明', 'ZXM', 2, '在校'), "
            u"(4, '无班', 'WB', 0, '在校'), (5, '旧班', 'JB', 7, '在校')"_s);
        ASSERT_TRUE(book.app().child.fill().ok());
        ASSERT_TRUE(book.app().childType.fill().ok());
        form = std::make_unique<SelectChildForm>(book.app(), &owner);
        ASSERT_TRUE(form->init());
    }
    test::Book book;
    QWidget owner;
    // Declared last and so destroyed first: it is built on the book's application and on the owner
    // widget.
    std::unique_ptr<SelectChildForm> form;
};

}  // namespace

TEST_F(SelectChildTest, OffersChildrenOfExistingClassesAndNarrowsOneWayAtATime) {
    EXPECT_EQ(form->grid->shownCount(), 3);
    form->classes()->setCurrentRow(0);  // only the class itself, not the classes below
    EXPECT_EQ(form->grid->shownCount(), 1);
    form->search->setText(u"zs"_s);  // replaces the class narrowing
    EXPECT_EQ(form->grid->shownCount(), 1);
    form->search->setText(u"张"_s);
    EXPECT_EQ(form->grid->shownCount(), 3);
    book.app().settings.exact = u"精确匹配"_s;
    // The blank makes the text differ, since setting an equal text emits no change; the search
    // ignores it. Exact matching drops one of the three found before.
    form->search->setText(u"张 "_s);
    EXPECT_EQ(form->grid->shownCount(), 2);
    form->search->clear();
    EXPECT_EQ(form->grid->shownCount(), 3);
    // Clicking the class still highlighted narrows to it again.
    const QRect first = form->classes()->visualItemRect(form->classes()->item(0));
    // Row 0 is still the current one, so no change of row is signalled and the form must react to
    // the click itself.
    QTest::mouseClick(form->classes()->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(form->grid->shownCount(), 1);
}

TEST_F(SelectChildTest, EnterChoosesTheHighlightedChildAndNothingChosenGivesZero) {
    form->search->setText(u"无此人"_s);
    QTest::mouseClick(form->choose, Qt::LeftButton);
    EXPECT_EQ(form->result(), QVariant(0));
    form->search->setText(u"XZ"_s);
    QTest::keyClick(form->grid, Qt::Key_Return);
    EXPECT_EQ(form->result().toLongLong(), 2);
    // Qualified because the form's own result() returns the chosen child and hides the dialog
    // code.
    EXPECT_EQ(form->QDialog::result(), QDialog::Accepted);
}

TEST_F(SelectChildTest, OpensOnTheChildrenAndTabsFromTheSearchToTheChildrenFound) {
    form->show();
    EXPECT_EQ(form->focusWidget(), form->grid);
    // The ring starts at the search box, although the grid has the focus on opening.
    const std::vector<QWidget*> order{form->search, form->grid, form->choose, form->cancel, form->classes()};
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(test::nextTabStop(order[i]), order[(i + 1) % order.size()]) << "after stop " << i;
}

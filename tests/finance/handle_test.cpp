/*
 * Drives the payment mode and handler forms with real button clicks and grid edits, then checks
 * the tables by SQL. A message box opens during the click, so its expected text is given to the
 * fixture before the button is pressed. Both tests look at the line between a deletion, which
 * reaches the file at once, and an edit, which waits until it is saved or cancelled.
 */
#include "finance/forms/handle_form.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "support/fixture.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

TEST(PayModes, CashStaysFirstAndCannotBeDeleted) {
    test::Book book;
    book.open();
    book.app().userId = 0;
    book.sql(u"INSERT INTO PayMode VALUES (2, '现金支票'), (3, '银行转账')"_s);
    // The rows come from SQL, so the counter is set by hand to the highest id in use.
    ASSERT_TRUE(book.app().store.writeValue(u"PayMode"_s, u"3"_s).ok());
    ASSERT_TRUE(book.app().payMode.fill().ok());
    QWidget owner;
    PayModeForm form(book.app(), &owner);
    ASSERT_TRUE(form.init());
    // Row 1 is 现金支票, which is refused just like 现金 itself in row 0.
    for (int row : {0, 1}) {
        form.grid()->setCurrentSlot(form.grid()->slotAt(row));
        book.messages.expect(u"对不起，此项为系统内置数据，不允许删除！"_s);
        QTest::mouseClick(form.deleteButton, Qt::LeftButton);
    }
    form.grid()->setCurrentSlot(form.grid()->slotAt(2));
    book.messages.expect(u"确定要删除此数据吗？"_s);
    QTest::mouseClick(form.deleteButton, Qt::LeftButton);
    // Three modes less the one in row 2, which was the only deletion let through.
    EXPECT_EQ(book.number(u"SELECT count(*) FROM PayMode"_s), 2);

    QTest::mouseClick(form.edit, Qt::LeftButton);
    form.grid()->model()->setData(form.grid()->model()->index(0, 1), u"现钞"_s);
    book.messages.expect(u"对不起，第一项“现金”为系统内置项目，不允许修改！"_s);
    QTest::mouseClick(form.over, Qt::LeftButton);
    // A refused save leaves the form in editing, so the name can be put right and saved again, as
    // the next lines do.
    EXPECT_TRUE(form.editing());
    form.grid()->model()->setData(form.grid()->model()->index(0, 1), u"现金"_s);
    QTest::mouseClick(form.add, Qt::LeftButton);
    QTest::mouseClick(form.over, Qt::LeftButton);
    EXPECT_FALSE(form.editing());
    // Id 3 was deleted, so the highest id left was 2; the new row still gets 4, because ids come
    // from the counter and are not used again.
    EXPECT_EQ(book.number(u"SELECT max(ID) FROM PayMode"_s), 4);  // above the built-in 1 and the others
}

TEST(Handles, ADeletionIsWrittenAtOnceWhileTheEditStaysPending) {
    test::Book book;
    book.open();
    book.app().userId = 0;
    book.sql(u"INSERT INTO Handle VALUES (1, '程彤艳', ''), (2, '黄美雅', '')"_s);
    ASSERT_TRUE(book.app().handle.fill().ok());
    QWidget owner;
    HandleForm form(book.app(), &owner);
    ASSERT_TRUE(form.init());
    QTest::mouseClick(form.edit, Qt::LeftButton);
    // A change to row 0 that is still unsaved when row 1 is deleted below.
    form.grid()->model()->setData(form.grid()->model()->index(0, 1), u"程老师"_s);
    form.grid()->setCurrentSlot(form.grid()->slotAt(1));
    book.messages.expect(u"确定要删除此数据吗？"_s);
    QTest::mouseClick(form.deleteButton, Qt::LeftButton);
    EXPECT_EQ(book.messages.shown.back().title, u"删除提示"_s);
    EXPECT_EQ(book.number(u"SELECT count(*) FROM Handle WHERE ID=2"_s), 0);
    // The old name is still in the file, so the deletion did not carry the pending edit along with
    // it.
    EXPECT_EQ(book.number(u"SELECT count(*) FROM Handle WHERE HandleName='程彤艳'"_s), 1);
    EXPECT_TRUE(form.editing());
    QTest::mouseClick(form.cancel, Qt::LeftButton);
    // Cancelling restores the old name but does not bring back the deleted row.
    EXPECT_EQ(book.app().handle.find(1)->handleName, u"程彤艳"_s);
    EXPECT_EQ(book.app().handle.find(2), nullptr);
}

}  // namespace

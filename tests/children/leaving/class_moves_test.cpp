/*
 * Moves groups of children through the promotion, graduation and graduates-list forms and checks
 * what is stored afterwards. A test queues the messages it expects, with the answer to give,
 * before the step that raises them; then it reads the rows by SQL and, where a save was refused,
 * the tables held in memory as well. An aborting trigger on one child makes a save fail partway.
 * The forms share the application object of the fixture's book, so rows written by SQL reach them
 * only after a table is filled again.
 */
#include "children/forms/child_leave_form.h"
#include "children/forms/child_up_form.h"
#include "children/forms/leave_child_form.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/report_date.h"
#include "framework/text_boxes.h"
#include "support/form_test.h"
#include "support/tab_order.h"

#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// Class 1 小一班 holds children of every status, class 3 中一班 is below class 2 中班 and empty; child 6 is
// in class 3 and stays out of class 1's lists.
class ClassMovesTest : public test::FormTest {
  protected:
    // The rows go in by SQL, past the tables the application holds in memory, so the fill loop has
    // to come last. The class table is emptied first because ids 1 to 3 are given by hand.
    void SetUp() override {
        book.open();
        book.app().userId = 0;
        book.sql(u"DELETE FROM ChildType"_s);
        // The blanks around the name of class 1 let the promotion test see that the form lists it
        // trimmed.
        book.sql(u"INSERT INTO ChildType VALUES (1, 0, ' 小一班 '), (2, 0, '中班'), (3, 2, '中一班')"_s);
        // Child 3 already has a graduation date and child 4 a leaving date. The graduation test
        // depends on both: the first must be kept, and the second belongs to a child who is not
        // ticked by default.
        book.sql(
            u"INSERT INTO Child (ChildId, ChildName, ChildSid, ChildTypeId, ChildStatus, ChildLeaveDate) "
            u"VALUES "
            u"(1, '张三', 'S1', 1, '在校', NULL), (2, '李四', 'S2', 1, '停学', NULL), "
            u"(3, '王五', 'S3', 1, '毕业', '2025-06-30 00:00:00'), (4, '赵六', 'S4', 1, '离园', "
            u"'2026-03-01 00:00:00'), (5, '钱七', 'S5', 1, '在校', NULL), (6, '孙八', 'S6', 3, '在校', NULL)"_s);
        for (TableBase* t : book.app().tables()) ASSERT_TRUE(t->fill().ok());
    }
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so it is emitted by hand. An id that is not in the box gives index -1 and clears the choice.
    static void choose(QComboBox* box, int classId) {
        box->setCurrentIndex(box->findData(classId));
        emit box->activated(box->currentIndex());
    }
    // Column 1 holds the name. The rows are read in the order shown, so comparisons check the
    // sorting too; a cell of another type would make std::get throw.
    static QStringList names(XpGrid* grid) {
        QStringList out;
        for (int r = 0; r < grid->shownCount(); ++r) out << std::get<QString>(grid->valueAt(r, 1));
        return out;
    }
};

}  // namespace

// Calls promote() with nothing chosen, with the question declined, confirmed, and confirmed again
// on an emptied list. Class 3 starts with child 6 alone, so its count stays 1 after the refusal
// and becomes 1 + 5 = 6 after the promotion.
TEST_F(ClassMovesTest, PromotionMovesTheWholeClassWhateverItsStatus) {
    ChildUpForm form(book.app(), &owner);
    ASSERT_TRUE(form.init());
    EXPECT_EQ(form.source()->itemText(form.source()->findData(1)), u"小一班"_s);

    book.messages.expect(u"请选择相应的班级！"_s);
    form.promote();
    EXPECT_EQ(book.messages.shown.back().title, u"提醒"_s);

    choose(form.source(), 1);
    EXPECT_EQ(names(form.grid()), (QStringList{u"张三"_s, u"李四"_s, u"王五"_s, u"赵六"_s, u"钱七"_s}));
    choose(form.target(), 3);
    // The second argument is the answer given to the question; false declines it.
    book.messages.expect(u"您确定要开始进行整班升级吗？"_s, false);
    form.promote();
    EXPECT_EQ(stored(u"SELECT count(*) FROM Child WHERE ChildTypeId=3"_s), 1);

    book.messages.expect(u"您确定要开始进行整班升级吗？"_s).expect(u"升级成功！"_s);
    form.promote();
    EXPECT_EQ(book.messages.shown.back().title, u"恭喜"_s);
    EXPECT_EQ(stored(u"SELECT count(*) FROM Child WHERE ChildTypeId=3"_s), 6);
    EXPECT_EQ(form.grid()->shownCount(), 0);
    EXPECT_EQ(chosenClass(form.source()), 1);  // the choices stay

    // Confirming again while the list is empty moves nobody.
    book.sql(u"UPDATE Child SET ChildTypeId=1 WHERE ChildId=6"_s);
    // Child 6 is now in class 1 both in the database and in memory, while the grid still shows the
    // list emptied by the last promotion. He stays in class 1 although success is reported, so the
    // promotion goes by the children listed and not by what the class holds at that moment.
    ASSERT_TRUE(book.app().child.fill().ok());
    book.messages.expect(u"您确定要开始进行整班升级吗？"_s).expect(u"升级成功！"_s);
    form.promote();
    EXPECT_EQ(stored(u"SELECT ChildTypeId FROM Child WHERE ChildId=6"_s), 1);
}

TEST_F(ClassMovesTest, AFailedPromotionLeavesEveryChildWhereItWas) {
    ChildUpForm form(book.app(), &owner);
    ASSERT_TRUE(form.init());
    choose(form.source(), 1);
    choose(form.target(), 2);
    // Only the update of child 4 is refused. The other four are acceptable by themselves, so
    // finding all five still in class 1 shows that the save is one unit.
    book.sql(
        u"CREATE TRIGGER nope BEFORE UPDATE ON Child WHEN NEW.ChildId=4 BEGIN SELECT RAISE(ABORT, "
        u"'refused'); "
        u"END"_s);
    book.messages.expect(u"您确定要开始进行整班升级吗？"_s).expect(u"升级数据保存失败！"_s);
    form.promote();
    EXPECT_EQ(stored(u"SELECT count(*) FROM Child WHERE ChildTypeId=1"_s), 5);
    // The copy in memory is checked apart from the database: a rollback there does not by itself
    // restore a changed object here.
    EXPECT_EQ(book.app().child.find(1)->childTypeId, 1);
    EXPECT_EQ(form.grid()->shownCount(), 5);  // the list stays for another try

    book.sql(u"DROP TRIGGER nope"_s);
    book.messages.expect(u"您确定要开始进行整班升级吗？"_s).expect(u"升级成功！"_s);
    // Nothing is chosen again before this attempt, so both class choices must have survived the
    // failure too.
    form.promote();
    EXPECT_EQ(stored(u"SELECT count(*) FROM Child WHERE ChildTypeId=2"_s), 5);
}

TEST_F(ClassMovesTest, GraduationTakesTheTickedAndKeepsEarlierGraduationDates) {
    ChildLeaveForm form(book.app(), &owner);
    ASSERT_TRUE(form.init());
    form.show();
    choose(form.classBox(), 1);
    // Reads the form's own rows and not the grid, so the ticks set through the model further down
    // prove that they arrive in the data graduate() works from.
    const auto ticked = [&] {
        QStringList out;
        for (const ClassListRow& r : form.rows())
            if (r.ticked) out << r.name;
        return out;
    };
    // A child who left starts unticked: graduating it would strand its leaving record.
    EXPECT_EQ(ticked(), (QStringList{u"张三"_s, u"李四"_s, u"王五"_s, u"钱七"_s}));

    form.all()->click();  // unticked at first: the first click ticks every row
    EXPECT_EQ(ticked().size(), 5);
    form.all()->click();
    EXPECT_TRUE(ticked().isEmpty());

    // Ticking in the grid, as the operator does.
    const QModelIndex first = form.grid()->model()->index(0, 4);
    // A model may accept setData() for a cell the operator cannot tick, so the flag is checked as
    // well.
    EXPECT_TRUE(form.grid()->model()->flags(first) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(form.grid()->model()->setData(first, Qt::Checked, Qt::CheckStateRole));
    // Row 2 is 王五, a graduate since 2025, whose earlier date the save must leave alone.
    form.grid()->model()->setData(form.grid()->model()->index(2, 4), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(ticked(), (QStringList{u"张三"_s, u"王五"_s}));

    book.messages.expect(u"您确定要对所有选中的宝宝进行毕业处理吗？"_s).expect(u"毕业处理成功！"_s);
    form.graduate();
    // In SQL a NULL operand makes the whole || result NULL, so this one comparison needs both the
    // status and the date to be set.
    EXPECT_EQ(storedText(u"SELECT ChildStatus || ChildLeaveDate FROM Child WHERE ChildId=1"_s),
              u"毕业2026-12-29 00:00:00"_s);
    EXPECT_EQ(storedText(u"SELECT ChildLeaveDate FROM Child WHERE ChildId=3"_s), u"2025-06-30 00:00:00"_s);
    EXPECT_EQ(stored(u"SELECT count(*) FROM Child WHERE ChildStatus='毕业'"_s), 2);
    EXPECT_TRUE(form.rows().empty());

    book.messages.expect(u"您确定要对所有选中的宝宝进行毕业处理吗？"_s).expect(u"毕业处理成功！"_s);
    form.graduate();  // nothing listed: nobody changes
    EXPECT_EQ(stored(u"SELECT count(*) FROM Child WHERE ChildStatus='毕业'"_s), 2);
}

TEST_F(ClassMovesTest, AFailedGraduationWritesNobody) {
    ChildLeaveForm form(book.app(), &owner);
    ASSERT_TRUE(form.init());
    choose(form.classBox(), 1);
    // Child 5 is one of the four ticked by default (1, 2, 3 and 5). The single graduate counted
    // below is child 3 from SetUp, so no update of the others was kept.
    book.sql(
        u"CREATE TRIGGER nope BEFORE UPDATE ON Child WHEN NEW.ChildId=5 BEGIN SELECT RAISE(ABORT, "
        u"'refused'); "
        u"END"_s);
    book.messages.expect(u"您确定要对所有选中的宝宝进行毕业处理吗？"_s).expect(u"数据保存失败！"_s);
    form.graduate();
    EXPECT_EQ(stored(u"SELECT count(*) FROM Child WHERE ChildStatus='毕业'"_s), 1);
    EXPECT_EQ(book.app().child.find(1)->childStatus, u"在校"_s);
    EXPECT_EQ(form.rows().size(), 5u);
}

TEST_F(ClassMovesTest, GraduatesListByRangeWithLedgerAndDeletion) {
    // Child 1 graduates on the test's current day and child 3 in June of the year before. Day,
    // month and this year therefore show child 1, last year shows child 3, and all dates show two.
    book.sql(u"UPDATE Child SET ChildStatus='毕业', ChildLeaveDate='2026-12-29 00:00:00' WHERE ChildId=1"_s);
    // Trans 2 and its charge belong to child 2, and the cash flow row names no child. They must
    // outlive the deletion of child 1, which is why the counts at the end are 1, 1, 0 and 1.
    book.sql(u"INSERT INTO Trans (TransId, ChildId) VALUES (1, 1), (2, 2)"_s);
    book.sql(u"INSERT INTO ChargeList (ListId, TransId) VALUES (1, 1), (2, 2)"_s);
    book.sql(u"INSERT INTO Parents (ParentsId, ChildId, ParentsName) VALUES (1, 1, '张父')"_s);
    book.sql(u"INSERT INTO CashFlow (CashFlowId) VALUES (1)"_s);
    for (TableBase* t : book.app().tables()) ASSERT_TRUE(t->fill().ok());
    LeaveChildForm form(book.app(), &owner);
    ASSERT_TRUE(form.init());
    EXPECT_EQ(names(form.grid()), (QStringList{u"张三"_s}));  // opens on this year
    for (const QString& range : {u"显示当天"_s, u"显示当月"_s}) {
        form.dates()->chooseRange(range);
        EXPECT_EQ(form.grid()->shownCount(), 1) << range.toStdString();
    }
    form.dates()->chooseRange(u"显示上年"_s);
    EXPECT_EQ(names(form.grid()), (QStringList{u"王五"_s}));
    form.dates()->chooseRange(u"显示所有"_s);
    EXPECT_EQ(form.grid()->shownCount(), 2);
    // Lower-case s1 matches the stored S1 of child 1. It also leaves that child as the one row the
    // buttons below can act on.
    form.search()->setText(u"s1"_s);
    EXPECT_EQ(names(form.grid()), (QStringList{u"张三"_s}));

    form.charges()->click();
    ASSERT_FALSE(book.screens.opened.empty());
    EXPECT_EQ(book.screens.opened.back().first, u"chargelist"_s);
    EXPECT_EQ(book.screens.opened.back().second, (QVariantList{qint64(1)}));

    book.messages.expect(u"此宝宝所有相关信息会一并删除"_s, false);
    form.deleteButton->click();
    EXPECT_EQ(stored(u"SELECT count(*) FROM Child WHERE ChildId=1"_s), 1);

    book.messages.expect(u"此宝宝所有相关信息会一并删除"_s);
    form.deleteButton->click();
    EXPECT_EQ(stored(u"SELECT count(*) FROM Child WHERE ChildId=1"_s), 0);
    EXPECT_EQ(stored(u"SELECT count(*) FROM Trans"_s), 1);
    EXPECT_EQ(stored(u"SELECT count(*) FROM ChargeList"_s), 1);
    EXPECT_EQ(stored(u"SELECT count(*) FROM Parents"_s), 0);
    EXPECT_EQ(stored(u"SELECT count(*) FROM CashFlow"_s), 1);
    EXPECT_EQ(form.grid()->shownCount(), 0);
}

TEST_F(ClassMovesTest, BothFormsStartAtTheClassAndTabOnThroughTheListToTheButtons) {
    ChildUpForm up(book.app(), &owner);
    ASSERT_TRUE(up.init());
    up.show();
    ChildLeaveForm leave(book.app(), &owner);
    ASSERT_TRUE(leave.init());
    leave.show();
    // Each list is the full tab ring of its form, starting with the widget that must have the
    // focus when the form appears.
    const std::vector<std::pair<QWidget*, std::vector<QWidget*>>> forms{
        {&up, {up.source(), up.target(), up.grid(), up.confirm(), up.leave()}},
        {&leave, {leave.classBox(), leave.all(), leave.grid(), leave.confirm(), leave.leave()}},
    };
    for (const auto& [form, order] : forms) {
        EXPECT_EQ(form->focusWidget(), order.front()) << form->windowTitle().toStdString();
        // The modulo closes the ring: with five stops, i = 4 is compared with stop 0, so Tab on
        // the last button must return to the class box.
        for (size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(test::nextTabStop(order[i]), order[(i + 1) % order.size()])
                << form->windowTitle().toStdString() << " after stop " << i;
    }
}

/*
 * Records children leaving, takes them back and deletes them, through the leaving form, the list
 * of leaving records and the rules beneath both. The hard part is finding the child a record
 * belongs to: by the stored child id while the name still agrees, otherwise by a name that fits
 * exactly one left child. Three records of two namesakes drive that through its cases. Failed
 * saves are forced with triggers and must leave database, memory and form as they were.
 */
#include "children/rules/leaving.h"
#include "children/forms/leave_form.h"
#include "children/forms/leave_list_form.h"
#include "framework/buttons.h"
#include "framework/date_box.h"
#include "framework/grid/xp_grid.h"
#include "framework/report_date.h"
#include "framework/text_boxes.h"
#include "support/form_test.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// Child 1 owes 12.50 and has a prepaid balance and two guardians; child 2 has neither; children 3 and 4
// are two left children of one name; child 5's class is gone.
class LeavingTest : public test::FormTest {
  protected:
    void SetUp() override {
        book.open();
        book.app().userId = 0;
        book.sql(u"DELETE FROM ChildType"_s);
        book.sql(u"INSERT INTO ChildType VALUES (1, 0, '大一班')"_s);
        // The key of child 1 is 20 characters long so that the cut to 18 shows in the leaving
        // record. Class 9 of child 5 is not among the classes inserted above.
        book.sql(
            u"INSERT INTO Child (ChildId, ChildName, ChildPinYin, ChildSex, ChildKey, ChildAdd, ChildTypeId, "
            u"ChildStatus, Prepayment) VALUES "
            u"(1, '张三', 'ZS', '男', '11010120200101123X99', '东', 1, '在校', 5000), "
            u"(2, '李四', 'LS', '女', '', '', 1, '毕业', 0), (3, '王芳', 'WF', '女', '', '', 1, '离园', 0), "
            u"(4, '王芳', 'WF', '女', '', '', 1, '离园', 0), (5, '赵六', 'ZL', '男', '', '', 9, '在校', 0)"_s);
        // Amounts are whole numbers with 10000 to the yuan: 100000 + 25000 = 125000 is the 12.50
        // owed by child 1.
        book.sql(
            u"INSERT INTO Trans (TransId, ChildId, TransArrears) VALUES (1, 1, 100000), (2, 1, 25000), "
            u"(3, 4, 0)"_s);
        book.sql(u"INSERT INTO ChargeList (ListId, TransId) VALUES (1, 3)"_s);
        book.sql(
            u"INSERT INTO Parents (ParentsId, ChildId, ParentsName, ParentsRelation, ParentsTel, "
            u"ParentsUnit) VALUES (1, 1, '张父', '父亲', '138', '厂'), (2, 1, '张母', '母亲', '139', ''), "
            u"(3, 4, '王母', '母亲', '', '')"_s);
        // Two records of the left 王芳 children: one of each, and an older one known by name only.
        book.sql(
            u"INSERT INTO Leave (LeaveId, LeaveName, LeavePinYin, LeaveDate, LeaveChildId) VALUES "
            u"(1, '王芳', 'WF', '2026-05-01 00:00:00', 3), (2, '王芳', 'WF', '2026-06-01 00:00:00', 4), "
            u"(3, '王芳', 'WF', '2025-12-31 00:00:00', NULL)"_s);
        // The records above got their ids by hand, so the stored counter is moved to 3; the next
        // record saved then gets id 4, under which the tests look it up.
        ASSERT_TRUE(book.app().store.writeValue(u"Leave"_s, u"3"_s).ok());
        for (TableBase* t : book.app().tables()) ASSERT_TRUE(t->fill().ok());
    }
    // As an operator's pick would, this raises activated(), which setCurrentIndex() alone does not
    // emit. The id is wrapped as qint64 for the lookup in the item data.
    void chooseChild(LeaveForm& form, Id id) {
        form.childBox()->setCurrentIndex(form.childBox()->findData(qint64(id)));
        emit form.childBox()->activated(form.childBox()->currentIndex());
    }
};

}  // namespace

// Four of the five children are offered, among them a graduate and the two who left; child 5 drops
// out with its class. Nothing is chosen at the start, so saving asks for a child and adds no
// record.
TEST_F(LeavingTest, TheChildListOffersEveryStatusButOnlyExistingClasses) {
    LeaveForm form(book.app(), &owner);
    ASSERT_TRUE(form.init());
    EXPECT_EQ(form.childBox()->count(), 4);
    EXPECT_EQ(form.childBox()->findData(qint64(5)), -1);
    EXPECT_EQ(form.chosenChild(), 0);
    EXPECT_EQ(form.date()->value(), DateTime::fromParts(2026, 12, 29));

    book.messages.expect(u"请选择要离园的宝宝！"_s);
    form.saveLeaving();
    EXPECT_EQ(stored(u"SELECT count(*) FROM Leave"_s), 3);
}

TEST_F(LeavingTest, ArrearsAndPrepaymentAreToldAndLeftAsTheyAre) {
    LeaveForm form(book.app(), &owner);
    ASSERT_TRUE(form.init());
    // isVisible() is false for a widget in a window that is not shown. Without this call the note
    // could not be seen as visible, and the closing check at the end would pass for nothing.
    form.show();
    // Chosen through the picker (F11): the balance is told, the arrears noted rounded to whole yuan.
    book.screens.picked = {qint64(1)};
    book.messages.expect(u"当前宝宝帐户内还有未用完的预缴款！"_s);
    QTest::keyClick(&form, Qt::Key_F11);
    EXPECT_EQ(book.screens.opened.back().first, u"selectchild"_s);
    EXPECT_EQ(book.messages.shown.back().title, u"提示："_s);
    EXPECT_EQ(form.className()->text(), u"大一班"_s);
    EXPECT_TRUE(form.note()->isVisible());
    // 125000 / 10000 = 12.5, and the half goes up to 13.
    EXPECT_EQ(form.note()->text(), u"注：当前宝宝有13元欠费还没有处理！"_s);

    // Declining the question about the arrears ends the save before the child or the records are
    // touched.
    book.messages.expect(u"当前宝宝还有欠费没有处理"_s, false);
    form.saveLeaving();
    EXPECT_EQ(stored(u"SELECT count(*) FROM Leave"_s), 3);
    EXPECT_EQ(book.app().child.find(1)->childStatus, u"在校"_s);

    form.mode()->setCurrentText(u"休学"_s);
    form.reason()->setText(u"搬家"_s);
    form.date()->setValue(DateTime::fromParts(2026, 12, 20));
    book.messages.expect(u"当前宝宝还有欠费没有处理"_s).expect(u"数据保存成功！"_s);
    form.saveLeaving();
    // The mode chosen was 休学, yet the child's status becomes 离园: the mode is kept in the leaving
    // record alone.
    EXPECT_EQ(storedText(u"SELECT ChildStatus || ChildLeaveDate FROM Child WHERE ChildId=1"_s),
              u"离园2026-12-20 00:00:00"_s);
    // The guardian columns come from 张父, the first of the child's two guardians. One NULL among
    // the joined columns would turn the whole text into NULL, so the comparison also proves that
    // all are filled.
    EXPECT_EQ(storedText(u"SELECT LeaveName||LeavePinYin||LeaveSex||LeaveKey||LeaveMode||LeaveReason||"
                         u"LeaveParents||LeaveRelation||LeaveTel||LeaveUnit||LeaveChildId FROM Leave "
                         u"WHERE LeaveId=4"_s),
              u"张三ZS男11010120200101123X休学搬家张父父亲138厂1"_s);  // the ID number cut to 18
    EXPECT_EQ(stored(u"SELECT sum(TransArrears) FROM Trans WHERE ChildId=1"_s), 125000);
    EXPECT_EQ(stored(u"SELECT Prepayment FROM Child WHERE ChildId=1"_s), 5000);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(LeavingTest, AGraduateWithoutGuardiansLeavesAndAFailedSaveWritesNothing) {
    LeaveForm form(book.app(), &owner);
    ASSERT_TRUE(form.init());
    form.show();
    chooseChild(form, 2);
    EXPECT_FALSE(form.note()->isVisible());
    // The insert of the record is refused, which must also keep the child's status from changing,
    // in the database and in memory.
    book.sql(u"CREATE TRIGGER nope BEFORE INSERT ON Leave BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    book.messages.expect(u"读取数据发生错误"_s).expect(u"保存失败！"_s);
    form.saveLeaving();
    EXPECT_EQ(storedText(u"SELECT ChildStatus FROM Child WHERE ChildId=2"_s), u"毕业"_s);
    EXPECT_EQ(book.app().child.find(2)->childStatus, u"毕业"_s);
    EXPECT_EQ(book.app().leave.count(), 3);
    EXPECT_TRUE(form.isVisible());

    book.sql(u"DROP TRIGGER nope"_s);
    book.messages.expect(u"数据保存成功！"_s);
    // The form stayed open with its choice, so the save is simply repeated. Without guardians
    // their columns are empty texts and not NULL, or the joined text below would be NULL; 退学 is
    // the mode left at its default.
    form.saveLeaving();
    // The id given back by the failed save is drawn again.
    EXPECT_EQ(storedText(u"SELECT LeaveName||LeaveParents||LeaveTel||LeaveMode FROM Leave WHERE LeaveId=4"_s),
              u"李四退学"_s);
}

TEST_F(LeavingTest, RecordsBelongToTheirOwnChildAmongNamesakes) {
    // Looks the record up anew and returns a copy, so a later call sees the table as it then is.
    // The id must exist, since the result is dereferenced unchecked.
    const auto record = [&](Id id) { return *book.app().leave.find(id); };
    EXPECT_EQ(childOfRecord(book.app(), record(1)), 3);
    EXPECT_EQ(childOfRecord(book.app(), record(2)), 4);
    EXPECT_EQ(childOfRecord(book.app(), record(3)), 0);  // by name only, and the name fits two
    EXPECT_EQ(recordsOfChild(book.app(), 4), (std::vector<Id>{2}));

    // Taking child 3 back removes record 1, which is hers by id, and leaves records 2 and 3.
    ASSERT_TRUE(takeBack(book.app(), 3).ok());
    EXPECT_EQ(storedText(u"SELECT ChildStatus FROM Child WHERE ChildId=3"_s), u"在校"_s);
    EXPECT_EQ(stored(u"SELECT count(*) FROM Leave WHERE LeaveId IN (2, 3)"_s), 2);
    // Now the name fits one left child, so the older record is hers.
    EXPECT_EQ(childOfRecord(book.app(), record(3)), 4);
    EXPECT_EQ(recordsOfChild(book.app(), 4), (std::vector<Id>{2, 3}));

    // Record 2 still carries the id of child 4, but an id counts only while the names agree, so it
    // now belongs to nobody.
    book.app().child.modify(4, [](Child& c) { c.childName = u"王芳芳"_s; });
    EXPECT_EQ(childOfRecord(book.app(), record(2)), 0);  // renamed in the editor since
}

TEST_F(LeavingTest, TheListTakesBackAndDeletesTheRightChild) {
    LeaveListForm form(book.app(), &owner);
    ASSERT_TRUE(form.init());
    // Record 3 is dated on the last day of 2025, one day outside this year's range.
    EXPECT_EQ(form.grid()->shownCount(), 2);  // this year only
    form.dates()->chooseRange(u"显示所有"_s);
    EXPECT_EQ(form.grid()->shownCount(), 3);
    form.search()->setText(u"wf"_s);
    EXPECT_EQ(form.grid()->shownCount(), 3);

    form.grid()->setCurrentSlot(2);  // the record known by name only
    book.messages.expect(u"在宝宝资料中没找到此宝宝，返园操作无法继续！"_s);
    form.takeBackButton()->click();
    EXPECT_EQ(book.messages.shown.back().icon, MessageIcon::None);
    // Deleting needs the record's child as much as taking back does, so it is refused with the
    // same message.
    book.messages.expect(u"在宝宝资料中没找到此宝宝，返园操作无法继续！"_s);
    form.deleteButton->click();

    form.grid()->setCurrentSlot(1);  // child 4's
    book.messages.expect(u"确定将删除当前宝宝“王芳”及其一切收费信息吗？"_s, false);
    form.deleteButton->click();
    EXPECT_EQ(stored(u"SELECT count(*) FROM Child WHERE ChildId=4"_s), 1);

    // The refusal hits the guardians, one of several tables the deletion touches; child, leaving
    // records and charges must all still be there.
    book.sql(u"CREATE TRIGGER nope BEFORE DELETE ON Parents BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    book.messages.expect(u"确定将删除当前宝宝“王芳”"_s).expect(u"数据保存失败！"_s);
    form.deleteButton->click();
    EXPECT_EQ(stored(u"SELECT count(*) FROM Child WHERE ChildId=4"_s), 1);
    EXPECT_EQ(stored(u"SELECT count(*) FROM Leave"_s), 3);
    EXPECT_EQ(book.app().trans.count(), 3);
    book.sql(u"DROP TRIGGER nope"_s);

    book.messages.expect(u"确定将删除当前宝宝“王芳”"_s);
    form.deleteButton->click();
    EXPECT_EQ(book.messages.shown.back().title, u"删除确认"_s);
    EXPECT_EQ(stored(u"SELECT count(*) FROM Child WHERE ChildId=4"_s), 0);
    EXPECT_EQ(stored(u"SELECT count(*) FROM Trans WHERE ChildId=4"_s), 0);
    EXPECT_EQ(stored(u"SELECT count(*) FROM ChargeList"_s), 0);
    EXPECT_EQ(stored(u"SELECT count(*) FROM Parents WHERE ChildId=4"_s), 0);
    // Record 3 survives because the name still fitted two left children when child 4 was deleted,
    // so it was not counted as hers.
    EXPECT_EQ(storedText(u"SELECT group_concat(LeaveId) FROM Leave"_s), u"1,3"_s);

    // The other namesake's record now finds her, and the return takes both her records away.
    EXPECT_EQ(form.grid()->shownCount(), 2);
    // The slot is looked up from the first row shown. Whichever of records 1 and 3 that is, it
    // leads to child 3.
    form.grid()->setCurrentSlot(form.grid()->slotAt(0));
    form.takeBackButton()->click();
    EXPECT_EQ(storedText(u"SELECT ChildStatus FROM Child WHERE ChildId=3"_s), u"在校"_s);
    EXPECT_EQ(stored(u"SELECT count(*) FROM Leave"_s), 0);
    EXPECT_EQ(form.grid()->shownCount(), 0);
}

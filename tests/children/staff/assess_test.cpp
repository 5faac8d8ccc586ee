/*
 * Drives the staff assessment list and its editor through their widgets against a small database,
 * then checks both what the grid shows and what was stored. The fixture writes rows by SQL and
 * then fills the in-memory tables the forms work from, so the order of those two steps matters.
 * Expected message boxes are queued before the click that raises them, and allShown at the end
 * proves that none was left out.
 */
#include "children/forms/assess_edit_form.h"
#include "children/forms/assess_list_form.h"
#include "children/forms/department_list.h"
#include "children/rules/assessments.h"
#include "framework/buttons.h"
#include "framework/date_box.h"
#include "framework/grid/xp_grid.h"
#include "framework/report_date.h"
#include "framework/text_boxes.h"
#include "support/form_test.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// Two staff members in two departments and five records are the whole data set. The book's clock
// is not set here; the tests rely on it standing at 29 December 2026.
class AssessTest : public test::FormTest {
  protected:
    void SetUp() override {
        book.open();
        book.app().userId = 0;
        book.sql(u"DELETE FROM Department"_s);
        book.sql(
            u"INSERT INTO Department (DepaId, DepaParentId, DepaName) VALUES (1, 0, '教学部'), (2, 0, '后勤部')"_s);
        book.sql(
            u"INSERT INTO Teacher (TeacId, DepaId, TeacName, TeacPinYin, TeacSex) VALUES "
            u"(1, 1, '王芳', 'WF', '女'), (2, 2, '李强', 'LQ', '男')"_s);
        // Records 1 to 3 today (29 December), 4 the day after, 5 of a staff member that is gone.
        book.sql(
            u"INSERT INTO Assess (AssessId, TeacId, AssessType, AssessDate, AssessItem, AssessDetail) VALUES "
            u"(3, 2, '奖励', '2026-12-29 00:00:00', '全勤', ''), (1, 1, '测评', '2026-12-29 00:00:00', "
            u"'教案', ''), "
            u"(2, 1, '荣誉', '2026-12-29 00:00:00', '优秀教师', ''), (4, 1, '测评', '2026-12-30 00:00:00', "
            u"'明天', ''), "
            u"(5, 9, '测评', '2026-12-29 00:00:00', '离开的人', '')"_s);
        // This matches the highest AssessId inserted above, and the record added by the editor
        // test is looked up as number 6.
        ASSERT_TRUE(book.app().store.writeValue(u"Assess"_s, u"5"_s).ok());
        // The rows above went straight to the database, so the tables must be filled before a form
        // is opened.
        for (TableBase* t : book.app().tables()) ASSERT_TRUE(t->fill().ok());
    }
    std::unique_ptr<AssessListForm> openList() { return openForm<AssessListForm>(); }
    std::unique_ptr<AssessEditForm> openEditor(QVariantList args) { return openForm<AssessEditForm>(args); }
    // Follows the grid's display order: slotAt turns a shown position into an index in rows(), so
    // filtering and sorting both show up in the result.
    static QStringList shown(const AssessListForm& list) {
        QStringList out;
        for (int i = 0; i < list.grid()->shownCount(); ++i)
            out << list.rows()[size_t(list.grid()->slotAt(i))].item;
        return out;
    }
    QString stored(const QString& sql) {
        auto rows = book.app().conn.query(sql);
        if (!rows.ok() || rows->empty()) return u"<none>"_s;
        return displayText(rows->rows[0][0]);
    }
};

// Record 3 was inserted first but is listed last, so the order is that of AssessId. Record 5 stays
// out even under 显示所有, because staff member 9 does not exist.
TEST_F(AssessTest, ListOpensOnTodayInTheOrderAddedAndFollowsRangeAndType) {
    auto list = openList();
    EXPECT_EQ(shown(*list), (QStringList{u"教案"_s, u"优秀教师"_s, u"全勤"_s}));
    EXPECT_TRUE(list->printer->isVisibleTo(list.get()));

    list->type()->setCurrentText(u"测评"_s);
    EXPECT_EQ(shown(*list).size(), 3);  // a type counts at the next refresh
    // Choosing a range refreshes the list at once, and this is when the type picked above takes
    // effect: of all dates, only records 1 and 4 are 测评.
    list->range()->chooseRange(u"显示所有"_s);
    EXPECT_EQ(shown(*list), (QStringList{u"教案"_s, u"明天"_s}));
    list->type()->setCurrentText(u"全部"_s);
    QTest::mouseClick(list->ref, Qt::LeftButton);
    EXPECT_EQ(shown(*list), (QStringList{u"教案"_s, u"优秀教师"_s, u"全勤"_s, u"明天"_s}));
}

TEST_F(AssessTest, DepartmentAndSearchReplaceEachOther) {
    auto list = openList();
    list->departments()->choose(2);
    EXPECT_EQ(shown(*list), (QStringList{u"全勤"_s}));
    // Lower-case wf finds 王芳 by her TeacPinYin although department 2 was chosen, so the search has
    // replaced the department. Clearing the text brings back all three of today's records, not
    // just that department's.
    list->search()->setText(u"wf"_s);
    EXPECT_EQ(shown(*list), (QStringList{u"教案"_s, u"优秀教师"_s}));
    list->search()->setText(QString());
    EXPECT_EQ(shown(*list).size(), 3);

    // A record follows its staff member's present department.
    book.sql(u"UPDATE Teacher SET DepaId=2 WHERE TeacId=1"_s);
    // The UPDATE reached only the database; the list takes the department from the teacher table
    // in memory. With both staff members now in department 2, it holds all three records and
    // department 1 none.
    ASSERT_TRUE(book.app().teacher.fill().ok());
    QTest::mouseClick(list->ref, Qt::LeftButton);
    list->departments()->choose(2);
    EXPECT_EQ(shown(*list).size(), 3);
    list->departments()->choose(1);
    EXPECT_EQ(shown(*list).size(), 0);
}

TEST_F(AssessTest, DeletionAsksWritesAndARefusalKeepsTheRecord) {
    auto list = openList();
    // Slot 0 is record 1, the one the trigger below protects. The first attempt is answered with
    // no, the second is confirmed but refused by the database.
    list->grid()->setCurrentSlot(0);
    book.messages.expect(u"您确定要删除此数据吗？"_s, false);
    QTest::mouseClick(list->deleteButton, Qt::LeftButton);
    EXPECT_EQ(shown(*list).size(), 3);

    book.sql(
        u"CREATE TRIGGER no_delete BEFORE DELETE ON Assess WHEN old.AssessId = 1 "
        u"BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    book.messages.expect(u"您确定要删除此数据吗？"_s).expect(u"读取数据发生错误"_s).expect(u"删除失败！"_s);
    QTest::mouseClick(list->deleteButton, Qt::LeftButton);
    EXPECT_EQ(shown(*list).size(), 3);
    // After the refusal, no pending deletion may remain in the table in memory.
    EXPECT_FALSE(book.app().assess.hasChanges());

    // The second shown row is record 2, which the trigger does not cover, so this deletion goes
    // through.
    list->grid()->setCurrentSlot(list->grid()->slotAt(1));
    book.messages.expect(u"您确定要删除此数据吗？"_s).expect(u"删除数据成功！"_s);
    QTest::mouseClick(list->deleteButton, Qt::LeftButton);
    EXPECT_EQ(shown(*list), (QStringList{u"教案"_s, u"全勤"_s}));
    EXPECT_EQ(stored(u"SELECT COUNT(*) FROM Assess WHERE AssessId=2"_s), u"0"_s);
    EXPECT_TRUE(book.messages.allShown());
}

// The arguments 1 and 2 open the editor for adding to staff member 2. The types offered leave out
// 全部, which belongs to the list's filter alone.
TEST_F(AssessTest, EditorAddsWithDefaultsAndRefusesABlankItem) {
    auto editor = openEditor({1, 2});
    EXPECT_EQ(editor->windowTitle(), u"员工测评"_s);
    EXPECT_EQ(editor->staffName()->text(), u"李强"_s);
    EXPECT_EQ(editor->type()->currentText(), u"测评"_s);
    EXPECT_EQ(editor->date()->value(), DateTime::fromParts(2026, 12, 29));
    QStringList offered;
    for (int i = 0; i < editor->type()->count(); ++i) offered << editor->type()->itemText(i);
    EXPECT_EQ(offered, (QStringList{u"奖励"_s, u"惩罚"_s, u"荣誉"_s, u"测评"_s}));

    editor->item()->setText(u"   "_s);
    book.messages.expect(u"测评项目不得为空！"_s);
    QTest::mouseClick(editor->over, Qt::LeftButton);
    // Blanks alone count as an empty item: the five records of the fixture are still all there is.
    EXPECT_EQ(stored(u"SELECT COUNT(*) FROM Assess"_s), u"5"_s);

    editor->type()->setCurrentText(u"惩罚"_s);
    editor->item()->setText(u"一二三四五六七八九十一二三四五六"_s);  // 32 bytes, cut to 30
    editor->detail()->setPlainText(u"第一行\n第二行"_s);
    book.messages.expect(u"保存成功！"_s);
    QTest::mouseClick(editor->over, Qt::LeftButton);
    // Each of these characters counts as two bytes, so 30 bytes keep 15 of the 16 typed. The line
    // break in the detail must survive as it is.
    EXPECT_EQ(
        stored(u"SELECT TeacId || '|' || AssessType || '|' || AssessDate || '|' || AssessItem || '|' || "
               u"AssessDetail FROM Assess WHERE AssessId=6"_s),
        u"2|惩罚|2026-12-29 00:00:00|一二三四五六七八九十一二三四五|第一行\n第二行"_s);
    EXPECT_TRUE(book.messages.allShown());
}

// Here the first argument 2 means editing, and the second is an AssessId, not a staff number.
TEST_F(AssessTest, EditingKeepsTheStaffMemberAndAGoneRecordIsReported) {
    auto editor = openEditor({2, 3});
    EXPECT_EQ(editor->windowTitle(), u"编辑测评记录"_s);
    EXPECT_EQ(editor->item()->text(), u"全勤"_s);
    EXPECT_EQ(editor->type()->currentText(), u"奖励"_s);
    editor->item()->setText(u"满勤"_s);
    book.messages.expect(u"保存成功！"_s);
    QTest::mouseClick(editor->over, Qt::LeftButton);
    EXPECT_EQ(stored(u"SELECT TeacId || '|' || AssessItem FROM Assess WHERE AssessId=3"_s), u"2|满勤"_s);

    auto other = openEditor({2, 1});
    // The record goes from the database while its editor is open. Saving must then report failure
    // and must not insert the record again, hence the count of 0.
    book.sql(u"DELETE FROM Assess WHERE AssessId=1"_s);
    book.messages.expect(u"保存失败！"_s);
    QTest::mouseClick(other->over, Qt::LeftButton);
    EXPECT_EQ(stored(u"SELECT COUNT(*) FROM Assess WHERE AssessId=1"_s), u"0"_s);
    EXPECT_TRUE(book.messages.allShown());
}

}  // namespace

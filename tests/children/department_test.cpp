/*
 * Checks how the list screens for departments and positions hold and write their changes, and that
 * a screen opened twice exists once. In browse mode a department deletion is stored at once; in
 * edit mode additions and deletions wait until over writes them together or cancel drops them.
 * Positions differ in that a deletion is stored immediately in edit mode too. The name rule is
 * also tested alone, on plain pairs of id and name.
 */
#include "children/forms/department_form.h"
#include "children/forms/position_form.h"
#include "children/rules/department_rules.h"
#include "framework/screen_registry.h"
#include "support/form_test.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

class DepartmentTest : public test::FormTest {
  protected:
    void SetUp() override {
        book.open();
        book.app().userId = 0;
        book.sql(u"INSERT INTO Department VALUES (1, 0, '园长室'), (2, 0, '教务处'), (3, 0, '后勤部')"_s);
        // With 3 stored as the last id used, departments added in the tests get 4, 5 and so on.
        ASSERT_TRUE(book.app().store.writeValue(u"Department"_s, u"3"_s).ok());
        ASSERT_TRUE(book.app().department.fill().ok());
        form = new DepartmentForm(book.app(), &owner);
        ASSERT_TRUE(form->init());
        form->show();
    }
    void TearDown() override { delete form; }
    void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Takes a row of the view, not a slot of the table; column 2 holds the name.
    void setName(int viewRow, const QString& name) {
        form->grid()->model()->setData(form->grid()->model()->index(viewRow, 2), name);
    }
    DepartmentForm* form = nullptr;
};

}  // namespace

TEST_F(DepartmentTest, ModesDecideWhichButtonsWork) {
    EXPECT_FALSE(form->add->isEnabled());
    EXPECT_FALSE(form->over->isEnabled());
    EXPECT_TRUE(form->edit->isEnabled());
    EXPECT_FALSE(form->excel->isEnabled());
    EXPECT_FALSE(form->ref->isVisible());
    click(form->edit);
    EXPECT_TRUE(form->add->isEnabled());
    EXPECT_FALSE(form->edit->isEnabled());
    EXPECT_TRUE(form->grid()->cellsEditable());
}

TEST_F(DepartmentTest, ABrowseDeleteIsWrittenAtOnceAnEditDeleteOnlyWithDone) {
    book.messages.expect(u"确认要删除此记录吗？"_s);
    form->grid()->setCurrentSlot(0);
    click(form->deleteButton);
    EXPECT_EQ(stored(u"SELECT count(*) FROM Department"_s), 2);

    click(form->edit);
    book.messages.expect(u"确认要删除此记录吗？"_s);
    click(form->deleteButton);
    // Still 2, because the deletion is only pending; cancel then brings the row back into the
    // list.
    EXPECT_EQ(stored(u"SELECT count(*) FROM Department"_s), 2);
    click(form->cancel);
    EXPECT_EQ(form->grid()->shownCount(), 2);
    click(form->edit);
    book.messages.expect(u"确认要删除此记录吗？"_s);
    click(form->deleteButton);
    click(form->over);
    EXPECT_EQ(stored(u"SELECT count(*) FROM Department"_s), 1);
    EXPECT_FALSE(form->editing());
}

TEST_F(DepartmentTest, AFailedDoneWritesNoneAndKeepsEverythingPending) {
    click(form->edit);
    for (const QString& name : {u"保健室"_s, u"食堂"_s, u"门卫"_s}) {
        click(form->add);
        setName(form->grid()->currentIndex().row(), name);
    }
    // The trigger refuses only the last of the three names, so the first two inserts can succeed
    // before it. A count that stays at 3 shows that they were undone with it.
    book.sql(
        u"CREATE TRIGGER nope BEFORE INSERT ON Department WHEN NEW.DepaName='门卫' "
        u"BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    book.messages.expect(u"读取数据发生错误"_s).expect(u"保存失败!"_s);
    click(form->over);
    EXPECT_EQ(stored(u"SELECT count(*) FROM Department"_s), 3);
    EXPECT_TRUE(form->editing());
    EXPECT_EQ(form->grid()->shownCount(), 6);
    // With the obstacle gone, the same pending rows are written without being typed again. They
    // keep the ids 4 to 6 drawn when they were added, so the failed attempt uses up none.
    book.sql(u"DROP TRIGGER nope"_s);
    click(form->over);
    EXPECT_EQ(stored(u"SELECT count(*) FROM Department"_s), 6);
    EXPECT_EQ(*book.app().store.getNextId(u"Department"_s), 7);  // ids drawn as rows were added stay taken
}

TEST_F(DepartmentTest, DoneReturnsTheListToItsNaturalOrder) {
    click(form->edit);
    // Sorts by name first, so that the return to the natural order, with department 1 on top, is a
    // real change.
    form->grid()->headerclick(2);
    EXPECT_EQ(form->grid()->sortState(), XpGrid::Sort::Ascending);
    click(form->over);
    EXPECT_EQ(form->grid()->sortState(), XpGrid::Sort::Natural);
    EXPECT_EQ(form->grid()->valueAt(0, 2), Value(u"园长室"_s));
}

TEST_F(DepartmentTest, ADepartmentInUseIsNotDeleted) {
    // The teacher has left, but the row still names department 2, and that is enough to refuse the
    // deletion.
    book.sql(u"INSERT INTO Teacher (TeacId, DepaId, TeacName, TeacStatus) VALUES (1, 2, '周老师', '离职')"_s);
    form->grid()->setCurrentSlot(1);
    book.messages.expect(u"此部门已经被使用，无法删除！"_s);
    click(form->deleteButton);
    EXPECT_EQ(book.messages.shown.back().icon, MessageIcon::Critical);
    EXPECT_EQ(stored(u"SELECT count(*) FROM Department"_s), 3);
}

TEST_F(DepartmentTest, RepeatedAndEmptyNamesStopDone) {
    click(form->edit);
    click(form->add);
    // Trailing spaces do not count, so this repeats department 2. The new row, id 4, becomes
    // current and the form stays in edit mode.
    setName(form->grid()->currentIndex().row(), u"教务处 "_s);
    book.messages.expect(u"名称“教务处”重复！"_s);
    click(form->over);
    EXPECT_TRUE(form->editing());
    EXPECT_EQ(form->currentId(), 4);
    EXPECT_EQ(stored(u"SELECT count(*) FROM Department"_s), 3);
}

TEST(DepartmentNames, TheRuleOfRepeatedAndEmptyNames) {
    // Case distinguishes names and trailing spaces do not. Repeats are looked for before empty
    // names: in the last case rows 1 and 3 are both empty, and the verdict is a repeat on row 3,
    // not an empty name on row 1.
    const struct {
        std::vector<std::pair<Id, QString>> rows;
        QString message;
        Id record;
    } cases[] = {
        {{{1, u"A"_s}, {2, u"a"_s}}, QString(), 0},
        {{{1, u"A"_s}, {2, u"A  "_s}}, u"名称“A”重复！"_s, 2},
        {{{1, u"A"_s}, {2, QString()}}, u"部门名称不能为空！"_s, 2},
        {{{1, QString()}, {2, u"B"_s}, {3, QString()}}, u"名称“”重复！"_s, 3},
    };
    for (const auto& c : cases) {
        const Verdict v = checkDepartmentNames(c.rows);
        EXPECT_EQ(v ? v->message : QString(), c.message);
        // Names that pass give no verdict, so the 0 in the first case is never compared.
        if (v) {
            EXPECT_EQ(v->record, c.record);
        }
    }
}

TEST(PositionForm, ADeletionIsWrittenAtOnceWithoutAQuestionEvenInEditMode) {
    test::Book book;
    book.open();
    book.app().userId = 0;
    book.sql(u"INSERT INTO Position VALUES (1, '园长', ''), (2, '保育员', '')"_s);
    ASSERT_TRUE(book.app().store.writeValue(u"position"_s, u"2"_s).ok());
    ASSERT_TRUE(book.app().position.fill().ok());
    QWidget owner;
    PositionForm form(book.app(), &owner);
    ASSERT_TRUE(form.init());
    QTest::mouseClick(form.edit, Qt::LeftButton);
    // Leaves an unsaved row pending beside the two stored ones, so that cancel has something to
    // drop.
    QTest::mouseClick(form.add, Qt::LeftButton);
    form.grid()->setCurrentSlot(0);
    // No message is queued because none is asked. The stored count goes from 2 to 1 while the form
    // is still in edit mode.
    QTest::mouseClick(form.deleteButton, Qt::LeftButton);
    EXPECT_EQ(book.number(u"SELECT count(*) FROM Position"_s), 1);
    QTest::mouseClick(form.cancel, Qt::LeftButton);
    EXPECT_EQ(form.grid()->shownCount(), 1);  // discard brings back the added row's absence, not the deletion
}

TEST(EditFormRule, ASecondOpeningBringsTheOpenFormForward) {
    test::Book book;
    book.open();
    book.app().userId = 0;
    QWidget owner;
    ScreenRegistry registry(book.app(), &owner);
    registry.add<DepartmentForm>(u"department"_s);
    EXPECT_TRUE(registry.open(u"department"_s));
    // The result tells a newly made form (true) from one that was already open (false); the owner
    // must still have a single form.
    EXPECT_FALSE(registry.open(u"department"_s));
    EXPECT_EQ(owner.findChildren<DepartmentForm*>().size(), 1);
}

/*
 * Drives the staff list and the staff editor by their own boxes and buttons against a small seeded
 * book, and calls the entry check directly. The fixture writes its rows with SQL and then fills
 * the in-memory tables, which the forms work from. Results are read back in three ways: from the
 * forms, from the database through a fresh query, and from the recorders for messages and opened
 * screens. A message is scripted before the click that raises it, since an unscripted one fails
 * the test.
 */
#include "children/forms/department_list.h"
#include "children/forms/staff_edit_form.h"
#include "children/forms/staff_form.h"
#include "children/rules/staff_save.h"
#include "framework/buttons.h"
#include "framework/continuous_add.h"
#include "framework/date_box.h"
#include "framework/grid/xp_grid.h"
#include "framework/photo_box.h"
#include "framework/text_boxes.h"
#include "platform/chinese_text.h"
#include "support/form_test.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

class StaffTest : public test::FormTest {
  protected:
    void SetUp() override {
        book.open();
        book.app().userId = 0;
        book.sql(u"DELETE FROM Department"_s);
        book.sql(u"DELETE FROM Position"_s);
        // Department ids 1 and 2 are what the tests pass to choose() and expect in DepaId; the
        // starter rows are deleted first so that these ids are free.
        book.sql(
            u"INSERT INTO Department (DepaId, DepaParentId, DepaName) VALUES (1, 0, '教学部'), (2, 0, '后勤部')"_s);
        book.sql(u"INSERT INTO Position (ID, positionName) VALUES (1, '园长'), (2, '教师')"_s);
        // The three rows differ on purpose: 王芳 has a post, 副园长, that Position lacks, 李强 has left,
        // and 赵无 points at department 9, which does not exist.
        book.sql(
            u"INSERT INTO Teacher (TeacId, DepaId, TeacName, TeacPinYin, TeacMtel, TeacSex, TeacPost, "
            u"TeacStatus) "
            u"VALUES (1, 1, '王芳', 'WF', '13800000001', '女', '副园长', '在职'), "
            u"(2, 2, '李强', 'LQ', '13800000002', '男', '教师', '离职'), "
            u"(3, 9, '赵无', 'ZW', '13800000003', '男', '', '在职')"_s);
        // The rows above bypassed the id counter, so it is set to the highest id used. The next
        // member added therefore gets 4, which the adding test looks up.
        ASSERT_TRUE(book.app().store.writeValue(u"Teacher"_s, u"3"_s).ok());
        // Filling must come after all the SQL above, or the tables would still hold the rows from
        // before it.
        for (TableBase* t : book.app().tables()) ASSERT_TRUE(t->fill().ok());
    }
    std::unique_ptr<StaffForm> openList() { return openForm<StaffForm>(); }
    std::unique_ptr<StaffEditForm> openEditor(QVariantList args) { return openForm<StaffEditForm>(args); }
    // The cast is unchecked: the caption has to match the form's label exactly, inner spaces
    // included as in 身 份 证, and has to belong to a text box.
    static XpTextBox* box(StaffEditForm& f, const QString& caption) {
        return static_cast<XpTextBox*>(f.field(caption));
    }
    static XpComboBox* combo(StaffEditForm& f, const QString& caption) {
        return static_cast<XpComboBox*>(f.field(caption));
    }
    QString stored(const QString& sql) {
        auto rows = book.app().conn.query(sql);
        if (!rows.ok() || rows->empty()) return u"<none>"_s;
        return displayText(rows->rows[0][0]);
    }
};

TEST_F(StaffTest, ListShowsStaffOfExistingDepartmentsAndNarrowsOneWayAtATime) {
    auto list = openList();
    EXPECT_TRUE(list->opensMaximised());
    XpGrid* grid = list->grid();
    ASSERT_EQ(list->rows().size(), 2u);  // 赵无's department does not exist
    EXPECT_EQ(grid->shownCount(), 2);

    list->departments()->choose(2);
    ASSERT_EQ(grid->shownCount(), 1);
    // slotAt() turns a visible position into an index into rows(), which keeps both members while
    // the grid shows one.
    EXPECT_EQ(list->rows()[size_t(grid->slotAt(0))].name, u"李强"_s);

    // The search replaces the department narrowing and looks through every department.
    list->search()->setText(u"wf"_s);
    // Lower-case wf finds the pinyin WF of 王芳, who is in department 1 although department 2 was
    // chosen just before. Clearing the text then shows both members, so the earlier choice does
    // not come back.
    ASSERT_EQ(grid->shownCount(), 1);
    EXPECT_EQ(list->rows()[size_t(grid->slotAt(0))].name, u"王芳"_s);
    list->search()->setText(QString());
    EXPECT_EQ(grid->shownCount(), 2);

    // SMS goes to the whole list whatever is shown.
    list->departments()->choose(1);
    // Department 1 shows 王芳 alone, yet both numbers are handed over, that of 李强 too. The number of
    // 赵无 is absent because he never entered the list.
    QTest::mouseClick(list->smsButton(), Qt::LeftButton);
    ASSERT_EQ(book.screens.opened.size(), 1u);
    EXPECT_EQ(book.screens.opened[0].first, u"sendsms"_s);
    EXPECT_EQ(book.screens.opened[0].second.value(1).toStringList(),
              (QStringList{u"13800000001"_s, u"13800000002"_s}));

    // Adding presets the department chosen; the assessment opens for the current member.
    list->departments()->choose(2);
    QTest::mouseClick(list->add, Qt::LeftButton);
    EXPECT_EQ(book.screens.opened.back().first, u"teacheredit"_s);
    // The first argument, 1, asks for a new record and the second is the department id, the same
    // pair that openEditor takes below.
    EXPECT_EQ(book.screens.opened.back().second, (QVariantList{1, 2}));
    list->departments()->choose(2);
    QTest::mouseClick(list->assessButton(), Qt::LeftButton);
    EXPECT_EQ(book.screens.opened.back().first, u"assess"_s);
    // Here the 2 is the TeacId of 李强, the one member shown for department 2, and not the
    // department's id.
    EXPECT_EQ(book.screens.opened.back().second, (QVariantList{1, qint64(2)}));
}

TEST_F(StaffTest, DeletionIsWrittenAtOnceAndARefusedOneKeepsTheRow) {
    auto list = openList();
    // The trigger aborts the deletion of TeacId 1 alone, so the same test can go on to delete
    // member 2 successfully.
    book.sql(
        u"CREATE TRIGGER no_delete BEFORE DELETE ON Teacher WHEN old.TeacId = 1 "
        u"BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    list->grid()->setCurrentSlot(0);
    book.messages.expect(u"确定要删除此数据吗？"_s).expect(u"删除失败！"_s);
    QTest::mouseClick(list->deleteButton, Qt::LeftButton);
    EXPECT_EQ(list->rows().size(), 2u);
    // The failed deletion must not stay pending in the table, or a later save would try to write
    // it again.
    EXPECT_FALSE(book.app().teacher.hasChanges());

    list->departments()->choose(2);
    // The second argument false answers the question with no; without it the answer is yes, as in
    // the other two deletions.
    book.messages.expect(u"确定要删除此数据吗？"_s, false);
    QTest::mouseClick(list->deleteButton, Qt::LeftButton);
    EXPECT_EQ(stored(u"SELECT COUNT(*) FROM Teacher WHERE TeacId=2"_s), u"1"_s);
    book.messages.expect(u"确定要删除此数据吗？"_s);
    QTest::mouseClick(list->deleteButton, Qt::LeftButton);
    EXPECT_EQ(stored(u"SELECT COUNT(*) FROM Teacher WHERE TeacId=2"_s), u"0"_s);
    // 王芳 is the row that remains, and she belongs to department 1, so with department 2 still
    // chosen the grid has nothing to show.
    EXPECT_EQ(list->rows().size(), 1u);
    // Only the row left the list: the department chosen still narrows it.
    EXPECT_EQ(list->grid()->shownCount(), 0);
    EXPECT_TRUE(book.messages.allShown());
}

// Each refused case breaks a single rule. A name of blanks counts as none, department 0 means none
// chosen, and an identity number may be empty or have 15 or 18 characters: the 16 digits are
// refused, while 17 digits with a final X pass.
TEST_F(StaffTest, TheChecksOfSaveInTheirOrder) {
    const struct {
        QString name;
        int depaId;
        QString key, message;
    } cases[] = {
        {u"  "_s, 1, QString(), u"请输入教职员工姓名！"_s},
        {u"甲"_s, 0, QString(), u"请选择所在部门！"_s},
        {u"甲"_s, 1, u"1234567890123456"_s, u"身份证号长度不正确！"_s},
        {u"甲"_s, 1, u"123456789012345"_s, QString()},
        {u"甲"_s, 1, u"12345678901234567X"_s, QString()},
        {u"甲"_s, 1, QString(), QString()},
    };
    for (const auto& k : cases) {
        Teacher t;
        t.teacName = k.name;
        t.depaId = k.depaId;
        t.teacKey = k.key;
        // An empty verdict means the entry may be saved, which the table of cases writes as an
        // empty message.
        const Verdict v = checkStaffEntry(t);
        EXPECT_EQ(v ? v->message : QString(), k.message) << k.name.toStdString() << k.depaId;
    }
}

TEST_F(StaffTest, AddingStartsWithTheDefaultsAndStoresTheMember) {
    // Department 0 presets nothing, so the department box starts without a selection and the first
    // save below is refused.
    auto editor = openEditor({1, 0});
    EXPECT_EQ(editor->windowTitle(), u"教职员工登记"_s);
    EXPECT_EQ(combo(*editor, u"所在部门"_s)->currentIndex(), -1);
    EXPECT_EQ(combo(*editor, u"性别"_s)->currentText(), u"女"_s);
    EXPECT_EQ(combo(*editor, u"民族"_s)->currentText(), u"汉族"_s);
    EXPECT_EQ(combo(*editor, u"当前状态"_s)->currentText(), u"在职"_s);
    EXPECT_EQ(combo(*editor, u"学历"_s)->currentIndex(), -1);

    box(*editor, u"姓名"_s)->setText(u"张 丽"_s);
    // Typing the name fills in the initials at once; the expected text comes from topy() itself,
    // so the test checks the link and not the conversion.
    EXPECT_EQ(box(*editor, u"拼音首字"_s)->text(), topy(u"张 丽"_s));
    book.messages.expect(u"请选择所在部门！"_s);
    QTest::mouseClick(editor->over, Qt::LeftButton);
    EXPECT_TRUE(book.messages.allShown());

    // Index 1 is the second department, 后勤部, which is stored below as DepaId 2.
    combo(*editor, u"所在部门"_s)->setCurrentIndex(1);
    combo(*editor, u"职务"_s)->setCurrentText(u"教师"_s);
    box(*editor, u"身 份 证"_s)->setText(u"123456789012345"_s);
    // The photo box is given real PNG bytes, encoded in memory so that the test needs no image
    // file.
    ASSERT_TRUE(editor->photo()->setBytes([] {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return png;
    }()));
    book.messages.expect(u"保存成功！"_s);
    QTest::mouseClick(editor->over, Qt::LeftButton);
    EXPECT_EQ(editor->QDialog::result(), QDialog::Accepted);
    // In SQLite, joining with a NULL gives NULL, so one column left unset would spoil the whole
    // string and not just its own part.
    EXPECT_EQ(
        stored(
            u"SELECT TeacName || '|' || DepaId || '|' || TeacSex || '|' || TeacEthnic || '|' || TeacPost || "
            u"'|' || TeacKey FROM Teacher WHERE TeacId=4"_s),
        u"张 丽|2|女|汉族|教师|123456789012345"_s);
    EXPECT_NE(stored(u"SELECT length(TeacPic) FROM Teacher WHERE TeacId=4"_s), u"0"_s);
}

TEST_F(StaffTest, EditingWithContinuousAddChangesTheRecordThenAddsANewOne) {
    // Mode 2 edits, and the second argument is then a TeacId, here that of 王芳.
    auto editor = openEditor({2, 1});
    EXPECT_EQ(editor->windowTitle(), u"编辑教职员工资料"_s);
    // A job title that the list no longer offers is shown and kept.
    EXPECT_EQ(combo(*editor, u"职务"_s)->currentText(), u"副园长"_s);
    editor->continuous()->continueBox()->setChecked(true);
    combo(*editor, u"学历"_s)->setCurrentText(u"本科"_s);
    box(*editor, u"手机"_s)->setText(u"13900000009"_s);
    book.messages.expect(u"保存成功！"_s);
    QTest::mouseClick(editor->over, Qt::LeftButton);
    EXPECT_EQ(stored(u"SELECT TeacMtel || '|' || TeacEduc || '|' || TeacPost FROM Teacher WHERE TeacId=1"_s),
              u"13900000009|本科|副园长"_s);
    // After the save the same window turns into an adding one: name and mobile are emptied, while
    // education and department carry over to the next member.
    EXPECT_TRUE(editor->adding());
    EXPECT_EQ(editor->windowTitle(), u"教职员工登记"_s);
    EXPECT_TRUE(box(*editor, u"姓名"_s)->text().isEmpty());
    EXPECT_TRUE(box(*editor, u"手机"_s)->text().isEmpty());
    EXPECT_EQ(combo(*editor, u"学历"_s)->currentText(), u"本科"_s);
    EXPECT_EQ(combo(*editor, u"所在部门"_s)->currentText(), u"教学部"_s);

    box(*editor, u"姓名"_s)->setText(u"新人"_s);
    book.messages.expect(u"保存成功！"_s);
    QTest::mouseClick(editor->over, Qt::LeftButton);
    // Three seeded rows plus one make 4. Together with the unchanged name of member 1, this shows
    // that the second save inserted a row and did not overwrite the record edited before.
    EXPECT_EQ(stored(u"SELECT COUNT(*) FROM Teacher"_s), u"4"_s);
    EXPECT_EQ(stored(u"SELECT TeacName FROM Teacher WHERE TeacId=1"_s), u"王芳"_s);
    EXPECT_TRUE(book.messages.allShown());
}

TEST_F(StaffTest, ARecordGoneOrARefusedWriteReportsAndKeepsTheEditorOpen) {
    auto editor = openEditor({2, 2});
    // The row goes away behind the open editor, whose save then has nothing to update; it has to
    // report failure and not bring the member back.
    book.sql(u"DELETE FROM Teacher WHERE TeacId=2"_s);
    book.messages.expect(u"保存失败！"_s);
    QTest::mouseClick(editor->over, Qt::LeftButton);
    EXPECT_EQ(stored(u"SELECT COUNT(*) FROM Teacher WHERE TeacId=2"_s), u"0"_s);

    auto adder = openEditor({1, 1});
    box(*adder, u"姓名"_s)->setText(u"某人"_s);
    book.sql(u"CREATE TRIGGER no_add BEFORE INSERT ON Teacher BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    book.messages.expect(u"保存失败！"_s);
    QTest::mouseClick(adder->over, Qt::LeftButton);
    EXPECT_EQ(box(*adder, u"姓名"_s)->text(), u"某人"_s);
    // The refused row is dropped from the table as well, though the typed name stays in the box
    // for another try.
    EXPECT_FALSE(book.app().teacher.hasChanges());
    EXPECT_NE(adder->QDialog::result(), QDialog::Accepted);

    // A record gone before the editor opens is reported, and the editor does not open.
    book.messages.expect(u"数据可能已被删除！"_s);
    // Built directly and not through openEditor(), so that the result of init() can be checked;
    // member 2 was deleted at the start of this test.
    StaffEditForm gone(book.app(), &owner, {2, 2});
    EXPECT_FALSE(gone.init());
    EXPECT_TRUE(book.messages.allShown());
}

}  // namespace

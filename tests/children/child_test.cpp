/*
 * Drives the children's roster screen through its widgets and checks what the grid shows against
 * what the SQLite tables hold afterwards, including deletion, export and import. The fixture seeds
 * a book by SQL, fills the tables in memory from it and then builds the form, so its tests start
 * from the same five children and three classes. Messages, file dialogs and opened screens go
 * through scripted objects of the book, so an expected message or a file answer has to be queued
 * before the click that needs it. Import is tested both at rule level, with tables made in memory,
 * and through the button with real workbooks.
 */
#include "children/forms/child_form.h"
#include "children/rules/child_import.h"
#include "core/connection.h"
#include "framework/buttons.h"
#include "framework/class_tree.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/text_boxes.h"
#include "framework/to_excel.h"
#include "support/form_test.h"
#include "support/tab_order.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QStringEncoder>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// Classes 1 大班 > 2 大一班, 3 小班; children of every status; child 1 has two receipts and a guardian.
class RosterTest : public test::FormTest {
  protected:
    // The order matters: rows go in by SQL, the tables are then filled from the database, and the
    // form is built last, on filled tables. A failed ASSERT here skips the test body but still
    // runs TearDown.
    void SetUp() override {
        book.open();
        book.app().userId = 0;
        book.sql(u"DELETE FROM ChildType"_s);
        book.sql(u"INSERT INTO ChildType VALUES (1, 0, '大班'), (2, 1, '大一班'), (3, 0, '小班')"_s);
        // Some rows exist for one case each: child 3 has graduated, child 4 names class 9, which
        // does not exist, and the memo of child 2 holds characters that mean something in a
        // regular expression.
        book.sql(
            u"INSERT INTO Child (ChildId, ChildName, ChildPinYin, ChildTypeId, ChildStatus, ChildKey, "
            u"ChildCode, "
            u"ChildMemo) VALUES "
            u"(1, '张三', 'ZS', 2, '在校', '', '', ''), (2, '小张', 'XZ', 1, '停学', '', '', '(a+b)'), "
            u"(3, '李四', 'LS', 3, '毕业', '', '', ''), (4, '王五', 'WW', 9, '在校', '110', '', ''), "
            u"(5, '赵六', 'ZL', 3, '', '', 'K88', '')"_s);
        // Receipts 1 and 2 belong to child 1 and carry three of the four lines below; receipt 3,
        // with one line, belongs to child 5.
        book.sql(u"INSERT INTO Trans (TransId, ChildId) VALUES (1, 1), (2, 1), (3, 5)"_s);
        book.sql(u"INSERT INTO ChargeList (ListId, TransId) VALUES (1, 1), (2, 1), (3, 2), (4, 3)"_s);
        book.sql(u"INSERT INTO Parents (ParentsId, ChildId, ParentsName) VALUES (1, 1, '张父')"_s);
        // Rows inserted by SQL do not advance the id counters, so these are set by hand to the
        // highest id in use. With 3 stored for ChildType, the next class made gets 4.
        ASSERT_TRUE(book.app().store.writeValue(u"child"_s, u"5"_s).ok());
        ASSERT_TRUE(book.app().store.writeValue(u"ChildType"_s, u"3"_s).ok());
        for (TableBase* t : book.app().tables()) ASSERT_TRUE(t->fill().ok());
        form = new ChildForm(book.app(), &owner);
        ASSERT_TRUE(form->init());
        form->show();
    }
    // Deleting the form takes it off its parent widget, so the owner does not delete it a second
    // time. The pointer is still null if SetUp stopped early, and deleting null does nothing.
    void TearDown() override { delete form; }
    // Reads column 1 in the order of the view, so a comparison checks the order of the rows as
    // well as the filter. std::get throws if a cell holds something other than text.
    QStringList shownNames() {
        QStringList names;
        for (int r = 0; r < form->grid()->shownCount(); ++r)
            names << std::get<QString>(form->grid()->valueAt(r, 1));
        return names;
    }
    ChildForm* form = nullptr;
};

}  // namespace

// The status box, the tree and the search each replace the narrowing before them instead of adding
// to it. The box starts checked, which leaves children 1 and 4.
TEST_F(RosterTest, NarrowingsReplaceEachOtherAndGraduatesNeverShow) {
    EXPECT_EQ(shownNames(), (QStringList{u"张三"_s, u"王五"_s}));
    EXPECT_EQ(form->countLabel()->text(), u"当前宝宝共：2名"_s);
    EXPECT_EQ(form->grid()->valueAt(1, 7), Value(QString()));  // a class that is gone shows empty

    form->onlyInSchool()->setChecked(false);
    EXPECT_EQ(shownNames(), (QStringList{u"张三"_s, u"小张"_s, u"王五"_s, u"赵六"_s}));

    form->onlyInSchool()->setChecked(true);
    form->tree()->choose(u"_1"_s);  // the class and the one below, whatever their status
    EXPECT_EQ(shownNames(), (QStringList{u"张三"_s, u"小张"_s}));
    EXPECT_EQ(form->countLabel()->text(), u"当前宝宝共：2名"_s);

    // Spaces round the text and its case are ignored: "  zl " finds the initials ZL of child 5,
    // who is in class 3 and so outside the class just chosen in the tree.
    form->search()->setText(u"  zl "_s);  // the whole list, by pinyin initials
    EXPECT_EQ(shownNames(), (QStringList{u"赵六"_s}));
    // The text is taken literally. An unclosed parenthesis would be an invalid pattern, yet here
    // it finds the memo "(a+b)", again without regard to case.
    form->search()->setText(u"(A+"_s);
    EXPECT_EQ(shownNames(), (QStringList{u"小张"_s}));
    form->search()->setText(u"张"_s);
    EXPECT_EQ(shownNames(), (QStringList{u"张三"_s, u"小张"_s}));
    // With this setting a name has to begin with the text, not equal it: 张 still finds 张三 but no
    // longer 小张, where it comes last.
    book.app().settings.exact = u"精确匹配"_s;
    form->search()->setText(u"张 "_s);
    EXPECT_EQ(shownNames(), (QStringList{u"张三"_s}));
    // An emptied search shows the four children who have not graduated, although the status box is
    // still checked.
    form->search()->clear();
    EXPECT_EQ(shownNames().size(), 4);

    QTest::mouseClick(form->ref, Qt::LeftButton);  // a refresh applies the status box again
    EXPECT_EQ(shownNames(), (QStringList{u"张三"_s, u"王五"_s}));
}

TEST_F(RosterTest, DeletingAChildTakesItsReceiptsAndLinesButNotItsGuardians) {
    form->grid()->setCurrentSlot(0);
    book.messages.expect(u"确定要删除此数据吗？特别注意：此幼儿所发生的所有收费也会一并删除！"_s);
    QTest::mouseClick(form->deleteButton, Qt::LeftButton);
    EXPECT_EQ(stored(u"SELECT count(*) FROM Child WHERE ChildId=1"_s), 0);
    // The one receipt and the one line that remain are those of child 5.
    EXPECT_EQ(stored(u"SELECT count(*) FROM Trans"_s), 1);
    EXPECT_EQ(stored(u"SELECT count(*) FROM ChargeList"_s), 1);
    // The guardian's row stays in the table even though its ChildId no longer names a child.
    EXPECT_EQ(stored(u"SELECT count(*) FROM Parents"_s), 1);
    EXPECT_EQ(shownNames(), (QStringList{u"王五"_s}));
}

TEST_F(RosterTest, AFailedDeleteLeavesEverythingInPlace) {
    // RAISE(ABORT) undoes only the statement that fired the trigger. Whatever was deleted before
    // it comes back only if the whole deletion runs in one transaction, which the counts below
    // check.
    book.sql(u"CREATE TRIGGER nope BEFORE DELETE ON ChargeList BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    form->grid()->setCurrentSlot(0);
    // The first text is just the beginning of the question quoted in full in the test above, so an
    // expectation may give part of a message.
    book.messages.expect(u"确定要删除此数据吗？"_s).expect(u"删除失败！"_s);
    QTest::mouseClick(form->deleteButton, Qt::LeftButton);
    EXPECT_EQ(stored(u"SELECT count(*) FROM Child WHERE ChildId=1"_s), 1);
    EXPECT_EQ(stored(u"SELECT count(*) FROM Trans"_s), 3);
    // The rows in memory must agree with the database: a child that is still stored may not vanish
    // from the screen.
    EXPECT_TRUE(book.app().child.contains(1));
    EXPECT_EQ(book.app().trans.count(), 3);
}

TEST_F(RosterTest, TheButtonsOpenTheEditorAndTheLedgerByName) {
    form->tree()->choose(u"_3"_s);
    QTest::mouseClick(form->add, Qt::LeftButton);
    // Child 1 is in class 2 and so is not listed under class 3; going back to the root brings slot
    // 0 into the list again.
    form->tree()->choose(u"_0"_s);
    form->grid()->setCurrentSlot(0);
    QTest::mouseClick(form->edit, Qt::LeftButton);
    QTest::mouseClick(form->charges(), Qt::LeftButton);
    ASSERT_EQ(book.screens.opened.size(), 3u);
    EXPECT_EQ(book.screens.opened[0].first, u"childedit"_s);
    // The first argument tells adding (1) from editing (2). The second is the class chosen in the
    // tree for a new child, and the child's own id for an edit.
    EXPECT_EQ(book.screens.opened[0].second, (QVariantList{1, qint64(3)}));
    EXPECT_EQ(book.screens.opened[1].second, (QVariantList{2, qint64(1)}));
    EXPECT_EQ(book.screens.opened[2], std::make_pair(u"chargelist"_s, QVariantList{qint64(1)}));

    // A search that finds nobody leaves no current child, so the three buttons must do nothing and
    // the number of opened screens stays at 3.
    form->search()->setText(u"无此人"_s);
    QTest::mouseClick(form->edit, Qt::LeftButton);
    QTest::mouseClick(form->charges(), Qt::LeftButton);
    QTest::mouseClick(form->deleteButton, Qt::LeftButton);
    EXPECT_EQ(book.screens.opened.size(), 3u);
}

TEST_F(RosterTest, AfterTheEditorTheSearchStillNarrowsTheList) {
    form->search()->setText(u"zl"_s);
    // The opening is only recorded, so what follows it is the form's own work after the editor: it
    // applies the search again and keeps child 5 current. The second click proves the latter by
    // passing id 5.
    QTest::mouseClick(form->edit, Qt::LeftButton);
    EXPECT_EQ(shownNames(), (QStringList{u"赵六"_s}));
    QTest::mouseClick(form->edit, Qt::LeftButton);
    ASSERT_EQ(book.screens.opened.size(), 2u);
    EXPECT_EQ(book.screens.opened[1].second, (QVariantList{2, qint64(5)}));

    // The child edited stays the current one among those found, and so does the one current before adding.
    form->search()->setText(u"张"_s);
    // setCurrentSlot takes a slot of the table, not a row of the view, and a narrowed list can
    // number the two differently. slotAt converts: row 1 of this search is child 2.
    form->grid()->setCurrentSlot(form->grid()->slotAt(1));
    QTest::mouseClick(form->edit, Qt::LeftButton);
    QTest::mouseClick(form->add, Qt::LeftButton);
    EXPECT_EQ(shownNames(), (QStringList{u"张三"_s, u"小张"_s}));
    QTest::mouseClick(form->edit, Qt::LeftButton);
    EXPECT_EQ(book.screens.opened.back().second, (QVariantList{2, qint64(2)}));

    // With the box empty, the list shows the children in school again.
    form->search()->clear();
    QTest::mouseClick(form->edit, Qt::LeftButton);
    EXPECT_EQ(shownNames(), (QStringList{u"张三"_s, u"王五"_s}));
}

TEST(RosterOfAnOlderBook, FindsTheChildrenByInitialsMadeAgain) {
    test::Book book;
    {
        // This connection writes before the book is opened and goes out of scope with the block,
        // so book.open() meets the file as the older release left it.
        Connection old;
        ASSERT_TRUE(old.open(book.databasePath()).ok());
        // Initials as the older release made them, before it knew this release's readings.
        for (
            const QString& sql : {
                // Without this setting, opening the book makes the initials again; with it in
                // place the stored ones would be taken as up to date.
                u"DELETE FROM Setting WHERE SettingId='PinYinRule'"_s,
                u"INSERT INTO Child (ChildId, ChildName, ChildPinYin, ChildTypeId, ChildStatus) VALUES "
                u"(1, '王梓萱', 'WZZ', 1, '在校'), (2, '单雨桐', 'DYT', 1, '在校'), (3, '区嘉欣', 'QJX', 1, '在校')"_s,
            })
            ASSERT_TRUE(old.execute(sql).ok()) << sql.toStdString();
    }
    book.open();
    book.app().userId = 0;
    QWidget owner;
    ChildForm roster(book.app(), &owner);
    ASSERT_TRUE(roster.init());
    // In each name one stored letter has changed: WZZ becomes WZX, DYT becomes SYT, and the Q of
    // the third becomes O. Typing "oj" also shows that part of the initials is enough.
    const std::pair<QString, QString> found[] = {
        {u"wzx"_s, u"王梓萱"_s}, {u"SYT"_s, u"单雨桐"_s}, {u"oj"_s, u"区嘉欣"_s}};
    for (const auto& [typed, name] : found) {
        roster.search()->setText(typed);
        ASSERT_EQ(roster.grid()->shownCount(), 1) << typed.toStdString();
        EXPECT_EQ(roster.grid()->valueAt(0, 1), Value(name));
    }
    // The old initials find nobody, so they were replaced and not kept beside the new ones.
    roster.search()->setText(u"WZZ"_s);
    EXPECT_EQ(roster.grid()->shownCount(), 0);
}

namespace {

// Numbers the fields 0, 1, 2 in the order of the titles, so cell i of a row belongs to title i.
// Row lengths are not checked here; a caller gives one cell for each title.
ImportTable sheet(const QStringList& titles, const std::vector<QStringList>& rows) {
    ImportTable t;
    for (int i = 0; i < titles.size(); ++i) t.fields.push_back({titles[i], 254, i});
    t.rows = rows;
    return t;
}

}  // namespace

TEST_F(RosterTest, AnImportMatchesClassesAsStoredAndSkipsRowsWithoutAName) {
    const QString longName = u"一二三四五六七八九十甲"_s;  // 22 bytes, stored as 20
    // At two bytes a character the long class names take 22 and 24 bytes, and both are cut to the
    // same ten characters. They have to be compared as stored, or the second would make another
    // class. The padded name in the first row must match class 3.
    const auto input = sheet({u"姓名"_s, u"班级"_s, u"出生日期"_s, u"性别"_s},
                             {{u"甲"_s, u" 小班 "_s, u"2022/3/4"_s, u"X"_s},
                              {u"  "_s, u"小班"_s, QString(), QString()},
                              {u"乙"_s, longName, u"坏日子"_s, QString()},
                              {u"丙"_s, longName + u"乙"_s, QString(), QString()},
                              {u"丁"_s, QString(), QString(), QString()}});
    auto added = importChildren(book.app(), input, u"yyyy/M/d"_s);
    ASSERT_TRUE(added.ok()) << added.error().text.toStdString();
    // Five rows less the one whose name is only spaces.
    EXPECT_EQ(*added, 4);
    EXPECT_EQ(stored(u"SELECT count(*) FROM ChildType"_s), 4);  // one new class for both long names
    EXPECT_EQ(stored(u"SELECT ChildTypeId FROM Child WHERE ChildName='甲'"_s), 3);
    EXPECT_EQ(stored(u"SELECT count(DISTINCT ChildTypeId) FROM Child WHERE ChildName IN ('乙','丙')"_s), 1);
    // An empty class cell gives class 0 and creates no class.
    EXPECT_EQ(stored(u"SELECT ChildTypeId FROM Child WHERE ChildName='丁'"_s), 0);
    auto row = book.app().conn.query(
        u"SELECT ChildBirthday, ChildSex, ChildStatus, ChildPinYin, ChildJoinDate FROM Child WHERE ChildName='乙'"_s);
    // The expected day is a literal, so this holds only while the book takes its current day from
    // a fixed clock.
    EXPECT_EQ(row->rows[0][0], Value(u"2026-12-29 00:00:00"_s));  // unreadable: the day of the import
    // The sheet has no column for status or initials: the import supplies the status itself and
    // works out the initials from the name.
    EXPECT_EQ(row->rows[0][2], Value(u"在校"_s));
    EXPECT_EQ(row->rows[0][3], Value(u"Y"_s));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(row->rows[0][4]));  // no column, no date
    EXPECT_EQ(stored(u"SELECT count(*) FROM Child WHERE ChildName='甲' AND ChildSex='X' AND "
                     u"ChildBirthday='2022-03-04 00:00:00'"_s),
              1);
}

TEST_F(RosterTest, AFailedOrRefusedImportStoresNothing) {
    // A returned value is a refusal. A title with a space inside it does not count as the name
    // column.
    EXPECT_TRUE(checkImportColumns(sheet({u"姓 名"_s}, {{u"甲"_s}})).has_value());
    // The new class has to be stored for the child to refer to it, so failing that insert must
    // stop the child as well, in the database and in memory.
    book.sql(u"CREATE TRIGGER nope BEFORE INSERT ON ChildType BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    const auto input = sheet({u"姓名"_s, u"班级"_s}, {{u"甲"_s, u"新班"_s}});
    EXPECT_FALSE(importChildren(book.app(), input, u"yyyy/M/d"_s).ok());
    EXPECT_EQ(stored(u"SELECT count(*) FROM Child"_s), 5);
    EXPECT_EQ(book.app().child.count(), 5);
    EXPECT_EQ(book.app().childType.count(), 3);
}

TEST_F(RosterTest, TheTemplateAndAnExportImportBack) {
    // Puts the workbook reader where the book's path() points, which has to happen before the
    // first import.
    QFile::copy(QString::fromUtf8(TAMSEL_XLSREAD), book.app().path(u"tamsel-xlsread"_s));
    const QString templ = book.folder() + u"/模板.xls"_s;
    // An answer is queued for each dialog, so the same path is given once for saving the template
    // and again for opening it.
    book.files.answer(templ);
    book.messages.expect(u"导入模板下载成功"_s);
    emit form->templateLink()->clicked();
    EXPECT_EQ(book.files.proposed.back(), u"宝宝信息导入模板.xls"_s);
    book.files.answer(templ);
    book.messages.expect(u"数据导入成功"_s);
    QTest::mouseClick(form->importButton(), Qt::LeftButton);
    // The template carries four sample children: 5 + 4 = 9.
    EXPECT_EQ(stored(u"SELECT count(*) FROM Child"_s), 9);

    // The roster as exported reads back with the same values in the columns that the import takes.
    book.sql(u"DELETE FROM Child WHERE ChildId <= 5"_s);
    QTest::mouseClick(form->ref, Qt::LeftButton);
    ASSERT_EQ(form->grid()->shownCount(), 4);
    const QString out = book.folder() + u"/幼儿资料.xls"_s;
    book.files.answer(out);
    book.messages.expect(u"当前内容已保存为Excel格式文件"_s);
    QTest::mouseClick(form->excel, Qt::LeftButton);
    // Marks the rows already present, so that the query below can tell an original from the copy
    // that comes back.
    book.sql(u"UPDATE Child SET ChildMemo='旧'"_s);
    book.files.answer(out);
    book.messages.expect(u"数据导入成功"_s);
    QTest::mouseClick(form->importButton(), Qt::LeftButton);
    // Pairs each marked row with a later unmarked one that agrees in the listed columns. IS is
    // used where a column may be NULL, because NULL = NULL is not true in SQL and would drop the
    // pair.
    const QString same =
        u"SELECT count(*) FROM Child a JOIN Child b ON a.ChildId < b.ChildId AND a.ChildMemo='旧' AND "
        u"b.ChildMemo IS NOT '旧' AND a.ChildName=b.ChildName AND a.ChildSid IS b.ChildSid AND a.ChildSex IS "
        u"b.ChildSex AND a.ChildTypeId=b.ChildTypeId AND a.ChildBirthday IS b.ChildBirthday AND a.ChildKey "
        u"IS "
        u"b.ChildKey AND a.ChildJoinDate IS b.ChildJoinDate AND a.ChildAdd IS b.ChildAdd AND a.ChildEthnic "
        u"IS "
        u"b.ChildEthnic AND a.ChildSion IS b.ChildSion AND a.ChildAccountType IS b.ChildAccountType"_s;
    EXPECT_EQ(stored(same), 4);
}

// A workbook saved by a spreadsheet program whose names, memos and dates are formulas: the children come in
// whole, each cell with the value the program stored for it.
TEST_F(RosterTest, FormulaCellsImportWithTheirValues) {
    QFile::copy(QString::fromUtf8(TAMSEL_XLSREAD), book.app().path(u"tamsel-xlsread"_s));
    const QString workbooks = QString::fromUtf8(TAMSEL_XLS_WORKBOOKS);
    const qint64 before = stored(u"SELECT count(*) FROM Child"_s);
    book.files.answer(workbooks + u"/formulas-97.xls"_s);
    book.messages.expect(u"数据导入成功"_s);
    QTest::mouseClick(form->importButton(), Qt::LeftButton);
    EXPECT_TRUE(book.messages.allShown());
    ASSERT_EQ(stored(u"SELECT count(*) FROM Child"_s), before + 2);
    // Joins six columns into one text for a single comparison. The coalesce calls are needed
    // because a NULL in any part would make the whole concatenation NULL.
    const auto row = [this](const QString& name) {
        return book.text(
            u"SELECT coalesce(ChildSid, '') || '|' || coalesce(ChildMemo, '') || '|' || "
            u"coalesce(ChildSex, '') || '|' || coalesce(ChildHometown, '') || '|' || "
            u"coalesce(ChildBirthday, '') || '|' || coalesce(ChildPresent, '') "
            u"FROM Child WHERE ChildName='"_s +
            name + u"' ORDER BY ChildId DESC LIMIT 1"_s);  // the book has a 李四 of its own
    };
    // Logical values arrive as text: ChildPresent holds TRUE whole, while the sex column keeps two
    // letters, TR and FA.
    EXPECT_EQ(row(u"王小明"_s), u"S001|3|TR||2019-03-05 00:00:00|TRUE"_s);
    EXPECT_EQ(row(u"李四"_s), u"2.5||FA|"_s + QString(15, u'长') + u"|2018-07-01 00:00:00|5"_s);

    // A cell that cannot be read refuses the whole sheet, naming the cell; nothing is stored.
    book.files.answer(workbooks + u"/long-formula-text.xls"_s);
    book.messages.expect(u"第 3 行第 5 列（E3）的单元格无法读取"_s);
    QTest::mouseClick(form->importButton(), Qt::LeftButton);
    EXPECT_TRUE(book.messages.allShown());
    EXPECT_EQ(stored(u"SELECT count(*) FROM Child"_s), before + 2);
}

// The trial: a 163-row export with one 512-byte sector zeroed in the middle of its rows imported the 58
// children before the damage and said "数据导入成功". It is refused whole.
TEST_F(RosterTest, ADamagedWorkbookIsRefusedNotImportedInPart) {
    QFile::copy(QString::fromUtf8(TAMSEL_XLSREAD), book.app().path(u"tamsel-xlsread"_s));
    std::vector<XlsRow> rows;
    for (int i = 1; i <= 163; ++i)
        rows.push_back({u"幼儿%1号"_s.arg(i), QString::number(20260000 + i), u"幸福路%1号院"_s.arg(i)});
    const QString path = book.folder() + u"/幼儿资料.xls"_s;
    ASSERT_TRUE(writeXls(path, {u"姓名"_s, u"学号"_s, u"家庭住址"_s}, rows).ok());
    QFile file(path);
    // ReadWrite keeps the contents of the file; WriteOnly alone would truncate it.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The name is sought as GB18030 bytes because the workbook holds its text in that encoding.
    const qsizetype at = file.readAll().indexOf(QByteArray(QStringEncoder("GB18030").encode(u"幼儿59号"_s)));
    ASSERT_GT(at, 0);
    // Integer division rounds down to the start of the sector: an offset of 5000 gives 9 * 512 =
    // 4608.
    ASSERT_TRUE(file.seek(at / 512 * 512));
    ASSERT_EQ(file.write(QByteArray(512, '\0')), 512);
    // Closing flushes the zeros to disk before the import opens the file.
    file.close();

    const qint64 before = stored(u"SELECT count(*) FROM Child"_s);
    book.files.answer(path);
    book.messages.expect(u"无法读取文件“幼儿资料.xls”"_s);
    QTest::mouseClick(form->importButton(), Qt::LeftButton);
    EXPECT_TRUE(book.messages.allShown());
    EXPECT_EQ(stored(u"SELECT count(*) FROM Child"_s), before);
    EXPECT_EQ(book.app().child.count(), int(before));
}

TEST_F(RosterTest, TabGoesThroughTheScreenInTheOrderItIsLaidOut) {
    const QList<Link*> links = form->findChildren<Link*>();  // the heading over the import, then the template
    ASSERT_EQ(links.size(), 2);
    const std::vector<QWidget*> order{form->search(),
                                      form->onlyInSchool(),
                                      form->tree()->treelist(),
                                      form->grid(),
                                      links[0],
                                      links[1],
                                      form->add,
                                      form->edit,
                                      form->deleteButton,
                                      form->charges(),
                                      form->importButton(),
                                      form->excel,
                                      form->printer,
                                      form->ref,
                                      form->exit};
    // Checks each neighbouring pair, so a widget that is skipped or slips in between fails at that
    // place, and the message gives the index of the stop before it.
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_EQ(test::nextTabStop(order[i - 1]), order[i]) << "after stop " << i - 1;
}

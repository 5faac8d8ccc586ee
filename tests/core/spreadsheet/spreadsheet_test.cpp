/*
 * Checks the path from a worksheet to the rows an import works on. importTable turns the first row
 * into fields and the rest into rows of text, xlsToTxt gives the same kind of table from a
 * workbook file, and excelDate turns a cell's text into a date. The importTable tests build their
 * sheets in memory, while the xlsToTxt test writes a workbook to a temporary folder first.
 */
#include "core/spreadsheet.h"

#include "platform/xls/xls_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

XlsCell text(const QString& t) {
    return {XlsCellKind::Text, t};
}

// A sheet from rows of cells, as the reader gives it.
XlsSheetData sheetOf(std::vector<std::vector<XlsCell>> rows) {
    XlsSheetData sheet;
    // The column count is that of the widest row, since rows may be short or empty. It has to be
    // taken before the rows are moved away.
    for (const auto& row : rows) sheet.columnCount = std::max(sheet.columnCount, int(row.size()));
    sheet.rows = std::move(rows);
    return sheet;
}

QStringList namesOf(const ImportTable& table) {
    QStringList names;
    for (const auto& f : table.fields) names << f.name;
    return names;
}

}  // namespace

TEST(ImportTable, FieldNamesComeFromTheTitleRow) {
    const XlsCell empty;
    // Titles are trimmed, inner spaces and marks such as the comma become underscores, quotes are
    // dropped, and a repeated name gets _2, then _3. A title of nothing but quotes leaves no name,
    // so its field is called cF10 after its column, the tenth. The empty fifth column and the
    // blank eleventh get no field, which leaves nine.
    const ImportTable table = importTable(sheetOf({
        {text(u" 姓名 "_s), text(u"学号"_s), text(u"出生 日期"_s), text(u"姓名"_s), empty, text(u"a:b"_s),
         text(u"x,y'z\"w"_s), text(u"a-b*c/d;e:f"_s), text(u"姓名"_s), text(u"'\""_s), text(u"   "_s)},
        {text(u"张三"_s),
         {XlsCellKind::Number, u"7"_s},
         {XlsCellKind::Date, u"2010-05-03"_s},
         text(u"张三丰"_s),
         text(u"无题"_s),
         text(u"5"_s),
         text(u"6"_s),
         text(u"7"_s),
         text(u"8"_s),
         text(u"9"_s),
         text(u"也无题"_s)},
        {},
        {text(u"李四"_s)},
    }));
    EXPECT_EQ(namesOf(table), (QStringList{u"姓名"_s, u"学号"_s, u"出生_日期"_s, u"姓名_2"_s, u"a:b"_s,
                                           u"x_yzw"_s, u"a_b_c_d_e_f"_s, u"姓名_3"_s, u"cF10"_s}));
    EXPECT_EQ(table.fields[0].width, 245);
    EXPECT_EQ(table.fields[1].width, 254);

    // A value lands in its own column's field; the untitled columns' values are nowhere.
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0], (QStringList{u"张三"_s, u"7"_s, u"2010-05-03"_s, u"张三丰"_s, u"5"_s, u"6"_s,
                                          u"7"_s, u"8"_s, u"9"_s}));
    // An empty sheet row is kept as nine empty texts, so 李四 stays at row 2.
    EXPECT_EQ(table.rows[1], QStringList(9, QString()));
    EXPECT_EQ(table.value(2, u"姓名"_s), u"李四"_s);
    EXPECT_EQ(table.value(2, u"姓名_2"_s), QString());
    EXPECT_FALSE(table.hasField(u"出生日期"_s));
}

TEST(ImportTable, FirstColumnAlwaysHasAFieldAndANonTextTitleEndsTheTitles) {
    const XlsCell empty;
    const XlsCell number{XlsCellKind::Number, u"2024"_s};
    // An empty title in the first column still gives a field, cF1. The number in the third column
    // ends the titles, so 备注 in the fourth is not read.
    const ImportTable untitled =
        importTable(sheetOf({{empty, text(u"姓名"_s), number, text(u"备注"_s)},
                             {text(u"1"_s), text(u"张三"_s), text(u"x"_s), text(u"y"_s)}}));
    EXPECT_EQ(namesOf(untitled), (QStringList{u"cF1"_s, u"姓名"_s}));
    EXPECT_EQ(untitled.rows[0], (QStringList{u"1"_s, u"张三"_s}));

    const ImportTable numbered =
        importTable(sheetOf({{number, text(u"姓名"_s)}, {text(u"a"_s), text(u"b"_s)}}));
    EXPECT_EQ(namesOf(numbered), QStringList{u"cF1"_s});

    // Titles count up to the 150th column; values are cut to their field's width.
    std::vector<XlsCell> titles(151, text(u"列"_s));
    titles[149] = text(u"最后"_s);
    titles[150] = text(u"多余"_s);
    std::vector<XlsCell> values(151, text(QString(300, u'字')));
    const ImportTable wide = importTable(sheetOf({titles, values}));
    ASSERT_EQ(wide.fields.size(), 150u);
    EXPECT_EQ(wide.fields.back().name, u"最后"_s);
    EXPECT_EQ(wide.fields[2].name, u"列_3"_s);
    EXPECT_EQ(wide.rows[0][0].size(), 245);
    EXPECT_EQ(wide.rows[0][149].size(), 254);
}

TEST(ExcelDate, ReadsTheDatesOfCellTexts) {
    const QDate today(2025, 6, 15);
    const QString ymd = u"yyyy/M/d"_s;
    // A four digit year may stand first or last; with the year last, the month comes first unless
    // the given format says otherwise. A missing year is taken from today, so 5/3 falls in 2025.
    // With this today, year 25 gives 2025 and 26 gives 1926. A time after the date is ignored.
    // Mixed separators, four parts, impossible days and the year 2100 give no date, written here
    // as an empty QDate.
    const struct {
        QString text;
        QString format;
        QDate date;
    } cases[] = {
        {u"2010-5-3"_s, ymd, {2010, 5, 3}},
        {u"2010/05/03"_s, ymd, {2010, 5, 3}},
        {u"2010.5.3"_s, ymd, {2010, 5, 3}},
        {u"5-3-2010"_s, ymd, {2010, 5, 3}},
        {u"5/3"_s, ymd, {2025, 5, 3}},
        {u"2010-5-3 10:00"_s, ymd, {2010, 5, 3}},
        {u"2010-05-03 00:00:00"_s, ymd, {2010, 5, 3}},
        {u"2010/5/3 下午 3:20"_s, ymd, {2010, 5, 3}},
        {u"2010-5-31"_s, ymd, {2010, 5, 31}},
        {u" 2010 - 5 - 3 "_s, ymd, {2010, 5, 3}},
        {u"10-5-3"_s, ymd, {2010, 5, 3}},
        {u"25-5-3"_s, ymd, {2025, 5, 3}},
        {u"26-5-3"_s, ymd, {1926, 5, 3}},
        {u"00-5-3"_s, ymd, {2000, 5, 3}},
        {u"5-3-0000"_s, ymd, {2000, 5, 3}},
        {u"2010-05x-03"_s, ymd, {2010, 5, 3}},
        {u"2024-2-29"_s, ymd, {2024, 2, 29}},
        {u"5/3/2010"_s, u"d/M/yyyy"_s, {2010, 3, 5}},  // the system's own format comes first
        {u"2010-2-30"_s, ymd, {}},
        {u"2010-13-1"_s, ymd, {}},
        {u"13-5-2010"_s, ymd, {}},
        {u"abc"_s, ymd, {}},
        {u""_s, ymd, {}},
        {u"2010-5/3"_s, ymd, {}},
        {u"2010-5-3-1"_s, ymd, {}},
        {u"20100503"_s, ymd, {}},
        {u"2100-1-1"_s, ymd, {}},
        {u"5-0-2010"_s, ymd, {}},
        {u"5-32"_s, ymd, {}},
        {u"201-5-3"_s, ymd, {}},
        {u"2010年5月3日"_s, ymd, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(excelDate(c.text, today, c.format), c.date) << c.text.toStdString();
}

TEST(XlsToTxt, ReadsTheActiveSheetOfAWorkbookIntoAnImportTable) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"宝宝信息.xls"_s);
    const QJsonArray roster{
        QJsonArray{u"学号"_s, u"姓名"_s, u"出生 日期"_s, u"电话"_s},
        QJsonArray{u"001"_s, u"张三"_s, QJsonObject{{u"date"_s, u"2019-03-05"_s}}, 13800138000.0}};
    // Sheets count from 0, so active 1 is 名单, the sheet read when no name is given.
    test::makeXlwtWorkbook(
        path,
        QJsonObject{{u"active"_s, 1},
                    {u"sheets"_s, QJsonArray{QJsonObject{{u"name"_s, u"说明"_s},
                                                         {u"rows"_s, QJsonArray{QJsonArray{u"说明"_s}}}},
                                             QJsonObject{{u"name"_s, u"名单"_s}, {u"rows"_s, roster}}}}});

    const auto table = xlsToTxt(test::xlsReader(), path, QString());
    ASSERT_TRUE(table.ok()) << table.error().text.toStdString();
    EXPECT_EQ(namesOf(*table), (QStringList{u"学号"_s, u"姓名"_s, u"出生_日期"_s, u"电话"_s}));
    ASSERT_EQ(table->rows.size(), 1u);
    EXPECT_EQ(table->value(0, u"学号"_s), u"001"_s);
    // The phone number is a floating point cell, yet must arrive without decimals or an exponent.
    EXPECT_EQ(table->value(0, u"电话"_s), u"13800138000"_s);
    EXPECT_EQ(excelDate(table->value(0, u"出生_日期"_s), QDate(2025, 1, 1), u"yyyy/M/d"_s),
              QDate(2019, 3, 5));

    const auto named = xlsToTxt(test::xlsReader(), path, u"说明"_s);
    ASSERT_TRUE(named.ok());
    EXPECT_EQ(namesOf(*named), QStringList{u"说明"_s});
    // A sheet with just a title row is a valid table without rows, not an error.
    EXPECT_TRUE(named->rows.empty());

    EXPECT_FALSE(xlsToTxt(test::xlsReader(), QString(), QString()).ok());
    EXPECT_FALSE(xlsToTxt(test::xlsReader(), dir.filePath(u"无.xls"_s), QString()).ok());
}

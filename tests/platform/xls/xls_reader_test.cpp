/*
 * Tests reading a sheet of an .xls workbook through a separate reader program, whose path is
 * passed to readXlsSheet() on each call. The workbooks come from xlwt, from the project's own
 * writer and from stored samples, so the reader is not only tested against files made by its own
 * side. Later tests damage or encrypt a valid workbook, or put a shell script in the reader's
 * place, and expect an error with a useful message. A damaged file must never yield a sheet that
 * is quietly incomplete.
 */
#include "platform/xls/xls_reader.h"
#include "platform/xls/ole_container.h"
#include "platform/xls/xls_writer.h"

#include "xls_fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// The permissions in extra are added to those the file already has; the fake reader scripts need
// this to be executable. The file is closed first, since a program still open for writing cannot
// be started on Linux. A failed open ends only this helper, not the calling test, though the test
// is marked as failed.
void writeFile(const QString& path, const QByteArray& bytes, QFile::Permissions extra = {}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    if (extra) f.setPermissions(f.permissions() | extra);
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The active index counts from 0, so 1 makes the second sheet the active one. Its rows differ in
// length and one holds a null, which gives the reader cells that are missing in different ways.
QJsonObject twoSheetWorkbook() {
    const QJsonArray first{QJsonArray{u"姓名"_s}, QJsonArray{u"第一页"_s}};
    const QJsonArray second{
        QJsonArray{u"姓名"_s, u"身份证"_s, u"电话"_s, u"身高"_s, u"出生日期"_s, u"报名时间"_s},
        QJsonArray{u"张三"_s, u"110101199001011234"_s, 13800138000.0, 12.5,
                   QJsonObject{{u"date"_s, u"2010-05-03"_s}},
                   QJsonObject{{u"datetime"_s, u"2023-09-01 08:30:00"_s}}},
        QJsonArray{u"李四\t(双胞胎)\n"_s, QJsonValue::Null, 7}};
    return QJsonObject{{u"active"_s, 1},
                       {u"sheets"_s, QJsonArray{QJsonObject{{u"name"_s, u"第一页"_s}, {u"rows"_s, first}},
                                                QJsonObject{{u"name"_s, u"导入"_s}, {u"rows"_s, second}}}}};
}

}  // namespace

// Without a sheet name the active sheet is read, not the first one. The fixture makes the second
// sheet active so that the two cannot be confused.
TEST(XlsReader, ReadsTheActiveSheetOfAnXlwtWorkbookOrTheNamedOne) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"宝宝.xls"_s);
    test::makeXlwtWorkbook(path, twoSheetWorkbook());

    const auto active = readXlsSheet(test::xlsReader(), path);
    ASSERT_TRUE(active.ok()) << active.error().text.toStdString();
    EXPECT_EQ(active->name, u"导入"_s);
    EXPECT_EQ(active->rowCount(), 3);
    // The width is that of the longest row: the caption row has six cells, the last row only
    // three.
    EXPECT_EQ(active->columnCount, 6);
    // The phone number must come out in plain digits, without an exponent or a decimal part, and
    // the tab and line break inside a name must arrive unchanged. Cell (2,1) was null, (2,5) lies
    // past the end of its row and (9,9) outside the sheet altogether; all three read as empty
    // instead of failing.
    const struct {
        int row, column;
        XlsCellKind kind;
        QString text;
    } cells[] = {
        {0, 0, XlsCellKind::Text, u"姓名"_s},
        {1, 1, XlsCellKind::Text, u"110101199001011234"_s},
        {1, 2, XlsCellKind::Number, u"13800138000"_s},
        {1, 3, XlsCellKind::Number, u"12.5"_s},
        {1, 4, XlsCellKind::Date, u"2010-05-03"_s},
        {1, 5, XlsCellKind::DateTime, u"2023-09-01 08:30:00"_s},
        {2, 0, XlsCellKind::Text, u"李四\t(双胞胎)\n"_s},
        {2, 1, XlsCellKind::Empty, QString()},
        {2, 2, XlsCellKind::Number, u"7"_s},
        {2, 5, XlsCellKind::Empty, QString()},
        {9, 9, XlsCellKind::Empty, QString()},
    };
    for (const auto& c : cells) {
        EXPECT_EQ(active->cell(c.row, c.column).kind, c.kind) << c.row << "," << c.column;
        EXPECT_EQ(active->cell(c.row, c.column).text, c.text) << c.row << "," << c.column;
    }

    const auto named = readXlsSheet(test::xlsReader(), path, u"第一页"_s);
    ASSERT_TRUE(named.ok()) << named.error().text.toStdString();
    EXPECT_EQ(named->cell(1, 0).text, u"第一页"_s);

    // An unknown name is an error that quotes the name; the reader does not fall back to the
    // active sheet.
    const auto missing = readXlsSheet(test::xlsReader(), path, u"没有"_s);
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error().text.contains(u"“没有”"_s)) << missing.error().text.toStdString();
}

// Passes a workbook from the project's writer to its reader, so a change of format on one side
// shows up here. Raw money counts ten-thousandths: 17255000 / 10000 gives 1725.5. The date has no
// time of day and therefore comes back as Date, not DateTime.
TEST(XlsReader, ReadsBackAnExcel5Export) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"导出.xls"_s);
    ASSERT_TRUE(writeXls(path, {u"姓名"_s, u"身份证"_s, u"金额"_s, u"出生日期"_s},
                         {{u"欧阳娜娜"_s, u"110101199001011234"_s, Money::fromRaw(17255000),
                           DateTime::fromParts(2019, 3, 5)}})
                    .ok());
    const auto sheet = readXlsSheet(test::xlsReader(), path);
    ASSERT_TRUE(sheet.ok()) << sheet.error().text.toStdString();
    EXPECT_EQ(sheet->name, u"Sheet1"_s);
    EXPECT_EQ(sheet->cell(0, 3).text, u"出生日期"_s);
    EXPECT_EQ(sheet->cell(1, 0).text, u"欧阳娜娜"_s);
    EXPECT_EQ(sheet->cell(1, 1).kind, XlsCellKind::Text);
    EXPECT_EQ(sheet->cell(1, 1).text, u"110101199001011234"_s);
    EXPECT_EQ(sheet->cell(1, 2).text, u"1725.5"_s);
    EXPECT_EQ(sheet->cell(1, 3).kind, XlsCellKind::Date);
    EXPECT_EQ(sheet->cell(1, 3).text, u"2019-03-05"_s);
}

// Workbooks saved by a spreadsheet program (see workbooks/make.sh): each formula cell gives the result that
// the program stored with it.
TEST(XlsReader, FormulaCellsGiveTheirStoredResults) {
    struct Expected {
        int row, column;
        XlsCellKind kind;
        QString text;
    };
    // Holds the cells expected in both files. Cells (1,0), (2,0) and (2,4) are left out because
    // they are checked for formulas-97.xls alone, further down. An error value and an empty text
    // both count as empty, and a date format drops the half day from the text.
    const std::vector<Expected> both = {
        {1, 1, XlsCellKind::Text, u"S001"_s},        // ="S"&"001"
        {1, 2, XlsCellKind::Number, u"3"_s},         // =1+2
        {1, 3, XlsCellKind::Logical, u"TRUE"_s},     // =1>0
        {1, 4, XlsCellKind::Empty, QString()},       // =1/0, an error value
        {1, 5, XlsCellKind::Date, u"2019-03-05"_s},  // =DATE(2019,3,5) in a date format
        {1, 6, XlsCellKind::Logical, u"TRUE"_s},     // TRUE typed in, no formula
        {2, 1, XlsCellKind::Number, u"2.5"_s},       // =10/4
        {2, 2, XlsCellKind::Empty, QString()},       // =""
        {2, 3, XlsCellKind::Logical, u"FALSE"_s},    // =1<0
        {2, 5, XlsCellKind::Date, u"2018-07-01"_s},  // half a day past it, shown as a date
        {2, 6, XlsCellKind::Number, u"5"_s},         // =B3*2, a formula over a formula
    };
    // The trace adds the file name to a failure, which otherwise would give only the row and
    // column and not say which workbook was wrong.
    for (const QString& name : {u"formulas-97.xls"_s, u"formulas-5.xls"_s}) {
        SCOPED_TRACE(name.toStdString());
        const auto sheet =
            readXlsSheet(test::xlsReader(), QString::fromUtf8(TAMSEL_XLS_WORKBOOKS) + u'/' + name);
        ASSERT_TRUE(sheet.ok()) << sheet.error().text.toStdString();
        ASSERT_EQ(sheet->rowCount(), 3);
        for (const Expected& e : both) {
            EXPECT_EQ(sheet->cell(e.row, e.column).kind, e.kind) << e.row << "," << e.column;
            EXPECT_EQ(sheet->cell(e.row, e.column).text, e.text) << e.row << "," << e.column;
        }
    }
    const auto excel97 =
        readXlsSheet(test::xlsReader(), QString::fromUtf8(TAMSEL_XLS_WORKBOOKS) + u"/formulas-97.xls"_s);
    ASSERT_TRUE(excel97.ok());
    EXPECT_EQ(excel97->cell(1, 0).text, u"王小明"_s);  // ="王"&"小明"
    EXPECT_EQ(excel97->cell(2, 0).text, u"李四"_s);    // =CONCATENATE("李","四")
    // 300 characters are expected back in full, so a long formula result must not be cut.
    EXPECT_EQ(excel97->cell(2, 4).text, QString(300, u'长'));

    // A formula text that cannot be followed to its end refuses the sheet and names the cell.
    const auto refused = readXlsSheet(test::xlsReader(),
                                      QString::fromUtf8(TAMSEL_XLS_WORKBOOKS) + u"/long-formula-text.xls"_s);
    ASSERT_FALSE(refused.ok());
    // The message counts rows and columns from 1 and adds the spreadsheet's own name for the cell:
    // E3 is the cell that the code addresses as (2,4).
    EXPECT_TRUE(refused.error().text.contains(u"第 3 行第 5 列（E3）"_s))
        << refused.error().text.toStdString();
}

// Whatever is wrong with the file, the message has to tell the user to save it again as .xls, and
// the file itself must stay as it was.
TEST(XlsReader, ABadFileAsksToBeSavedAsXls) {
    QTemporaryDir dir;
    const QString good = dir.filePath(u"good.xls"_s);
    test::makeXlwtWorkbook(good, twoSheetWorkbook());
    const QByteArray valid = readAll(good);
    // Makes sure that there is enough file to damage: half of it still goes past the 512-byte
    // header, and scrambling has something to work on behind it.
    ASSERT_GT(valid.size(), 2048);

    QByteArray truncated = valid.left(valid.size() / 2);
    QByteArray scrambled = valid;
    // Starts after the first 512 bytes, so the header and its signature stay intact and the file
    // still looks like a compound document. The reader must notice damage further in. Every
    // seventh byte is overwritten; the first one, at 512, becomes 0xA5, as only the low byte of
    // the result is kept.
    for (qsizetype i = 512; i < scrambled.size(); i += 7) scrambled[i] = char(0xA5 ^ i);
    QByteArray xlsx;
    {
        // An .xlsx is a zip archive; what matters is that it is no compound document.
        const QString zip = dir.filePath(u"book.zip"_s);
        const QByteArray script =
            "import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1],'w')\n"
            "z.writestr('[Content_Types].xml','<Types/>')\n"
            "z.writestr('xl/workbook.xml','<workbook/>')\nz.close()\n";
        QProcess python;
        python.start(u"/usr/bin/python3"_s, {u"-c"_s, QString::fromUtf8(script), zip});
        ASSERT_TRUE(python.waitForFinished(30000));
        xlsx = readAll(zip);
        // Waiting for the process says nothing about its success; the zip signature proves that
        // the archive was really made before it serves as a test case.
        ASSERT_TRUE(xlsx.startsWith("PK"));
    }

    const struct {
        const char* what;
        QByteArray bytes;
    } files[] = {
        {"empty", QByteArray()},  {"renamed text", QByteArrayLiteral("姓名,学号\n张三,1\n")},
        {"xlsx", xlsx},           {"truncated", truncated},
        {"scrambled", scrambled},
    };
    for (const auto& f : files) {
        const QString path = dir.filePath(QString::fromLatin1(f.what) + u".xls"_s);
        writeFile(path, f.bytes);
        const auto r = readXlsSheet(test::xlsReader(), path);
        ASSERT_FALSE(r.ok()) << f.what;
        EXPECT_TRUE(r.error().text.contains(u".xls"_s)) << f.what << ": " << r.error().text.toStdString();
        EXPECT_TRUE(r.error().text.contains(u"另存为"_s)) << f.what;
        // Compares the bytes after the attempt, since reading must not change the user's file even
        // when it fails.
        EXPECT_EQ(readAll(path), f.bytes) << f.what << " left unchanged";
    }
}

// A roster export of 163 children with one 512-byte sector zeroed, each sector in turn: the reader gives
// every row as written, or refuses the file. It never gives the rows before the damage as the whole sheet.
TEST(XlsReader, AWorkbookWithAZeroedSectorIsReadWholeOrRefused) {
    QTemporaryDir dir;
    const QString good = dir.filePath(u"幼儿资料.xls"_s);
    const QStringList captions = {u"学号"_s, u"姓名"_s, u"性别"_s, u"出生日期"_s, u"班级"_s, u"家庭住址"_s};
    std::vector<XlsRow> rows;
    // The remainders keep every date valid, with months 1 to 12 and days 1 to 28. Row 163, for
    // example, gets number 20260163, 男, the date 2021-08-24 and class 大4班. Number, name and
    // address differ in each row, so a lost or repeated row cannot go unnoticed.
    for (int i = 1; i <= 163; ++i)
        rows.push_back({QString::number(20260000 + i), u"幼儿%1号"_s.arg(i), i % 2 ? u"男"_s : u"女"_s,
                        DateTime::fromParts(2021, 1 + i % 12, 1 + i % 28), u"大%1班"_s.arg(i % 4 + 1),
                        u"幸福路%1号院"_s.arg(i)});
    ASSERT_TRUE(writeXls(good, captions, rows).ok());
    const auto whole = readXlsSheet(test::xlsReader(), good);
    ASSERT_TRUE(whole.ok());
    // 163 children and the caption row.
    ASSERT_EQ(whole->rowCount(), 164);
    const QByteArray valid = readAll(good);
    // The loop below counts whole sectors; a remainder at the end would never be damaged.
    ASSERT_EQ(valid.size() % 512, 0);

    int refused = 0;
    for (qsizetype sector = 0; sector < valid.size() / 512; ++sector) {
        QByteArray damaged = valid;
        damaged.replace(sector * 512, 512, QByteArray(512, '\0'));
        // A sector that was all zeros already is unchanged by this, so the file would be the valid
        // one and prove nothing.
        if (damaged == valid) continue;
        const QString path = dir.filePath(u"sector%1.xls"_s.arg(sector));
        writeFile(path, damaged);
        const auto read = readXlsSheet(test::xlsReader(), path);
        if (!read.ok()) {
            // A refusal is a good outcome for any sector, provided the message is the expected
            // one.
            ++refused;
            EXPECT_TRUE(read.error().text.startsWith(u"无法读取文件"_s)) << read.error().text.toStdString();
            continue;
        }
        // A file that is read must match the undamaged one in full. The row count comes first,
        // because a sheet cut short at the damage would otherwise agree in all the rows it has.
        ASSERT_EQ(read->rowCount(), whole->rowCount()) << "sector " << sector;
        for (int r = 0; r < whole->rowCount(); ++r)
            for (int c = 0; c < int(captions.size()); ++c)
                ASSERT_EQ(read->cell(r, c).text, whole->cell(r, c).text)
                    << "sector " << sector << " row " << r;
    }
    // At least one sector must matter to the reader. If none were refused, the damage would not be
    // reaching the parts that are read.
    EXPECT_GT(refused, 0);
}

TEST(XlsReader, AnEncryptedWorkbookSaysSo) {
    QTemporaryDir dir;
    const QString plain = dir.filePath(u"plain.xls"_s);
    test::makeXlwtWorkbook(plain, twoSheetWorkbook());
    // Takes the workbook stream out of its container, because a record can be inserted only there;
    // a container with the longer stream is built afterwards.
    std::string stream, error, document;
    ASSERT_TRUE(ole::readStream(plain.toStdString(), {"Workbook"}, stream, error)) << error;
    // A FILEPASS record right after the BOF marks everything after it as encrypted.
    const size_t bofEnd = 4 + (uint8_t(stream[2]) | uint8_t(stream[3]) << 8);
    // The record has type 0x002F and length 0x0036, that is 54 bytes: 6 in the first string and 48
    // of filling. The explicit 10 is needed because the text contains zero bytes and would
    // otherwise end at the first one.
    stream.insert(bofEnd,
                  std::string("\x2F\x00\x36\x00\x01\x00\x01\x00\x01\x00", 10) + std::string(48, '\x11'));
    ASSERT_TRUE(ole::packStream("Workbook", stream, document, error)) << error;
    const QString path = dir.filePath(u"locked.xls"_s);
    writeFile(path, QByteArray::fromStdString(document));

    const auto r = readXlsSheet(test::xlsReader(), path);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error().text.contains(u"密码"_s)) << r.error().text.toStdString();
}

// Replaces the reader by scripts that misbehave. The workbook's contents do not matter, as neither
// script opens it.
TEST(XlsReader, AReaderThatHangsOrCrashesIsStoppedAndReported) {
    QTemporaryDir dir;
    const QString workbook = dir.filePath(u"book.xls"_s);
    writeFile(workbook, "anything");
    const QString hangs = dir.filePath(u"hangs"_s);
    // With exec the shell becomes the sleep itself, so stopping the process leaves no child
    // running for the rest of the 30 seconds.
    writeFile(hangs, "#!/bin/sh\nexec sleep 30\n", QFile::ExeOwner);
    const QString crashes = dir.filePath(u"crashes"_s);
    // Prints a line of output before it dies from the signal, so output that begins normally must
    // not be taken for a result when the program crashed.
    writeFile(crashes, "#!/bin/sh\necho 'tamsel-xlsread 1'\nkill -SEGV $$\n", QFile::ExeOwner);

    QElapsedTimer clock;
    clock.start();
    const auto stopped = readXlsSheet(hangs, workbook, {}, 500);
    // Far below the 30 seconds the script would sleep, and well above the limit of 500 passed in,
    // so a slow machine does not fail the test.
    EXPECT_LT(clock.elapsed(), 5000);
    ASSERT_FALSE(stopped.ok());
    EXPECT_TRUE(stopped.error().text.contains(u".xls"_s));

    const auto crashed = readXlsSheet(crashes, workbook);
    ASSERT_FALSE(crashed.ok());
    EXPECT_TRUE(crashed.error().text.contains(u".xls"_s));

    // Here the message names the reader program: saving the workbook again would not help when the
    // program cannot be started.
    const auto absent = readXlsSheet(dir.filePath(u"no-such-reader"_s), workbook);
    ASSERT_FALSE(absent.ok());
    EXPECT_TRUE(absent.error().text.contains(u"tamsel-xlsread"_s));
}

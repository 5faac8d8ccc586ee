/*
 * Tests the writer of .xls files from two sides: what the workbook contains, as judged by xlrd and
 * not by the project's own reader, and what happens to a file already at the target path. The
 * content tests write typed rows and compare them with the type and value xlrd reports for each
 * cell. The others make the write fail through a folder in the way, missing permissions or a file
 * size limit, and check that the old file is untouched and nothing is left beside it. Two of these
 * run the write in a child process, because they change rights or limits that must not affect the
 * remaining tests.
 */
#include "platform/xls/xls_writer.h"
#include "platform/whole_file.h"

#include "xls_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// Returns the pair of type and value for a cell. An index outside the dump gives an empty array,
// so a missing cell shows up as a failed comparison, not as a crash.
QJsonArray cellAt(const QJsonObject& book, int sheet, int row, int column) {
    return book[u"sheets"_s][sheet][u"rows"_s][row][column].toArray();
}

// Builds the pair for a date cell in the dump's form: type 3 and six numbers down to the second,
// where a plain date has zeros for the time.
QJsonArray dateCell(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return QJsonArray{3, QJsonArray{y, m, d, h, mi, s}};
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(XlsWriter, WritesAnExcel5WorkbookThatXlrdReads) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"幼儿资料.xls"_s);
    const QStringList captions{u"姓名"_s,     u"身份证"_s,   u"电话"_s, u"预缴款"_s,
                               u"出生日期"_s, u"入园时间"_s, u"在校"_s, u"备注"_s};
    // The second row collects the awkward values: a null text, no value at all, a null date, a
    // negative amount, a date before 1900 and a character that needs two UTF-16 units. Raw money
    // counts ten-thousandths, so -100 is -0.01.
    const std::vector<XlsRow> rows{
        {u"张三"_s, u"110101199001011234"_s, qint64(13800138000), Money::fromRaw(17255000),
         DateTime::fromParts(2019, 3, 5), DateTime::fromParts(2023, 9, 1, 8, 30, 15), true, u"=1+1"_s},
        {u"欧阳娜娜"_s, QString(), std::monostate(), Money::fromRaw(-100), DateTime(),
         DateTime::fromParts(1899, 12, 31), false, u"𠀀x"_s},
    };
    ASSERT_TRUE(writeXls(path, captions, rows).ok());

    const QJsonObject book = test::xlrdDump(path);
    // xlrd gives 50 for the Excel 5 format. That format stores text in a code page, here 936 for
    // simplified Chinese, so characters outside it cannot be kept.
    EXPECT_EQ(book[u"biff"_s].toInt(), 50);
    EXPECT_EQ(book[u"codepage"_s].toInt(), 936);
    ASSERT_EQ(book[u"sheets"_s].toArray().size(), 1);
    EXPECT_EQ(book[u"sheets"_s][0][u"name"_s].toString(), u"Sheet1"_s);
    ASSERT_EQ(book[u"sheets"_s][0][u"rows"_s].toArray().size(), 3);
    for (int c = 0; c < captions.size(); ++c) EXPECT_EQ(cellAt(book, 0, 0, c), (QJsonArray{1, captions[c]}));

    // Three kinds of missing value in the second row, the null text, the empty variant and the
    // null date, all become empty cells. The character outside the code page becomes a single
    // question mark, not one for each of its two units.
    const struct {
        int row, column;
        QJsonArray cell;
    } expected[] = {
        {1, 0, {1, u"张三"_s}},
        {1, 1, {1, u"110101199001011234"_s}},  // an ID number keeps its digits as text
        {1, 2, {2, 13800138000.0}},
        {1, 3, {2, 1725.5}},
        {1, 4, dateCell(2019, 3, 5)},
        {1, 5, dateCell(2023, 9, 1, 8, 30, 15)},
        {1, 6, {4, 1}},
        {1, 7, {1, u"=1+1"_s}},  // no formula
        {2, 0, {1, u"欧阳娜娜"_s}},
        {2, 1, {0, u""_s}},
        {2, 2, {0, u""_s}},
        {2, 3, {2, -0.01}},
        {2, 4, {0, u""_s}},
        {2, 5, {1, u"1899-12-31"_s}},  // before the format's exact dates: kept as text
        {2, 6, {4, 0}},
        {2, 7, {1, u"?x"_s}},  // outside code page 936
    };
    for (const auto& e : expected)
        EXPECT_EQ(cellAt(book, 0, e.row, e.column), e.cell) << e.row << "," << e.column;
}

TEST(XlsWriter, RowsBeyondASheetGoOnInFurtherSheetsUnderTheSameCaptions) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"收费明细.xls"_s);
    std::vector<XlsSheet> sheets(2);
    sheets[0].name = u"名单"_s;
    sheets[0].captions = QStringList{u"序号"_s, u"姓名"_s};
    // A sheet has 16,384 rows including its captions, which leaves 16,383 for data. With 16,385
    // rows in total, two go on to a second sheet.
    const int total = kXlsRowsPerSheet + 2;
    for (int i = 1; i <= total; ++i) sheets[0].rows.push_back({qint64(i), u"第%1行"_s.arg(i)});
    // A colon is not allowed in a sheet name; it is expected back as an underscore.
    sheets[1].name = u"费用:明细"_s;
    sheets[1].captions = QStringList{u"金额"_s};
    sheets[1].rows.push_back({Money::fromInt(3)});
    ASSERT_TRUE(writeXlsWorkbook(path, sheets).ok());

    const QJsonObject book = test::xlrdDump(path);
    EXPECT_EQ(book[u"biff"_s].toInt(), 50);
    const QJsonArray out = book[u"sheets"_s].toArray();
    // Two sheets go in and three come out, as the continuation stands directly after the sheet it
    // belongs to and pushes the next one back.
    ASSERT_EQ(out.size(), 3);
    EXPECT_EQ(out[0][u"name"_s].toString(), u"名单"_s);
    EXPECT_EQ(out[1][u"name"_s].toString(), u"名单 (2)"_s);
    EXPECT_EQ(out[2][u"name"_s].toString(), u"费用_明细"_s);
    EXPECT_EQ(out[0][u"rows"_s].toArray().size(), 16384);
    // The captions again, then rows 16384 and 16385.
    EXPECT_EQ(out[1][u"rows"_s].toArray().size(), 3);
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(cellAt(book, s, 0, 0), (QJsonArray{1, u"序号"_s}));
        EXPECT_EQ(cellAt(book, s, 0, 1), (QJsonArray{1, u"姓名"_s}));
    }
    // Checks both sides of the break: the last row of the first sheet holds 16383 and the first
    // data row of the next 16384, so no row is lost or written twice.
    EXPECT_EQ(cellAt(book, 0, 16383, 0), (QJsonArray{2, 16383.0}));
    EXPECT_EQ(cellAt(book, 1, 1, 0), (QJsonArray{2, 16384.0}));
    EXPECT_EQ(cellAt(book, 1, 2, 1), (QJsonArray{1, u"第16385行"_s}));
    EXPECT_EQ(cellAt(book, 2, 1, 0), (QJsonArray{2, 3.0}));
}

TEST(XlsWriter, ReplacesAFileOnlyWithACompleteNewOne) {
    QTemporaryDir dir;
    const QStringList captions{u"姓名"_s};
    const std::vector<XlsRow> rows{{u"张三"_s}};

    const QString path = dir.filePath(u"old.xls"_s);
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    ASSERT_TRUE(writeXls(path, captions, rows).ok());
    EXPECT_EQ(cellAt(test::xlrdDump(path), 0, 1, 0), (QJsonArray{1, u"张三"_s}));

    // A target that cannot be replaced: the refusal, and what stood there stays.
    const QString folder = dir.filePath(u"是文件夹.xls"_s);
    // The folder has something in it, so it cannot simply be replaced by a file, and the inner
    // folder shows afterwards whether it was left alone.
    ASSERT_TRUE(QDir().mkpath(folder + u"/inside"_s));
    const auto refused = writeXls(folder, captions, rows);
    ASSERT_FALSE(refused.ok());
    // This kind of error tells a caller that the target itself is the obstacle, as opposed to a
    // full disk.
    EXPECT_TRUE(targetInTheWay(refused.error())) << refused.error().text.toStdString();
    EXPECT_TRUE(QFileInfo(folder + u"/inside"_s).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"old.xls"_s}) << "no half-written file";
}

// The write runs in a child process that gives up root if it has it, since root ignores the
// permissions under test. Its exit code carries the result: 0 for the expected refusal, 1 for any
// other outcome, 2 if the change of user failed.
TEST(XlsWriter, AFileInAFolderThatCannotBeWrittenStaysAsItWas) {
    QTemporaryDir dir;
    // The office user reaches the folder and sees the file in it.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                      QFile::ExeOther));
    const QString folder = dir.filePath(u"locked"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + u"/名单.xls"_s;
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    // Taken away only after the old file has been written. Without write permission on the folder,
    // no new file can be created beside the old one or renamed over it.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther | QFile::ReadGroup));
    // An office user has no rights beyond the permissions, so the write runs as one.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0) std::_Exit(2);
            const auto r = writeXls(path, {u"姓名"_s}, {{u"张三"_s}});
            std::_Exit(!r.ok() && targetInTheWay(r.error()) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readAll(path), QByteArray("old contents"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{u"名单.xls"_s});
    // Gives the owner write permission back, without which the temporary directory could not
    // delete the file inside when it is cleaned up.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A limit on file size stands in for the full disk. Going past it normally ends the process with
// SIGXFSZ; with the signal ignored, the write returns an error that the writer has to handle. Both
// settings are made in the child process only.
TEST(XlsWriter, AWriteThatBreaksOffLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"名单.xls"_s);
    const QByteArray old(1000, 'o');
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    std::vector<XlsRow> rows;
    // Each name takes at least five bytes in the code page, so the names alone need 10,000 bytes
    // and exceed the limit of 8,192.
    for (int i = 0; i < 2000; ++i) rows.push_back({u"张三%1"_s.arg(i), qint64(i)});
    // The disk fills up after 8 KB: the new workbook is far larger.
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            limit.rlim_cur = limit.rlim_max = 8192;
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(2);
            const auto r = writeXls(path, {u"姓名"_s, u"序号"_s}, rows);
            // The disk's fault, not the older file's.
            std::_Exit(!r.ok() && !targetInTheWay(r.error()) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readAll(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"名单.xls"_s});
}

TEST(XlsWriter, RefusesMoreColumnsThanASheetHas) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"wide.xls"_s);
    QStringList captions;
    // One column more than the 256 a sheet can have. The message must name that limit, and the
    // refusal must come without leaving a file, even though there was none before.
    for (int i = 0; i < 257; ++i) captions << u"列%1"_s.arg(i);
    const auto r = writeXls(path, captions, {});
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error().text.contains(u"256"_s));
    EXPECT_FALSE(QFile::exists(path));
}

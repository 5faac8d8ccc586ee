// Damaged workbooks, archives and templates end in a message or a result, never in a crash of the program or
// a hang.

#include "core/backup.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_render.h"
#include "platform/xls/xls_reader.h"
#include "platform/xls/xls_writer.h"
#include "support/fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <random>

using namespace Qt::StringLiterals;

namespace tamsel::test {
namespace {

// ASSERT macros need a function that returns void, so a file that won't open is reported by EXPECT
// and the caller goes on with empty bytes.
QByteArray readAll(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// The tests write the same name again each round; without Truncate a shorter file would keep the
// tail of the last one. The file is flushed and closed as `f` goes out of scope, before anything
// else opens it. A failed ASSERT here leaves this function, not the calling test.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A few bytes changed, a piece cut out or repeated, or the end cut off.
QByteArray mutate(QByteArray bytes, std::mt19937& random) {
    // Gives an index from 0 to size - 1. An empty array counts as size 1, which avoids a remainder
    // by zero and gives index 0.
    const auto at = [&] { return qsizetype(random() % quint32(std::max<qsizetype>(bytes.size(), 1))); };
    switch (random() % 4) {
        case 0:
            for (int i = int(random() % 8) + 1; i > 0 && !bytes.isEmpty(); --i) bytes[at()] = char(random());
            break;
        case 1: {
            const qsizetype from = at();
            // Cuts 0 to 511 bytes; QByteArray clips a piece that would run past the end, so the
            // length needs no check here.
            bytes.remove(from, qsizetype(random() % 512));
            break;
        }
        case 2: {
            const qsizetype from = at();
            bytes.insert(at(), bytes.mid(from, qsizetype(random() % 512)));
            break;
        }
        default:
            // The index is below the size, so a file that isn't empty loses at least its last byte
            // and may lose everything.
            bytes.truncate(at());
    }
    return bytes;
}

TEST(Mutated, WorkbooksGiveRowsOrAMessage) {
    Book book;
    const QString good = book.folder() + u"/名单.xls"_s;
    std::vector<XlsRow> rows;
    rows.reserve(60);
    // Text, a number too large for 32 bits and a date give the file three kinds of cell to damage.
    // `1 + i % 28` keeps the day between 1 and 28, valid in every month.
    for (int i = 0; i < 60; ++i)
        rows.push_back({Value(u"宝宝%1"_s.arg(i)), Value(qint64(13800138000 + i)),
                        Value(DateTime::fromParts(2020, 1, 1 + i % 28))});
    ASSERT_TRUE(writeXls(good, {u"姓名"_s, u"电话"_s, u"生日"_s}, rows).ok());
    const QByteArray original = readAll(good);
    // The seed is fixed, so a round number in a failure message leads back to the same damage on
    // the next run.
    std::mt19937 random(7);
    const QString damaged = book.folder() + u"/坏.xls"_s;
    int read = 0;
    for (int round = 0; round < 150; ++round) {
        writeAll(damaged, mutate(original, random));
        // The reader ends by itself, with its answer, its refusal, or dead: the cell library it runs misreads
        // some damaged files, which is why it has a process of its own.
        QProcess reader;
        reader.start(QStringLiteral(TAMSEL_XLSREAD), {damaged});
        ASSERT_TRUE(reader.waitForFinished(10000)) << "the reader hangs on round " << round;
        // Exit codes 0 and 1 are orderly ends; a crash or a higher code counts as a death. This
        // first run learns how the reader ends, so that the call below, on the same file, can be
        // held to it.
        const bool died = reader.exitStatus() == QProcess::CrashExit || reader.exitCode() > 1;
        auto sheet = readXlsSheet(QStringLiteral(TAMSEL_XLSREAD), damaged, {}, 10000);
        if (sheet) {
            EXPECT_FALSE(died) << "rows from a reader that died, round " << round;
            ++read;
        } else {
            EXPECT_FALSE(sheet.error().text.isEmpty());
        }
    }
    EXPECT_GT(read, 0) << "no damage was harmless: the mutations are too crude to mean anything";
}

TEST(Mutated, ArchivesRestoreWholeOrLeaveTheBook) {
    Book book;
    book.open();
    const QString good = book.folder() + u"/good.zip"_s;
    ASSERT_TRUE(backupData(book.app().conn, good).ok());
    const QByteArray original = readAll(good);
    // A failed query gives -1, which no table can count, so it cannot pass for an unchanged book.
    auto count = [&] {
        auto r = book.app().conn.query(u"SELECT count(*) FROM ChargeItem"_s);
        return r ? std::get<qint64>(r->rows[0][0]) : -1;
    };
    const qint64 items = count();
    std::mt19937 random(11);
    const QString damaged = book.folder() + u"/damaged.zip"_s;
    for (int round = 0; round < 80; ++round) {
        writeAll(damaged, mutate(original, random));
        // After a restore the book is opened again before it is queried. After a refusal the
        // connection is used as it stands, so a refused restore has to leave it working.
        if (restoreData(book.app().conn, damaged).ok()) {
            ASSERT_TRUE(book.app().conn.open(book.databasePath()).ok());
        }
        auto check = book.app().conn.query(u"PRAGMA integrity_check"_s);
        ASSERT_TRUE(check.ok()) << "round " << round;
        EXPECT_EQ(std::get<QString>(check->rows[0][0]), u"ok"_s) << "round " << round;
        // The archive was made from this very book, so the count is the same whether the restore
        // went through or was refused.
        EXPECT_EQ(count(), items) << "round " << round;
    }
}

// A value of the template replaced by one that makes no sense there.
void damage(QJsonValueRef value, std::mt19937& random) {
    static const QJsonValue odd[] = {0,      -1,           -100000, 1e9,          1e300,        u""_s,
                                     u"x"_s, QJsonValue(), true,    QJsonArray(), QJsonObject()};
    value = odd[random() % std::size(odd)];
}

// Damages the node numbered `target` in document order; counts the nodes on the way.
void walk(QJsonValueRef value, int target, int& seen, std::mt19937& random) {
    // Nodes are numbered parent first: in {"a":{"b":1},"c":2} a is 0, b is 1 and c is 2. A target
    // of -1 matches nothing, which turns the walk into a plain count. Past the target `seen` is
    // already higher, so one walk damages at most one node.
    if (seen++ == target) {
        damage(value, random);
        return;
    }
    if (value.isObject()) {
        // toObject gives a copy. Each level must be written back into its parent after the loop,
        // or damage deeper down would be lost; arrays below work the same way.
        QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) walk(it.value(), target, seen, random);
        value = o;
    } else if (value.isArray()) {
        QJsonArray a = value.toArray();
        for (QJsonValueRef item : a) walk(item, target, seen, random);
        value = a;
    }
}

TEST(Mutated, TemplatesLoadAndPrintOrAreRefused) {
    std::mt19937 random(13);
    auto lines =
        std::make_shared<ReportTable>(QStringList{u"收费项目"_s, u"单位"_s, u"数量"_s, u"单价"_s, u"金额"_s});
    for (int i = 0; i < 30; ++i)
        lines->append(
            {Value(u"保育费"_s), Value(u"月"_s), Value(qint64(1)), Value(qint64(600)), Value(qint64(600))});
    int printed = 0;
    for (const QString& name : {u"charge"_s, u"charge2"_s, u"charge3"_s, u"charge4"_s}) {
        const QByteArray original =
            readAll(QStringLiteral(TAMSEL_ASSETS_DIR) + u"/templates/"_s + name + u".json"_s);
        for (int round = 0; round < 60; ++round) {
            QByteArray bytes;
            // Every third round damages raw bytes, which mostly tests the JSON parser. The others
            // damage values and stay valid JSON, so they reach the template loader and the layout.
            if (round % 3 == 0) {
                bytes = mutate(original, random);
            } else {
                QJsonObject root = QJsonDocument::fromJson(original).object();
                int nodes = 0;
                for (auto it = root.begin(); it != root.end(); ++it) walk(it.value(), -1, nodes, random);
                for (int hits = int(random() % 2) + 1; hits > 0; --hits) {
                    int seen = 0;
                    // `nodes` was counted before the first hit. If that hit replaced an object or
                    // array, fewer nodes remain, and a second target beyond them changes nothing.
                    const int target = int(random() % quint32(nodes));
                    for (auto it = root.begin(); it != root.end(); ++it)
                        walk(it.value(), target, seen, random);
                }
                bytes = QJsonDocument(root).toJson();
            }
            QElapsedTimer clock;
            clock.start();
            auto report = templateFromJson(bytes, name);
            if (!report) {
                EXPECT_FALSE(report.error().text.isEmpty());
                continue;
            }
            ReportData data;
            data.variables.insert(u"姓名"_s, Value(u"王梓涵"_s));
            data.rows = lines;
            auto doc = layoutReport(*report, data);
            if (doc) {
                // A damaged size can spread the rows over very many pages; drawing three at most
                // keeps the round within its time limit.
                for (int page = 0; page < std::min(doc->pageCount(), 3); ++page)
                    EXPECT_FALSE(renderReportPage(*doc, page, 30).isNull());
                ++printed;
            }
            EXPECT_LT(clock.elapsed(), 5000) << name.toStdString() << " round " << round;
        }
    }
    EXPECT_GT(printed, 10) << "hardly any damage was printable: the mutations test only the loader";
}

}  // namespace
}  // namespace tamsel::test

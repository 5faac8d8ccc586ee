// A book whose pages do not check out is told at the start, opens so that the office can reach its restore,
// and takes no write of any kind: no save, no setting, no id, no backup that would rotate sound ones away.

#include "core/backup.h"
#include "core/book_check.h"
#include "core/procedures.h"
#include "core/transaction.h"
#include "support/fixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

QByteArray hashOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

void exec(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// Receipts with their lines, enough that each table spans pages of its own; no free pages are left.
void fillBook(const QString& path) {
    exec(path,
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
         "INSERT INTO Trans (TransId, ChildId, TransCode, TransSum, TransArrears, TransPrepaid) "
         "SELECT i, 1, printf('SF20261229%03d', i), 1000000, 0, 0 FROM n;"
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) "
         "INSERT INTO ChargeList (ListId, TransId, ChargeId, ListUnit, ListPrice, ListCount, ListTotal, "
         "ListMemo) "
         "SELECT i, (i + 2) / 3, 1, 'month', 1000000, 10000, 1000000, 'line ' || i FROM n;"
         "VACUUM;");
}

// The receipts' table read from another table's pages, as a bad copy leaves the schema.
void pointTransElsewhere(const QString& path) {
    exec(path,
         "PRAGMA writable_schema=ON;"
         "UPDATE sqlite_master SET rootpage=(SELECT rootpage FROM sqlite_master WHERE name='ChargeList') "
         "WHERE name='Trans';");
}

// The last root page: after it lie the pages that hold the rows of the receipts and their lines.
qint64 lastRootPage(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    qint64 last = 0;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT max(rootpage) FROM sqlite_master", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        last = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return last;
}

// Two pages of the receipts' rows exchanged, as a failing disk or a careless copy leaves them; the pair is
// drawn from a seeded generator (pages count from 1).
void swapTwoPages(const QString& path) {
    const qint64 firstRowPage = lastRootPage(path) + 1;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray header = file.read(100);
    const qint64 pageSize = (qint64(quint8(header[16])) << 8) | quint8(header[17]);
    const qint64 pages = file.size() / pageSize;
    ASSERT_GT(pages, firstRowPage + 10);
    std::mt19937 draw(17);
    std::uniform_int_distribution<qint64> page(firstRowPage, pages);
    auto read = [&](qint64 p) {
        file.seek((p - 1) * pageSize);
        return file.read(pageSize);
    };
    const qint64 a = page(draw);
    qint64 b = page(draw);
    while (b == a) b = page(draw);
    const QByteArray first = read(a);
    const QByteArray second = read(b);
    file.seek((a - 1) * pageSize);
    file.write(second);
    file.seek((b - 1) * pageSize);
    file.write(first);
}

// Runs statements in the sqlite3 shell, a program not ours; gives what it printed.
QString shell(const QString& path, const QString& sql) {
    QProcess sqlite;
    sqlite.start(u"sqlite3"_s, {path, sql});
    EXPECT_TRUE(sqlite.waitForFinished(30000));
    EXPECT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();
    return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
}

// Receipt lines added while their index took no rows, as a tool that edits the schema leaves them: every
// page is in order, and the index lacks the lines of the last receipts.
void dropIndexEntries(const QString& path) {
    shell(path,
          u"PRAGMA writable_schema=ON;"
          u"UPDATE sqlite_master SET sql = sql || ' WHERE 0' WHERE name = 'ChargeList_TransId';"_s);
    shell(path,
          u"WITH RECURSIVE n(i) AS (SELECT 1201 UNION ALL SELECT i + 1 FROM n WHERE i < 1230) "
          u"INSERT INTO ChargeList (ListId, TransId, ChargeId, ListUnit, ListPrice, ListCount, ListTotal) "
          u"SELECT i, 400, 1, 'month', 1000000, 10000, 1000000 FROM n;"_s);
    shell(
        path,
        u"PRAGMA writable_schema=ON;"
        u"UPDATE sqlite_master SET sql = substr(sql, 1, length(sql) - 8) WHERE name = 'ChargeList_TransId';"_s);
    EXPECT_EQ(shell(path, u"PRAGMA quick_check"_s), u"ok"_s) << "a page check sees nothing wrong";
    EXPECT_NE(shell(path, u"SELECT count(*) FROM ChargeList WHERE TransId = 400"_s),
              shell(path, u"SELECT count(*) FROM ChargeList NOT INDEXED WHERE TransId = 400"_s));
}

}  // namespace

TEST(Damage, ADamagedBookIsToldOnceOpensAndTakesNoWrite) {
    const struct {
        const char* name;
        void (*damage)(const QString&);
        const char* found;  // what the message names
    } cases[] = {{"the root page of Trans pointed elsewhere", pointTransElsewhere, ""},
                 {"a pair of pages swapped", swapTwoPages, ""},
                 {"index entries missing", dropIndexEntries, "ChargeList_TransId"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::Book book;
        const QString path = book.databasePath();
        fillBook(path);
        const QString sound = book.folder() + u"/sound.zip"_s;
        {
            Connection before;
            ASSERT_TRUE(before.open(path).ok());
            ASSERT_TRUE(backupData(before, sound).ok());
        }
        c.damage(path);
        const QByteArray damaged = hashOf(path);
        AppContext& app = book.app();
        test::RecordedMessages messages;
        app.messages = &messages;
        ASSERT_TRUE(app.conn.open(path).ok());
        ASSERT_TRUE(app.local.open(book.folder()).ok());
        {
            BookCheck check(app.conn);
            EXPECT_TRUE(openData(app, &check));
            EXPECT_TRUE(tellDamage(app, check));  // the start asks again before the window: no second message
            ASSERT_FALSE(messages.shown.empty());
            EXPECT_EQ(messages.shown.front().title, u"数据文件损坏"_s);
            EXPECT_TRUE(messages.shown.front().text.contains(u"数据文件 Data.sdb 已损坏"_s));
            EXPECT_TRUE(messages.shown.front().text.contains(u"“数据备份与恢复”"_s));
            EXPECT_TRUE(messages.shown.front().text.contains(QString::fromUtf8(c.found)))
                << messages.shown.front().text.toStdString();
            EXPECT_EQ(std::count_if(messages.shown.begin(), messages.shown.end(),
                                    [](const auto& m) { return m.title == u"数据文件损坏"_s; }),
                      1);

            // Nothing is written: no save, no setting, no id, no backup.
            const QString refused = u"数据文件已损坏，本次运行不能保存"_s;
            auto setting = app.store.writeValue(u"UnitName"_s, u"阳光幼儿园"_s);
            ASSERT_FALSE(setting.ok());
            EXPECT_TRUE(setting.error().text.contains(refused));
            EXPECT_FALSE(app.store.getNextId(u"child"_s).ok());
            Handle handler;
            handler.id = 77;
            handler.handleName = u"周老师"_s;
            {
                Transaction save(app.conn, app.handle);
                ASSERT_TRUE(app.handle.append(handler).ok());
                auto saved = save.commit();
                ASSERT_FALSE(saved.ok());
                EXPECT_TRUE(saved.error().text.contains(refused));
            }
            EXPECT_FALSE(app.handle.contains(77));
            const QString archive = book.folder() + u"/20261229093000.zip"_s;
            EXPECT_FALSE(backupData(app.conn, archive).ok());
            EXPECT_FALSE(QFile::exists(archive));
            // A setting that a start reads and the book lacks comes as its default.
            auto missing = app.store.readValue(u"NoSuchSetting"_s, u"默认"_s);
            ASSERT_TRUE(missing.ok());
            EXPECT_EQ(*missing, u"默认"_s);
        }
        // For the rest of the run, after the check itself has gone.
        EXPECT_FALSE(app.conn.execute(u"DELETE FROM Handle"_s).ok());
        EXPECT_EQ(hashOf(path), damaged);

        // What the message leads to: the restore of the newest backup, after which the book is sound.
        ASSERT_TRUE(restoreData(app.conn, sound).ok());
        Connection restored;
        ASSERT_TRUE(restored.open(path).ok());
        BookCheck again(restored);
        EXPECT_FALSE(again.damage().has_value());
    }
}

TEST(Damage, ASoundBookIsCheckedWithoutAWordAndWritesAsEver) {
    test::Book book;
    fillBook(book.databasePath());
    AppContext& app = book.app();
    ASSERT_TRUE(app.conn.open(book.databasePath()).ok());
    ASSERT_TRUE(app.local.open(book.folder()).ok());
    BookCheck check(app.conn);
    EXPECT_TRUE(openData(app, &check));  // the scripted messages fail the test on any message
    EXPECT_FALSE(tellDamage(app, check));
    EXPECT_FALSE(check.damage().has_value());
    EXPECT_EQ(app.trans.count(), 400);
    EXPECT_TRUE(app.store.writeValue(u"UnitName"_s, u"阳光幼儿园"_s).ok());
}

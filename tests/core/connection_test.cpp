#include "core/connection.h"
#include "core/database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

QByteArray hashOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A new book of the starter lists in the folder.
QString newBook(const QTemporaryDir& dir, const QString& name = u"Data.sdb"_s) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(createDatabase(path).ok());
    return path;
}

// Runs statements on a file as another program would.
void runOutside(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

}  // namespace

TEST(Connection, RefusesFilesThatAreNoBookAndLeavesThemAlone) {
    QTemporaryDir dir;
    const QString good = dir.filePath(u"good.sdb"_s);
    ASSERT_TRUE(createDatabase(good).ok());
    QFile g(good);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QByteArray whole = g.readAll();
    g.close();

    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"foreign", QByteArrayLiteral("PK\x03\x04 this is a zip, not a database") + QByteArray(4096, 'x')},
        {"text", QByteArray("ChildName,ChildSex\n张三,男\n")},
        {"truncated", whole.left(whole.size() / 2)},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name) + u".sdb"_s);
        writeFile(path, c.bytes);
        const QByteArray before = hashOf(path);
        Connection conn;
        EXPECT_FALSE(conn.open(path).ok()) << c.name;
        EXPECT_EQ(hashOf(path), before) << c.name;
    }
    Connection conn;
    const QString missing = dir.filePath(u"missing.sdb"_s);
    EXPECT_FALSE(conn.open(missing).ok());
    EXPECT_FALSE(QFile::exists(missing));
}

TEST(Connection, ASecondCopyIsRefusedButACrashedOneLeavesNoLock) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Data.sdb"_s);
    ASSERT_TRUE(createDatabase(path).ok());
    {
        Connection first;
        ASSERT_TRUE(first.open(path).ok());
        Connection second;
        EXPECT_FALSE(second.open(path).ok());
    }
    // What a killed process leaves behind: a lock file naming a process that no longer runs.
    writeFile(path + u".lock"_s,
              QByteArray("999999\ntamsel\n") + QSysInfo::machineHostName().toUtf8() + "\n");
    Connection again;
    EXPECT_TRUE(again.open(path).ok());
    again.close();

    // A lock file cut short by a crash while it was being written: a copy writing it holds it from before its
    // first byte, so one that nobody holds is left over.
    writeFile(path + u".lock"_s, QByteArray());
    EXPECT_TRUE(again.open(path).ok());
    EXPECT_FALSE(Connection().open(path).ok());
}

// The trial: a run was killed, and its process number went to a copy of the program that works on a book in
// another folder. The lock it left names that live copy, as the copy's own lock does; only a live run of this
// folder holds the book, so the start takes it.
TEST(Connection, ALockNamingALiveCopyInAnotherFolderIsLeftOverHere) {
    QTemporaryDir here;
    QTemporaryDir elsewhere;
    const QString path = newBook(here);
    const QString other = newBook(elsewhere);
    Connection copy;
    ASSERT_TRUE(copy.open(other).ok());
    ASSERT_TRUE(QFile::copy(other + u".lock"_s, path + u".lock"_s));
    Connection conn;
    auto opened = conn.open(path);
    EXPECT_TRUE(opened.ok()) << opened.error().text.toStdString();
    // Each book is held by its own run alone.
    EXPECT_FALSE(Connection().open(path).ok());
    EXPECT_FALSE(Connection().open(other).ok());
}

TEST(Connection, SpansDoNotNestAndRollBackEverything) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Data.sdb"_s);
    ASSERT_TRUE(createDatabase(path).ok());
    Connection conn;
    ASSERT_TRUE(conn.open(path).ok());
    EXPECT_TRUE(conn.beginTrans());
    EXPECT_FALSE(conn.beginTrans());
    ASSERT_TRUE(conn.execute(u"INSERT INTO Handle (ID, HandleName) VALUES (7, ?)"_s, {u"周老师"_s}).ok());
    conn.rollbackTrans();
    EXPECT_FALSE(conn.inTransaction());
    auto rows = conn.query(u"SELECT * FROM Handle WHERE ID=7"_s);
    ASSERT_TRUE(rows.ok());
    EXPECT_TRUE(rows->empty());
    EXPECT_TRUE(conn.commitTrans().ok());  // without a span it changes nothing
    EXPECT_FALSE(conn.execute(u"SELECT * FROM NoSuchTable"_s).ok());
    EXPECT_FALSE(conn.execute(u"   "_s).ok());
}

TEST(Connection, QuotesAndWildcardsAreOnlyValues) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Data.sdb"_s);
    ASSERT_TRUE(createDatabase(path).ok());
    Connection conn;
    ASSERT_TRUE(conn.open(path).ok());
    const QString nasty = u"O'Brien\"; DROP TABLE Handle; --%_"_s;
    ASSERT_TRUE(conn.execute(u"INSERT INTO Handle (ID, HandleName) VALUES (9, ?)"_s, {nasty}).ok());
    auto rows = conn.query(u"SELECT HandleName FROM Handle WHERE HandleName=?"_s, {nasty});
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows->rows.size(), 1u);
    EXPECT_EQ(std::get<QString>(rows->rows[0][0]), nasty);
}

TEST(Connection, ALockLeftByAnotherComputerNamesItAndGoesOnlyWhenTakenAway) {
    QTemporaryDir dir;
    const QString path = newBook(dir);
    // What a crash on the office's other computer leaves in a folder carried over on a USB disk: its process
    // number means nothing here.
    writeFile(path + u".lock"_s, QByteArray("4242\ntamsel\n前台电脑\n0123456789abcdef\nboot\n"));
    EXPECT_EQ(Connection::foreignHolder(path), u"前台电脑"_s);
    Connection conn;
    auto refused = conn.open(path);
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().text.contains(u"“前台电脑”"_s)) << refused.error().text.toStdString();
    ASSERT_TRUE(Connection::releaseForeignLock(path));
    EXPECT_TRUE(conn.open(path).ok());
    // A copy running on this computer is no foreign lock and is never taken away.
    EXPECT_TRUE(Connection::foreignHolder(path).isEmpty());
    EXPECT_FALSE(Connection::releaseForeignLock(path));
    EXPECT_FALSE(Connection().open(path).ok());
}

TEST(Connection, AForeignFileInWalModeIsLeftByteForByte) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Data.sdb"_s);
    runOutside(path,
               "PRAGMA journal_mode=WAL; CREATE TABLE notes (id INTEGER, body TEXT); INSERT INTO notes "
               "VALUES (1, 'x');");
    const QByteArray before = hashOf(path);
    {
        Connection conn;
        ASSERT_TRUE(conn.open(path).ok());
        EXPECT_FALSE(updateData(conn).ok());
    }
    EXPECT_EQ(hashOf(path), before);
    EXPECT_FALSE(QFile::exists(path + u"-wal"_s));
    EXPECT_FALSE(QFile::exists(path + u"-shm"_s));

    // A book of ours left in WAL mode goes back to one file.
    const QString ours = newBook(dir, u"ours.sdb"_s);
    runOutside(ours, "PRAGMA journal_mode=WAL");
    Connection conn;
    ASSERT_TRUE(conn.open(ours).ok());
    ASSERT_TRUE(updateData(conn).ok());
    auto mode = conn.query(u"PRAGMA journal_mode"_s);
    ASSERT_TRUE(mode.ok());
    EXPECT_EQ(std::get<QString>(mode->rows[0][0]), u"delete"_s);
}

TEST(Connection, AnUnknownNameInDoubleQuotesIsNoText) {
    QTemporaryDir dir;
    Connection conn;
    ASSERT_TRUE(conn.open(newBook(dir)).ok());
    EXPECT_FALSE(conn.query(u"SELECT \"NoSuchColumn\" FROM Handle"_s).ok());
    EXPECT_FALSE(conn.execute(u"UPDATE Handle SET HandleName=\"NoSuchColumn\""_s).ok());
}

// A process killed at any moment of a save, a backup or a restore leaves a sound book in which every reported
// save is there and the money adds up.

#include "core/backup.h"
#include "core/book_check.h"
#include "core/procedures.h"
#include "fees/books.h"
#include "support/small_disk.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <csignal>
#include <random>
#include <set>

using namespace Qt::StringLiterals;

namespace tamsel::test {
namespace {

class KillTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int i = 0; i < 5; ++i) children.push_back(fees.addChild(u"幼儿"_s + QString::number(i)));
        fees.book.sql(u"UPDATE Trans SET TransArrears = 0"_s);
    }
    AppContext& app() { return fees.app(); }
    QString database() const { return fees.book.databasePath(); }

    // Runs the worker until it has been at work for a while, then kills it; gives what it said.
    QStringList runAndKill(const QStringList& args, int millis) {
        app().conn.close();
        QProcess worker;
        worker.setProgram(QStringLiteral(FAULT_WORKER));
        // A temporary folder of its own, to see what the worker leaves there.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"TMPDIR"_s, workerTemp.path());
        worker.setProcessEnvironment(env);
        worker.setArguments(QStringList{fees.book.folder()} + args);
        worker.start();
        EXPECT_TRUE(worker.waitForStarted(10000));
        QThread::msleep(millis);
        worker.kill();
        worker.waitForFinished(10000);
        const QString out = QString::fromUtf8(worker.readAllStandardOutput());
        EXPECT_EQ(worker.exitStatus(), QProcess::CrashExit)
            << "the worker stopped by itself: " << worker.exitCode() << out.right(300).toStdString();
        // The killed worker's lock, cut short or whole, holds no more.
        auto opened = app().conn.open(database());
        EXPECT_TRUE(opened.ok()) << opened.error().text.toStdString();
        return out.split(u'\n', Qt::SkipEmptyParts);
    }

    // What a killed backup or restore left, beside the book or in the temporary folder, the next start
    // clears; a working folder of another book's backup is left alone.
    void expectNothingLeftAfterTheStart() {
        const QString another = u"tamsel-backup-00000000000000000000000000000000-Ab12Cd"_s;
        EXPECT_TRUE(QDir(workerTemp.path()).mkpath(another + u"/pages.sdb"_s));
        const bool wasSet = qEnvironmentVariableIsSet("TMPDIR");
        const QByteArray tmpBefore = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(workerTemp.path()));
        clearWorkFiles(database());
        wasSet ? qputenv("TMPDIR", tmpBefore) : qunsetenv("TMPDIR");
        EXPECT_TRUE(QDir(workerTemp.filePath(another)).removeRecursively());
        EXPECT_EQ(QDir(fees.book.folder()).entryList({u"Data.sdb?*"_s}, QDir::AllEntries | QDir::Hidden),
                  QStringList{u"Data.sdb.lock"_s});
        EXPECT_EQ(QDir(workerTemp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{});
    }

    // Runs the worker until it kills itself; gives whether it died as it should.
    bool runToItsKill(const QStringList& args) {
        app().conn.close();
        QProcess worker;
        worker.setProgram(QStringLiteral(FAULT_WORKER));
        worker.setArguments(QStringList{fees.book.folder(), u"0"_s} + args);
        worker.start();
        if (!worker.waitForFinished(60000)) return false;
        EXPECT_EQ(worker.exitStatus(), QProcess::CrashExit)
            << "the worker was not killed: " << worker.exitCode() << " "
            << worker.readAllStandardOutput().toStdString();
        return worker.exitStatus() == QProcess::CrashExit;
    }

    // The pages that the header of the book counts, against the pages that the file holds.
    std::pair<qint64, qint64> pagesCountedAndHeld(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        const QByteArray h = file.read(100);
        const qint64 pageSize = (qint64(quint8(h[16])) << 8) | quint8(h[17]);
        const qint64 counted = (qint64(quint8(h[28])) << 24) | (qint64(quint8(h[29])) << 16) |
                               (qint64(quint8(h[30])) << 8) | quint8(h[31]);
        return {counted, file.size() / pageSize};
    }

    // Everything the book holds, as a program not ours writes it out.
    static QString dump(const QString& path) {
        QProcess sqlite;
        sqlite.start(u"sqlite3"_s, {u"-readonly"_s, path, u".dump"_s});
        EXPECT_TRUE(sqlite.waitForFinished(30000));
        return QString::fromUtf8(sqlite.readAllStandardOutput());
    }

    // Opens the book as the start does: the connection, the check of every page and the tables.
    void start() {
        auto opened = app().conn.open(database());
        ASSERT_TRUE(opened.ok()) << opened.error().text.toStdString();
        BookCheck check(app().conn);
        EXPECT_TRUE(openData(app(), &check));
        EXPECT_FALSE(check.damage().has_value()) << check.damage()->text.toStdString();
        ASSERT_NO_FATAL_FAILURE(expectSound());
    }

    void expectSound() {
        auto check = app().conn.query(u"PRAGMA integrity_check"_s);
        ASSERT_TRUE(check.ok());
        EXPECT_EQ(std::get<QString>(check->rows[0][0]), u"ok"_s);
    }

    QTemporaryDir workerTemp;
    std::mt19937 random{20261229};
    FeeBook fees;
    std::vector<int> children;
};

TEST_F(KillTest, MoneyMovesSurviveAKillAtAnyMoment) {
    std::set<qint64> live;  // receipts reported saved and not since reported gone
    std::set<qint64> gone;  // receipts reported voided or replaced by an edit
    int deposits = 0;
    int saves = 0;
    for (int round = 0; round < 12; ++round) {
        const QStringList said = runAndKill({QString::number(round), u"money"_s}, 150 + int(random() % 900));
        QString pending;  // a step begun and not reported: it may or may not have landed
        for (const QString& line : said) {
            const QStringList w = line.split(u' ');
            if (w[0] == u"begin"_s) {
                pending = line;
                continue;
            }
            pending.clear();
            ++saves;
            if (w[1] == u"deposit"_s) ++deposits;
            if (w[1] == u"receipt"_s) live.insert(w[2].toLongLong());
            if (w[1] == u"edit"_s) {
                live.erase(w[2].toLongLong());
                gone.insert(w[2].toLongLong());
                live.insert(w[3].toLongLong());
            }
            if (w[1] == u"void"_s) {
                live.erase(w[2].toLongLong());
                gone.insert(w[2].toLongLong());
            }
        }
        ASSERT_NO_FATAL_FAILURE(expectSound());
        // The one step that was under way when the process died touches only its target.
        const QStringList p = pending.split(u' ');
        const qint64 uncertain =
            p.size() == 3 && (p[1] == u"edit"_s || p[1] == u"void"_s) ? p[2].toLongLong() : 0;
        if (uncertain && !gone.contains(uncertain) &&
            fees.number(u"SELECT count(*) FROM Trans WHERE TransId="_s + QString::number(uncertain)) == 0) {
            live.erase(uncertain);
            gone.insert(uncertain);
        }
        for (qint64 id : live)
            EXPECT_EQ(fees.number(u"SELECT count(*) FROM Trans WHERE TransId="_s + QString::number(id)), 1)
                << "reported receipt " << id << " is missing";
        for (qint64 id : gone)
            EXPECT_EQ(fees.number(u"SELECT count(*) FROM Trans WHERE TransId="_s + QString::number(id)), 0)
                << "receipt " << id << " came back";
        const qint64 rows = fees.number(u"SELECT count(*) FROM CashFlow WHERE CashFlowType = 3"_s);
        const bool depositPending = p.size() == 3 && p[1] == u"deposit"_s;
        EXPECT_TRUE(rows == deposits || (depositPending && rows == deposits + 1)) << rows << " " << deposits;
        if (rows == deposits + 1) ++deposits;

        // Each child's deposits are what its deposit rows say; the rows in memory are read again.
        for (int child : children)
            fees.deposits[child] = fees.amount(
                u"SELECT coalesce(sum(CashFlowMoney), 0) FROM CashFlow WHERE "
                u"CashFlowType = 3 AND CashFlowMemo = '预缴款收入—幼儿"_s +
                QString::number(child - children.front()) + u"'"_s);
        ASSERT_TRUE(openData(app()));
        fees.expectBooksAddUp();
        if (HasFailure()) FAIL() << "after round " << round;
    }
    EXPECT_GT(saves, 100) << "the worker hardly worked";
}

TEST_F(KillTest, ABackupKilledLeavesTheBookAndNoHalfArchive) {
    const QString archive = fees.book.folder() + u"/sysbak/kept.zip"_s;
    QDir().mkpath(fees.book.folder() + u"/sysbak"_s);
    for (int round = 0; round < 8; ++round) {
        const QStringList said =
            runAndKill({QString::number(round), u"backup"_s, archive}, 50 + int(random() % 400));
        ASSERT_NO_FATAL_FAILURE(expectSound());
        if (said.contains(u"ok backup 1"_s) || QFile::exists(archive)) {
            // Whatever is there under the name is a whole archive.
            EXPECT_TRUE(isBackupArchive(archive)) << "round " << round;
            EXPECT_EQ(QProcess::execute(u"unzip"_s, {u"-tqq"_s, archive}), 0) << "round " << round;
        }
        EXPECT_EQ(QDir(fees.book.folder() + u"/sysbak"_s).entryList(QDir::Files | QDir::Hidden),
                  QFile::exists(archive) ? QStringList{u"kept.zip"_s} : QStringList{})
            << "round " << round;
        expectNothingLeftAfterTheStart();
    }
}

TEST_F(KillTest, ARestoreKilledLeavesOneWholeBook) {
    // The archive holds a book with one child more than the live one will.
    const QString archive = fees.book.folder() + u"/other.zip"_s;
    const int extra = fees.addChild(u"恢复宝宝"_s);
    ASSERT_TRUE(backupData(app().conn, archive).ok());
    fees.book.sql(u"DELETE FROM Child WHERE ChildId="_s + QString::number(extra));
    const qint64 before = fees.number(u"SELECT count(*) FROM Child"_s);
    for (int round = 0; round < 8; ++round) {
        runAndKill({QString::number(round), u"restore"_s, archive}, 30 + int(random() % 300));
        ASSERT_NO_FATAL_FAILURE(expectSound());
        const qint64 now = fees.number(u"SELECT count(*) FROM Child"_s);
        EXPECT_TRUE(now == before || now == before + 1) << now;
        EXPECT_EQ(fees.number(u"SELECT count(*) FROM Setting"_s) > 0, true);
        expectNothingLeftAfterTheStart();
    }
}

QByteArray hashOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

// Killed in the middle of a commit that grows the book, as a batch charge of a class or an import of many
// children is: the next start rolls the save back and finds the book as it was before it.
TEST_F(KillTest, ABookLeftByAKillInTheMiddleOfASaveOpensAsItWas) {
    app().conn.close();
    const QString before = dump(database());
    ASSERT_TRUE(runToItsKill({u"grow"_s, u"600"_s}));
    const QString journal = database() + u"-journal"_s;
    ASSERT_GT(QFileInfo(journal).size(), 0) << "a hot journal is left";
    const auto [counted, held] = pagesCountedAndHeld(database());
    ASSERT_GT(counted, held) << "the header counts pages that the file does not hold yet";

    // What stands beside it: the same state in a folder that cannot be written, where nothing can be
    // recovered, is refused and left for a start that can; the killed run's lock beside it changes nothing.
    ASSERT_TRUE(QFile::exists(database() + u".lock"_s));
    {
        SmallDisk disk(8 << 20);
        if (disk.mounted()) {
            for (const QString& name : {u"Data.sdb"_s, u"Data.sdb-journal"_s, u"Data.sdb.lock"_s})
                ASSERT_TRUE(QFile::copy(fees.book.folder() + u"/"_s + name, disk.filePath(name)));
            const QByteArray pair =
                hashOf(disk.filePath(u"Data.sdb"_s)) + hashOf(disk.filePath(u"Data.sdb-journal"_s));
            ASSERT_TRUE(disk.makeReadOnly());
            Connection conn;
            auto refused = conn.open(disk.filePath(u"Data.sdb"_s));
            ASSERT_FALSE(refused.ok());
            EXPECT_TRUE(dataErrorText(refused.error()).startsWith(u"数据文件是只读的"_s))
                << refused.error().text.toStdString();
            EXPECT_EQ(hashOf(disk.filePath(u"Data.sdb"_s)) + hashOf(disk.filePath(u"Data.sdb-journal"_s)),
                      pair);
        }
    }
    // A file truly cut short beside a journal that holds nothing to recover is still told as cut short.
    {
        QTemporaryDir dir;
        const QString cut = dir.filePath(u"Data.sdb"_s);
        ASSERT_TRUE(QFile::copy(database(), cut));
        QFile file(cut);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(file.size() / 2 / 4096 * 4096));
        file.close();
        QFile stale(cut + u"-journal"_s);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write(QByteArray(4096, '\0'));
        stale.close();
        Connection conn;
        auto refused = conn.open(cut);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error().text, u"数据库文件不完整（已被截断）。"_s);
    }

    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_FALSE(QFile::exists(journal));
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM Child WHERE ChildName LIKE '新生%'"_s), 0);
    app().conn.close();
    EXPECT_EQ(dump(database()), before);
}

// A book left in WAL mode is folded back into one file as it opens; killed in the middle of the fold, the
// header already counts the WAL's pages. The next start takes the WAL in and finds every commit.
TEST_F(KillTest, ABookKilledAsItsWalIsFoldedInOpensWithEveryCommit) {
    app().conn.close();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(database()).constData(), &db), SQLITE_OK);
        // The commits stay in the WAL, as a program killed before its close leaves them.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        EXPECT_EQ(
            sqlite3_exec(db,
                         "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
                         "INSERT INTO Child (ChildId, ChildName, ChildMemo) "
                         "SELECT 1000 + i, '新生' || i, printf('%.*c', 120, 'x') FROM n;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    ASSERT_GT(QFileInfo(database() + u"-wal"_s).size(), 0);
    ASSERT_TRUE(runToItsKill({u"fold"_s}));
    ASSERT_GT(QFileInfo(database() + u"-wal"_s).size(), 0) << "the WAL is left";
    const auto [counted, held] = pagesCountedAndHeld(database());
    ASSERT_GT(counted, held) << "the header counts pages that the file does not hold yet";

    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM Child WHERE ChildName LIKE '新生%'"_s), 600);
    EXPECT_EQ(app().child.count(), 600 + int(children.size()));
    app().conn.close();
    EXPECT_FALSE(QFile::exists(database() + u"-wal"_s)) << "the book is one file again";
}

}  // namespace
}  // namespace tamsel::test

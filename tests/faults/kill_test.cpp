// A process killed at any moment of a save, a backup or a restore leaves a sound book in which every reported
// save is there and the money adds up.

#include "core/backup.h"
#include "core/procedures.h"
#include "fees/books.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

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

}  // namespace
}  // namespace tamsel::test

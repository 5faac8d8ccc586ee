// A disk that fills up during a save, an export or a backup: the failure is told, and what was there before
// is left as it was. A limit on the size of files the process may write stands in for the full disk.

#include "core/backup.h"
#include "fees/books.h"
#include "fees/rules/receipt_save.h"
#include "framework/grid/xp_grid.h"
#include "framework/to_excel.h"

#include <QCryptographicHash>
#include <QFile>

#include <sys/resource.h>
#include <csignal>

using namespace Qt::StringLiterals;

namespace tamsel::test {
namespace {

// No file of the process grows beyond the given size while this lives.
class DiskLimit {
  public:
    explicit DiskLimit(qint64 bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before_);
        rlimit limit = before_;
        limit.rlim_cur = rlim_t(bytes);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskLimit() { setrlimit(RLIMIT_FSIZE, &before_); }

  private:
    rlimit before_{};
};

QByteArray digest(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class FullDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        child = fees.addChild(u"王梓涵"_s, 100);
        fees.book.sql(u"VACUUM"_s);  // no free pages: the next save must grow the file
    }
    qint64 fileSize() const { return QFileInfo(fees.book.databasePath()).size(); }
    FeeBook fees;
    int child = 0;
};

TEST_F(FullDisk, AReceiptSaveFailsWholeAndTheNextOneSucceeds) {
    ReceiptDraft d = fees.draft(child, {{1, 1}, {2, 1}});
    // Enough lines that the save needs new pages.
    for (int i = 0; i < 400; ++i) d.lines.push_back(d.lines[0]);
    const qint64 receipts = fees.number(u"SELECT count(*) FROM Trans"_s);
    const int inMemory = fees.app().trans.count();
    {
        DiskLimit full(fileSize());
        const ReceiptSaveOutcome out = saveReceipt(fees.app(), d);
        EXPECT_FALSE(out.saved);
        EXPECT_TRUE(out.failed.has_value()) << "a full disk is a failure to tell, not a refusal";
    }
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM Trans"_s), receipts);
    EXPECT_EQ(fees.app().trans.count(), inMemory);
    EXPECT_EQ(fees.balance(child), fees.money(100));
    auto check = fees.app().conn.query(u"PRAGMA integrity_check"_s);
    ASSERT_TRUE(check.ok());
    EXPECT_EQ(std::get<QString>(check->rows[0][0]), u"ok"_s);
    fees.expectBooksAddUp();

    // With room again the same receipt goes in, under the number it was given.
    EXPECT_TRUE(saveReceipt(fees.app(), d).saved);
    fees.expectBooksAddUp();
}

TEST_F(FullDisk, ABackupFailsAndLeavesTheArchiveBefore) {
    const QString archive = fees.book.folder() + u"/backup.zip"_s;
    ASSERT_TRUE(backupData(fees.app().conn, archive).ok());
    const QByteArray before = digest(archive);
    fees.book.sql(u"CREATE TABLE Filler(x BLOB)"_s);
    fees.book.sql(u"INSERT INTO Filler VALUES (randomblob(600000))"_s);
    {
        DiskLimit full(fileSize() / 2);
        EXPECT_FALSE(backupData(fees.app().conn, archive).ok());
    }
    EXPECT_EQ(digest(archive), before);
    EXPECT_TRUE(isBackupArchive(archive));
    // The book is still open and sound.
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM Child"_s), 1);
    EXPECT_TRUE(backupData(fees.app().conn, archive).ok());
}

struct Line {
    QString text;
};

TEST_F(FullDisk, AnExportFailsWithAMessageAndLeavesTheFileBefore) {
    std::vector<Line> rows;
    rows.reserve(20000);
    for (int i = 0; i < 20000; ++i) rows.push_back({u"第%1行：小天使幼儿园收费明细"_s.arg(i)});
    QWidget form;
    XpGrid grid(fees.app(), &form);
    grid.setColumns(std::vector<Column<Line>>{{u"内容"_s, 200, &Line::text}});
    grid.setRows(rows);
    const QString path = fees.book.folder() + u"/明细.xls"_s;
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the export before");
    }
    const QByteArray before = digest(path);
    fees.book.files.answer(path);
    fees.book.messages.expect(u"无法覆盖指定文件，请关闭相关程序再试！"_s);
    {
        DiskLimit full(qint64(64) * 1024);
        toExcel(fees.app(), grid, u"明细"_s);
    }
    EXPECT_TRUE(fees.book.messages.allShown());
    EXPECT_EQ(digest(path), before);
}

}  // namespace
}  // namespace tamsel::test

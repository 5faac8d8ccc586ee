// A disk that fills up during a save, an export or a backup: the failure is told, and what was there before
// is left as it was. A limit on the size of files the process may write stands in for the full disk where
// the book itself grows; every file the program writes is tried on a real disk that runs full.

#include "admin/forms/setting_form.h"
#include "admin/rules/backup_rules.h"
#include "app/screen_table.h"
#include "children/forms/child_import_flow.h"
#include "children/rules/sms_send.h"
#include "core/backup.h"
#include "fees/books.h"
#include "fees/rules/receipt_save.h"
#include "fees/rules/receipt_templates.h"
#include "framework/grid/xp_grid.h"
#include "framework/screen_registry.h"
#include "framework/to_excel.h"
#include "framework/xp_form.h"
#include "platform/report/report_template.h"
#include "platform/whole_file.h"
#include "support/small_disk.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include <functional>
#include <optional>
#include <set>

#include <sys/mount.h>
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
    fees.book.messages.expect(u"当前内容没有保存为Excel格式文件：写入文件时出错"_s);
    {
        DiskLimit full(qint64(64) * 1024);
        toExcel(fees.app(), grid, u"明细"_s);
    }
    EXPECT_TRUE(fees.book.messages.allShown());
    EXPECT_EQ(digest(path), before);
}

// The journal's lines as an export writes them: a few dozen kilobytes.
std::vector<Line> journalLines() {
    std::vector<Line> rows;
    for (int i = 0; i < 1500; ++i)
        rows.push_back({u"2026-12-%1 收费单 SF2026120%2 王梓涵 现金 320元"_s.arg(i % 28 + 1).arg(i)});
    return rows;
}

class NoRoomGateway : public SmsGateway {
  public:
    void setWebService(const QString&) override {}
    int validateUser(const QString&, const QString&) override { return 1; }
    int sendBatchMessage(const QString&, const QString&, const QString&, const QString&) override {
        return 1;
    }
    int sendTimelyMessage(const QString&, const QString&, const QString&, const QString&,
                          const QString&) override {
        return 0;
    }
};

// The trial: a 14 MB disk left with a few kilobytes. Each of the program's files is tried over an older file
// of the same name: the failure is told, the older file is as it was, nothing half-written lies beside it,
// and with room again the same operation succeeds.
TEST_F(FullDisk, EveryFileTheProgramWritesIsWholeOrNotWrittenOnARealFullDisk) {
    test::SmallDisk disk(qint64(14) << 20);
    TAMSEL_NEED_SMALL_DISK(disk);
    AppContext& app = fees.app();
    fees.book.sql(u"CREATE TABLE Filler(x BLOB)"_s);  // an archive larger than the room left
    fees.book.sql(u"INSERT INTO Filler VALUES (randomblob(100000))"_s);
    const std::vector<Line> rows = journalLines();
    QWidget form;
    XpGrid grid(app, &form);
    grid.setColumns(std::vector<Column<Line>>{{u"内容"_s, 200, &Line::text}});
    grid.setRows(rows);
    ASSERT_TRUE(QDir(disk.path()).mkpath(u"sysbak"_s));
    ASSERT_TRUE(QDir(disk.path()).mkpath(u"sendsmslog"_s));

    struct Writer {
        const char* what;
        QString file;
        qint64 left;
        // Runs the operation; gives whether it told success.
        std::function<bool()> run;
        QString failureMessage;  // what the office is told when it fails, if a message shows
        QString successMessage;
    };
    const auto numbers = [] {
        QStringList tels;
        for (int i = 0; i < 1500; ++i) tels << u"138%1"_s.arg(i, 8, 10, QChar(u'0'));
        return tels;
    }();
    std::vector<Writer> writers = {
        {"the export of a journal", u"现金流量.xls"_s, 8 << 10,
         [&] {
             fees.book.files.answer(disk.filePath(u"现金流量.xls"_s));
             toExcel(app, grid, u"现金流量"_s);
             return fees.book.messages.shown.back().text.startsWith(u"当前内容已保存为Excel格式文件"_s);
         },
         u"当前内容没有保存为Excel格式文件：磁盘空间不足"_s, u"当前内容已保存为Excel格式文件"_s},
        {"the import template", u"宝宝信息导入模板.xls"_s, 4 << 10,
         [&] {
             fees.book.files.answer(disk.filePath(u"宝宝信息导入模板.xls"_s));
             downloadImportTemplate(app);
             return fees.book.messages.shown.back().text.startsWith(u"导入模板下载成功"_s);
         },
         u"导入模板下载失败！\n磁盘空间不足"_s, u"导入模板下载成功"_s},
        {"a backup by hand",
         u"20261229.zip"_s,
         8 << 10,
         [&] { return backupData(app.conn, disk.filePath(u"20261229.zip"_s)).ok(); },
         {}},
        {"a template saved by the designer",
         u"charge2.json"_s,
         4 << 10,
         [&] {
             ReportTemplate big = stockReceiptTemplate(u"charge2"_s);
             for (int i = 0; i < 100; ++i) big.detail.items.push_back(big.pageHeader.items.front());
             return saveTemplate(big, disk.filePath(u"charge2.json"_s)).ok();
         },
         {}},
        {"the log of an SMS send",
         u"sendsmslog/20261229093000.txt"_s,
         8 << 10,
         [&] {
             NoRoomGateway gateway;
             std::vector<SmsNumber> list = smsNumbers(numbers);
             const SmsSendOutcome out =
                 sendSmsBatches(gateway, u"a"_s, u"p"_s, u"通知【小天使】"_s, list,
                                disk.filePath(u"sendsmslog/20261229093000.txt"_s), *app.clock, {});
             return out.logError.isEmpty();
         },
         {}},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.what);
        const QString path = disk.filePath(w.file);
        ASSERT_TRUE(writeWholeFile(path, "the file before").ok());
        const QStringList before = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden);
        disk.leave(w.left);
        if (!w.failureMessage.isEmpty()) fees.book.messages.expect(w.failureMessage);
        EXPECT_FALSE(w.run()) << "a failure told as success";
        EXPECT_TRUE(fees.book.messages.allShown());
        QFile older(path);
        ASSERT_TRUE(older.open(QIODevice::ReadOnly));
        EXPECT_EQ(older.readAll(), "the file before");
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden), before)
            << "nothing half-written is left";
        older.close();

        disk.makeRoom();
        if (!w.successMessage.isEmpty()) fees.book.messages.expect(w.successMessage);
        EXPECT_TRUE(w.run()) << "with room again";
        EXPECT_TRUE(fees.book.messages.allShown());
        EXPECT_GT(QFileInfo(path).size(), qint64(sizeof "the file before"));
    }
    EXPECT_TRUE(isBackupArchive(disk.filePath(u"20261229.zip"_s)));
    EXPECT_TRUE(loadTemplate(disk.filePath(u"charge2.json"_s)).ok());
}

// The SMS password is sealed under a key file made beside the program on its first save; on a full disk the
// settings are not saved, and the office is told that the key file could not be written and why.
TEST_F(FullDisk, SettingsWithAnSmsPasswordOnARealFullDiskTellTheKeyFile) {
    test::SmallDisk disk(qint64(4) << 20);
    TAMSEL_NEED_SMALL_DISK(disk);
    AppContext& app = fees.app();
    app.userId = 0;
    app.programFolder = disk.path();
    const auto save = [&] {
        SettingForm form(app, nullptr);
        if (!form.init()) return false;
        form.show();
        form.autoBackup->setChecked(false);
        form.smsPassword->setText(u"gatepw"_s);
        form.over->click();
        return form.QDialog::result() == QDialog::Accepted;
    };
    disk.leave(0);
    fees.book.messages.expect(u"系统设置没有保存：短信密码要加密后保存，但无法写入密钥文件“"_s +
                              QDir::toNativeSeparators(disk.filePath(u"Secret.key"_s)) +
                              u"”：磁盘空间不足。"_s);
    EXPECT_FALSE(save());
    EXPECT_TRUE(fees.book.messages.allShown());
    EXPECT_FALSE(QFileInfo::exists(disk.filePath(u"Secret.key"_s)));
    EXPECT_TRUE(app.settings.smsPassword.isEmpty());

    disk.makeRoom();
    EXPECT_TRUE(save());
    EXPECT_EQ(app.settings.smsPassword, u"gatepw"_s);
    EXPECT_EQ(QFileInfo(disk.filePath(u"Secret.key"_s)).size(), 32);
}

// An export to a new file on a full disk is told by the disk; "无法覆盖指定文件" is only for an older file
// that stands in the way, here one bound read-only over itself, as a file that another program holds.
TEST_F(FullDisk, AnExportOnARealFullDiskTellsTheDiskAndAFileInTheWayTellsTheFile) {
    test::SmallDisk disk(qint64(4) << 20);
    TAMSEL_NEED_SMALL_DISK(disk);
    const std::vector<Line> rows = journalLines();
    QWidget form;
    XpGrid grid(fees.app(), &form);
    grid.setColumns(std::vector<Column<Line>>{{u"内容"_s, 200, &Line::text}});
    grid.setRows(rows);
    const QString held = disk.filePath(u"被占用.xls"_s);
    ASSERT_TRUE(writeWholeFile(held, "the file before").ok());
    const QByteArray name = QFile::encodeName(held);
    ASSERT_EQ(::mount(name.constData(), name.constData(), nullptr, MS_BIND, nullptr), 0);
    const auto unbind = qScopeGuard([&] { ::umount2(name.constData(), MNT_DETACH); });
    ASSERT_EQ(::mount(nullptr, name.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);

    disk.leave(0);
    const QString fresh = disk.filePath(u"现金流量.xls"_s);
    fees.book.files.answer(fresh);
    fees.book.messages.expect(u"当前内容没有保存为Excel格式文件：磁盘空间不足"_s);
    toExcel(fees.app(), grid, u"现金流量"_s);
    EXPECT_FALSE(QFile::exists(fresh));
    disk.makeRoom();

    fees.book.files.answer(held);
    fees.book.messages.expect(u"无法覆盖指定文件，请关闭相关程序再试！"_s);
    toExcel(fees.app(), grid, u"现金流量"_s);
    QFile older(held);
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), "the file before");
    EXPECT_TRUE(fees.book.messages.allShown());
}

// The trial: 收费登记 opened on a full disk said SQLite's "database or disk is full" under "错误". Every
// screen is opened on a book on a real full disk: whatever a screen cannot write as it opens is told by the
// data-error message in the office's words, and the charging forms, which draw their receipt number as they
// open, tell exactly that.
TEST_F(FullDisk, EveryScreenOpenedOnARealFullDiskTellsAFailedWriteByTheDataError) {
    test::SmallDisk disk(qint64(8) << 20);
    TAMSEL_NEED_SMALL_DISK(disk);
    AppContext& app = fees.app();
    const QString book = disk.filePath(u"Data.sdb"_s);
    app.conn.close();
    ASSERT_TRUE(QFile::copy(fees.book.databasePath(), book));
    ASSERT_TRUE(app.conn.open(book).ok());
    const auto closeBook = qScopeGuard([&] { app.conn.close(); });
    QWidget owner;
    ScreenRegistry registry(app, &owner);
    registerScreens(registry);
    RecordedMessages messages(false);  // answered No, so that the walk goes on
    app.screens = &registry;
    app.messages = &messages;
    const auto restore = qScopeGuard([&] {
        app.screens = &fees.book.screens;
        app.messages = &fees.book.messages;
    });
    app.userId = 0;
    // Modal screens that do open are closed at once.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    closer.start(0);
    disk.leave(0);

    const QString dataError = u"读取数据发生错误！错误信息为：\n磁盘空间已满"_s;
    // The exit form ends the run; the designer opens only on a template.
    const std::set<QString> skipped = {u"shutdown"_s, u"reportdesigner"_s};
    const std::set<QString> drawing = {u"charge"_s, u"charge2"_s, u"chargenew"_s, u"ChargeMode"_s};
    for (const QString& name : registry.names()) {
        if (skipped.contains(name)) continue;
        SCOPED_TRACE(name.toStdString());
        messages.shown.clear();
        registry.open(name);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<XpForm*>(w)) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const auto& [icon, title, text] : messages.shown) {
            if (!text.contains(u"disk is full"_s) && !text.contains(u"磁盘空间已满"_s)) continue;
            EXPECT_EQ(title, u"发生错误"_s) << text.toStdString();
            EXPECT_TRUE(text.startsWith(dataError)) << text.toStdString();
        }
        if (drawing.contains(name)) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].title, u"发生错误"_s);
            EXPECT_TRUE(messages.shown[0].text.startsWith(dataError)) << messages.shown[0].text.toStdString();
        }
    }
}

// The exit's backup into a full backup folder keeps every archive there; the restore's working copy beside
// a book on a full disk is refused before the book is touched, saying that disk is full.
TEST_F(FullDisk, TheExitBackupAndARestoreOnARealFullDiskLoseNothing) {
    test::SmallDisk disk(qint64(14) << 20);
    TAMSEL_NEED_SMALL_DISK(disk);
    AppContext& app = fees.app();
    fees.book.sql(u"CREATE TABLE Filler(x BLOB)"_s);
    fees.book.sql(u"INSERT INTO Filler VALUES (randomblob(300000))"_s);
    const QString sysbak = disk.filePath(u"sysbak"_s);
    ASSERT_TRUE(QDir().mkpath(sysbak));
    app.settings.autoBackup = true;
    app.settings.backupTimes = 2;
    app.settings.backupDir = sysbak;
    for (const QString& name : {u"20261201093000.zip"_s, u"20261202093000.zip"_s})
        ASSERT_TRUE(backupData(app.conn, QDir(sysbak).filePath(name)).ok());
    const QByteArray first = digest(QDir(sysbak).filePath(u"20261201093000.zip"_s));
    disk.leave(64 << 10);
    const QString message = autoBackup(app);
    EXPECT_TRUE(message.startsWith(u"备份失败！"_s)) << message.toStdString();
    EXPECT_EQ(QDir(sysbak).entryList(QDir::Files | QDir::Hidden),
              (QStringList{u"20261201093000.zip"_s, u"20261202093000.zip"_s}));
    EXPECT_EQ(digest(QDir(sysbak).filePath(u"20261201093000.zip"_s)), first);
    disk.makeRoom();

    // The book on the small disk; the archive to restore elsewhere.
    const QString archive = fees.book.folder() + u"/restore.zip"_s;
    ASSERT_TRUE(backupData(app.conn, archive).ok());
    const QString book = disk.filePath(u"Data.sdb"_s);
    app.conn.close();
    ASSERT_TRUE(QFile::copy(fees.book.databasePath(), book));
    ASSERT_TRUE(app.conn.open(book).ok());
    const QByteArray before = digest(book);
    disk.leave(64 << 10);
    auto restored = restoreData(app.conn, archive);
    ASSERT_FALSE(restored.ok());
    EXPECT_EQ(restored.error().text, u"创建临时文件失败！\n数据文件夹（"_s + QDir::cleanPath(disk.path()) +
                                         u"）所在的磁盘空间不足"_s);
    EXPECT_TRUE(app.conn.isOpen());
    EXPECT_EQ(digest(book), before);
    EXPECT_EQ(QDir(disk.path()).entryList({u"Data.sdb*"_s}, QDir::AllEntries | QDir::Hidden),
              (QStringList{u"Data.sdb"_s, u"Data.sdb.lock"_s}));
    disk.makeRoom();
    EXPECT_TRUE(restoreData(app.conn, archive).ok());
}

// The trial: a backup by hand to another disk failed with "磁盘空间不足" while that disk had room, because
// the copies were made beside the book. They are made in the temporary folder; whichever disk is full is
// named.
TEST_F(FullDisk, ABackupToAnotherDiskNeedsNoRoomBesideTheBookAndNamesTheFullDisk) {
    test::SmallDisk own(qint64(8) << 20), temp(qint64(8) << 20), target(qint64(8) << 20);
    TAMSEL_NEED_SMALL_DISK(own);
    TAMSEL_NEED_SMALL_DISK(temp);
    TAMSEL_NEED_SMALL_DISK(target);
    const std::optional<QByteArray> tmpBefore =
        qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const auto tmpBack =
        qScopeGuard([&] { tmpBefore ? qputenv("TMPDIR", *tmpBefore) : qunsetenv("TMPDIR"); });
    AppContext& app = fees.app();
    fees.book.sql(u"CREATE TABLE Filler(x BLOB)"_s);  // random bytes: the archive is as large as the book
    fees.book.sql(u"INSERT INTO Filler VALUES (randomblob(1000000))"_s);
    const QString book = own.filePath(u"Data.sdb"_s);
    app.conn.close();
    ASSERT_TRUE(QFile::copy(fees.book.databasePath(), book));
    ASSERT_TRUE(app.conn.open(book).ok());
    const auto closeBook = qScopeGuard([&] { app.conn.close(); });
    own.leave(QFileInfo(book).size() / 2);
    const auto tempLeft = [&] {
        return QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };

    const QString kept = target.filePath(u"20261229093000.zip"_s);
    auto done = backupData(app.conn, kept);
    ASSERT_TRUE(done.ok()) << done.error().text.toStdString();
    EXPECT_TRUE(isBackupArchive(kept));
    EXPECT_EQ(tempLeft(), QStringList{});
    const QByteArray archived = digest(kept);

    temp.leave(64 << 10);
    done = backupData(app.conn, target.filePath(u"20261229100000.zip"_s));
    ASSERT_FALSE(done.ok());
    EXPECT_EQ(done.error().text,
              u"临时文件夹（"_s + QDir::cleanPath(temp.path()) + u"）所在的磁盘空间不足"_s);
    EXPECT_EQ(tempLeft(), QStringList{u".fill"_s});
    temp.makeRoom();

    target.leave(64 << 10);
    done = backupData(app.conn, kept);
    ASSERT_FALSE(done.ok());
    EXPECT_EQ(done.error().text,
              u"备份文件夹（"_s + QDir::cleanPath(target.path()) + u"）所在的磁盘空间不足"_s);
    EXPECT_EQ(digest(kept), archived);
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files), QStringList{u"20261229093000.zip"_s});
    EXPECT_EQ(tempLeft(), QStringList{u".fill"_s});
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM Child"_s), 1);
}

}  // namespace
}  // namespace tamsel::test

/*
 * Tests the rules behind the administration dialogs without a window: passwords and sealed
 * secrets, operators and permissions, settings, backup and restore, and the clearing of former
 * pupils. Tests on a book change it through the rule functions, then look at the database and at
 * the copies held in AppContext. Some failures are provoked by SQLite triggers that abort a chosen
 * write, which shows whether a change in several steps is undone as a whole. Backup tests also run
 * unzip, zip, sh and sqlite3, which must be on the path. A successful restore closes the
 * connection, so it has to be opened again before the next query.
 */
#include "admin/rules/backup_rules.h"
#include "admin/rules/clear_data.h"
#include "admin/rules/operators.h"
#include "admin/rules/settings_rules.h"
#include "core/backup.h"
#include "core/procedures.h"
#include "platform/gbk.h"
#include "platform/secrets.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <functional>
#include <map>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

QStringList tableNames(Connection& conn) {
    QStringList names;
    auto rows = conn.query(u"SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"_s);
    if (rows.ok())
        for (const auto& row : rows->rows) names << displayText(row[0]);
    return names;
}

// Every row of every table, as text, in a fixed order.
QStringList everyRow(Connection& conn) {
    QStringList out;
    for (const QString& table : tableNames(conn)) {
        auto rows = conn.query(u"SELECT * FROM \""_s + table + u"\" ORDER BY rowid"_s);
        if (!rows.ok()) {
            // ASSERT_TRUE needs a void function, so an unreadable table is reported here and the
            // rest are still read.
            ADD_FAILURE() << "cannot read " << table.toStdString();
            continue;
        }
        for (const auto& row : rows->rows) {
            QStringList cells{table};
            for (const Value& v : row) cells << displayText(v, 4);
            out << cells.join(u'|');
        }
    }
    return out;
}

}  // namespace

TEST(Passwords, HashOlderFormAndEmpty) {
    const QString stored = hashPassword(u"秘密 1"_s);
    EXPECT_EQ(stored.size(), 50);
    EXPECT_TRUE(passwordMatches(stored, u"秘密 1"_s));
    EXPECT_FALSE(passwordMatches(stored, u"秘密1"_s));
    EXPECT_NE(hashPassword(u"秘密 1"_s), stored);  // salted
    // The older form is plain Base64 of the GBK bytes; such stored values still log in, but on the
    // whole password, not on its first character.
    const QString older = QString::fromLatin1(toGbk(u"张三"_s).toBase64());
    EXPECT_TRUE(passwordMatches(older, u"张三"_s));
    EXPECT_FALSE(passwordMatches(older, u"张"_s));
    // An empty stored value matches the empty password but not a typed one, and an empty password
    // does not match a stored hash.
    EXPECT_TRUE(passwordMatches(QString(), QString()));
    EXPECT_FALSE(passwordMatches(QString(), u"x"_s));
    EXPECT_FALSE(passwordMatches(stored, QString()));
}

TEST(Secrets, SealedOnlyOpensWithItsKey) {
    QTemporaryDir dir;
    // The key file is made at this path, and the permission check below asks that neither the
    // group nor others can read it.
    SecretBox box(dir.filePath(u"Secret.key"_s));
    auto sealed = box.seal(u"gateway"_s);
    ASSERT_TRUE(sealed.ok());
    EXPECT_FALSE(sealed->contains(u"gateway"_s));
    EXPECT_EQ(box.open(*sealed), u"gateway"_s);
    // Text that was not sealed comes back as it is, so a value stored in the clear can still be
    // read.
    EXPECT_EQ(box.open(u"plain"_s), u"plain"_s);
    EXPECT_EQ(
        QFile::permissions(dir.filePath(u"Secret.key"_s)) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
        QFileDevice::Permissions());
    QTemporaryDir other;
    // A second folder means a second key. Opening with the wrong one gives an empty string, not an
    // error or garbage.
    EXPECT_EQ(SecretBox(other.filePath(u"Secret.key"_s)).open(*sealed), QString());
}

class AdminRules : public ::testing::Test {
  protected:
    void SetUp() override {
        book.open();
        book.app().userId = 0;
    }
    test::Book book;
};

TEST_F(AdminRules, LoginByNameAndPassword) {
    AppContext& app = book.app();
    ASSERT_TRUE(saveOperator(app, {0, u"张"_s, {}, u"a1"_s, u"a1"_s, true, {1}}).ok());
    ASSERT_TRUE(saveOperator(app, {0, u"张三"_s, {}, u"b2"_s, u"b2"_s, true, {}}).ok());
    // checkLogin takes the administrator's hash as an argument, so nothing has to be stored for
    // that name; the operators saved above get ids 1 and 2.
    const QString admin = hashPassword(u"root"_s);
    struct Case {
        QString name, password;
        int userId;
        QString refusal;
    };
    // Spaces around name and password are trimmed, so " 张三 " with " b2 " logs in as 2 and a name
    // of spaces counts as empty. 张 with the password of 张三 is refused, as the whole name decides.
    const Case cases[] = {
        {u"张"_s, u"a1"_s, 1, {}},
        {u" 张三 "_s, u" b2 "_s, 2, {}},
        {u"张"_s, u"b2"_s, -1, u"密码错误！"_s},
        {u"ADMIN"_s, u"root"_s, 0, {}},
        {u"Admin"_s, u"a1"_s, -1, u"密码错误！"_s},
        {u"  "_s, u"a1"_s, -1, u"请输入操作员！"_s},
    };
    for (const Case& c : cases) {
        auto got = checkLogin(admin, app.sysUser, c.name, c.password);
        if (c.refusal.isEmpty()) {
            ASSERT_TRUE(std::holds_alternative<LoggedIn>(got)) << c.name.toStdString();
            EXPECT_EQ(std::get<LoggedIn>(got).userId, c.userId);
        } else {
            ASSERT_TRUE(std::holds_alternative<Refusal>(got)) << c.name.toStdString();
            EXPECT_EQ(std::get<Refusal>(got).message, c.refusal);
        }
    }
}

TEST_F(AdminRules, EditingKeepsPasswordReplacesPermissionsAndDeleteTakesThem) {
    AppContext& app = book.app();
    auto id = saveOperator(app, {0, u"李"_s, u"备"_s, u"p"_s, u"p"_s, true, {1, 2}});
    ASSERT_TRUE(id.ok());
    // A known id edits that operator. An empty password leaves the stored hash alone, while the
    // module list replaces the old one: {1, 2} becomes {3}.
    ASSERT_TRUE(saveOperator(app, {*id, u"李四"_s, {}, {}, {}, false, {3}}).ok());
    auto models = permittedModels(app, *id);
    ASSERT_TRUE(models.ok());
    EXPECT_EQ(*models, std::vector<int>{3});
    EXPECT_TRUE(passwordMatches(app.sysUser.find(*id)->userPwd, u"p"_s));
    EXPECT_EQ(app.sysUser.find(*id)->userName, u"李四"_s);
    ASSERT_TRUE(deleteOperator(app, *id).ok());
    EXPECT_EQ(book.number(u"SELECT count(*) FROM Permit"_s), 0);
    EXPECT_EQ(book.number(u"SELECT count(*) FROM SysUser"_s), 0);
}

TEST_F(AdminRules, AFailedPermissionWriteSavesNothingAndGivesTheIdsBack) {
    AppContext& app = book.app();
    // The operator's row itself can be written; the abort comes with its first permission, so what
    // is already saved has to be undone.
    book.sql(u"CREATE TRIGGER no_permit BEFORE INSERT ON Permit BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    EXPECT_FALSE(saveOperator(app, {0, u"王"_s, {}, {}, {}, true, {1}}).ok());
    EXPECT_EQ(book.number(u"SELECT count(*) FROM SysUser"_s), 0);
    EXPECT_EQ(app.sysUser.count(), 0);
    auto next = app.store.getNextId(u"SysUser"_s);
    ASSERT_TRUE(next.ok());
    // The id that the failed save drew is free again, so numbering goes on without a gap.
    EXPECT_EQ(*next, 1);
}

TEST_F(AdminRules, AdministratorPasswordFailureIsReported) {
    // Storing the password is an update if its row exists and an insert if not; refusing both
    // makes the write fail either way.
    book.sql(u"CREATE TRIGGER no_set BEFORE UPDATE ON Setting BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    book.sql(u"CREATE TRIGGER no_add BEFORE INSERT ON Setting BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    EXPECT_FALSE(changeOwnPassword(book.app(), u"new"_s).ok());
}

TEST_F(AdminRules, SettingsAreAllOrNothingAndTheSmsPasswordIsSealed) {
    AppContext& app = book.app();
    Settings next = app.settings;
    next.unitName = u"小天使幼儿园"_s;
    next.smsPassword = u"gatepw"_s;
    next.autoBackup = false;
    // A missing folder is accepted while automatic backup is off and refused once it is on.
    next.backupDir = u"/nowhere/at/all"_s;
    EXPECT_FALSE(checkSettings(next, app.programFolder).has_value());
    next.autoBackup = true;
    EXPECT_EQ(checkSettings(next, app.programFolder)->message, u"备份路径不存在！"_s);
    // The default hangs from the program folder, whatever the working folder is.
    next.backupDir = u"sysbak/"_s;
    EXPECT_EQ(checkSettings(next, app.programFolder)->message, u"备份路径不存在！"_s);
    ASSERT_TRUE(QDir(app.programFolder).mkdir(u"sysbak"_s));
    EXPECT_FALSE(checkSettings(next, app.programFolder).has_value());
    next.autoBackup = false;
    // Sealing is a step of its own before the save, so a failure there leaves the settings
    // unwritten. next keeps the readable password for the running program, and the sealed text is
    // handed over for the table.
    const auto sealed = sealSmsPassword(app.programFolder, next.smsPassword);
    ASSERT_TRUE(sealed.ok());
    ASSERT_TRUE(saveSettings(app, next, *sealed).ok());
    auto stored = app.conn.query(u"SELECT SettingValue FROM Setting WHERE SettingId='SmsPassword'"_s);
    ASSERT_TRUE(stored.ok() && !stored->empty());
    EXPECT_FALSE(std::get<QString>(stored->rows[0][0]).contains(u"gatepw"_s));
    auto again = screenSettings(app.store, app.programFolder);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->smsPassword, u"gatepw"_s);
    EXPECT_EQ(
        book.number(u"SELECT count(*) FROM Setting WHERE SettingId='AutoBackup' AND SettingValue='.F.'"_s),
        1);

    // Only the SmsSign row is refused. The new UnitName could be written, so its absence below
    // shows that the save is undone as a whole.
    book.sql(
        u"CREATE TRIGGER no_sms BEFORE UPDATE ON Setting WHEN NEW.SettingId='SmsSign' "
        u"BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    Settings later = app.settings;
    later.unitName = u"别的名字"_s;
    later.smsSign = u"签名"_s;
    EXPECT_FALSE(saveSettings(app, later, *sealed).ok());
    EXPECT_EQ(app.settings.unitName, u"小天使幼儿园"_s);
    EXPECT_EQ(book.number(u"SELECT count(*) FROM Setting WHERE SettingValue='别的名字'"_s), 0);
}

TEST_F(AdminRules, BackupPassesOutsideJudgesAndRestoresEveryRow) {
    AppContext& app = book.app();
    book.sql(u"INSERT INTO Handle VALUES (1, '甲', ''), (2, '乙', '')"_s);
    book.sql(
        u"INSERT INTO Child (ChildId, ChildTypeId, ChildName, ChildStatus) VALUES (1, 1, '王小明', '在校')"_s);
    book.sql(u"INSERT INTO Trans (TransId, ChildId, TransSum) VALUES (1, 1, 12345000)"_s);
    book.sql(u"INSERT INTO ChargeList (ListId, TransId, ListTotal) VALUES (1, 1, 12345000)"_s);
    book.sql(u"INSERT INTO Parents (ParentsId, ChildId, ParentsName) VALUES (1, 1, '王父')"_s);
    const QStringList before = everyRow(app.conn);
    const QString archive = QDir(book.folder()).filePath(u"one.zip"_s);
    // A file of the same name already lies there, and the backup has to replace it.
    QFile old(archive);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    ASSERT_TRUE(backupData(app.conn, archive).ok());
    EXPECT_EQ(QProcess::execute(u"unzip"_s, {u"-tq"_s, archive}), 0);
    EXPECT_TRUE(isBackupArchive(archive));
    // The database cannot be its own backup target; without this refusal the archive would
    // overwrite the book.
    EXPECT_FALSE(backupData(app.conn, app.conn.path()).ok());

    // The entry, taken out by another program, is a sound database.
    QTemporaryDir out;
    ASSERT_EQ(QProcess::execute(u"unzip"_s, {u"-q"_s, archive, u"-d"_s, out.path()}), 0);
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{u"Data.sdb"_s});
    QProcess judge;
    // A separate sqlite3 process opens the extracted file, so the verdict does not depend on the
    // program's own code.
    judge.start(u"sqlite3"_s, {out.filePath(u"Data.sdb"_s), u"PRAGMA integrity_check"_s});
    ASSERT_TRUE(judge.waitForFinished(30000));
    EXPECT_EQ(judge.readAllStandardOutput().trimmed(), "ok");

    // Each table is emptied first, so the rows compared below can only come from the archive.
    for (const QString& table : tableNames(app.conn)) book.sql(u"DELETE FROM \""_s + table + u'"');
    ASSERT_TRUE(restoreData(app.conn, archive).ok());
    // A successful restore leaves the connection closed, and the caller reopens it on the replaced
    // file.
    EXPECT_FALSE(app.conn.isOpen());
    ASSERT_TRUE(app.conn.open(book.databasePath()).ok());
    EXPECT_EQ(everyRow(app.conn), before);
    EXPECT_EQ(book.number(u"SELECT count(*) FROM Handle"_s), 2);
    auto check = app.conn.query(u"PRAGMA integrity_check"_s);
    ASSERT_TRUE(check.ok());
    EXPECT_EQ(std::get<QString>(check->rows[0][0]), u"ok"_s);
}

TEST_F(AdminRules, BadArchivesLeaveTheBookUntouched) {
    AppContext& app = book.app();
    book.sql(u"INSERT INTO Handle VALUES (7, '丙', '')"_s);
    QTemporaryDir dir;
    const QString good = dir.filePath(u"good.zip"_s);
    ASSERT_TRUE(backupData(app.conn, good).ok());
    QFile whole(good);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    auto write = [&](const QString& name, const QByteArray& data) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return dir.filePath(name);
    };
    // Has the entry name a backup uses, but its content is not a database.
    QFile text(dir.filePath(u"Data.sdb"_s));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no database here");
    text.close();
    QDir(dir.path()).mkdir(u"sub"_s);
    QFile::copy(dir.filePath(u"Data.sdb"_s), dir.filePath(u"sub/Data.sdb"_s));
    const QString notBook = dir.filePath(u"notbook.zip"_s);
    QProcess::execute(u"sh"_s, {u"-c"_s, u"cd '"_s + dir.path() + u"' && zip -q notbook.zip Data.sdb"_s});
    const QString inFolder = dir.filePath(u"folder.zip"_s);
    QProcess::execute(u"sh"_s, {u"-c"_s, u"cd '"_s + dir.path() + u"' && zip -q folder.zip sub/Data.sdb"_s});
    // Four ways to fail: half an archive, which lacks the directory a zip keeps at its end; the
    // letters PK with no archive behind them; an entry that is no database; and an entry inside a
    // folder, not at the top level.
    const QString paths[] = {write(u"cut.zip"_s, bytes.left(bytes.size() / 2)),
                             write(u"junk.zip"_s, "PK junk"), notBook, inFolder};
    for (const QString& path : paths) {
        auto done = restoreData(app.conn, path);
        ASSERT_FALSE(done.ok()) << path.toStdString();
        EXPECT_EQ(done.error().text, u"数据格式错误！"_s) << path.toStdString();
        EXPECT_TRUE(app.conn.isOpen());
        EXPECT_EQ(book.number(u"SELECT count(*) FROM Handle"_s), 1);
    }
}

// An archive made by hand from a copy of the book with statements run on it.
static QString doctoredArchive(const QString& book, const QString& folder, const QStringList& statements) {
    // The callers reuse one folder, so leftovers are removed: zip would otherwise update the
    // earlier archive.
    QDir(folder).removeRecursively();
    EXPECT_TRUE(QDir().mkpath(folder));
    const QString copy = QDir(folder).filePath(u"Data.sdb"_s);
    EXPECT_TRUE(QFile::copy(book, copy));
    {
        // The block ends the connection before zip reads the file, so the archive holds the
        // finished changes.
        Connection conn;
        EXPECT_TRUE(conn.open(copy).ok());
        for (const QString& sql : statements) {
            auto done = conn.execute(sql);
            // The streamed error text is evaluated only if the expectation fails, so error() is
            // not called on a success.
            EXPECT_TRUE(done.ok()) << sql.toStdString() << done.error().text.toStdString();
        }
    }
    EXPECT_EQ(QProcess::execute(u"sh"_s, {u"-c"_s, u"cd '"_s + folder + u"' && zip -q book.zip Data.sdb"_s}),
              0);
    return QDir(folder).filePath(u"book.zip"_s);
}

// The trial: an archive whose book held a trigger that blanked every password on the next edit of a child was
// restored. A book that brings a trigger, a view or an index the program does not make is refused, naming
// them, and the book in use stays as it was; what the program's own books hold, an older release's included,
// is restored.
TEST_F(AdminRules, ARestoredArchiveBringsNothingButTheBook) {
    AppContext& app = book.app();
    ASSERT_TRUE(saveOperator(app, {0, u"张三"_s, {}, u"a1"_s, u"a1"_s, true, {1}}).ok());
    book.sql(
        u"INSERT INTO Child (ChildId, ChildTypeId, ChildName, ChildStatus) VALUES (1, 1, '王小明', '在校')"_s);
    QTemporaryDir dir;
    const QString made = dir.filePath(u"made"_s);
    // Closed while the file is copied, so the copy is complete and nothing writes to it midway.
    app.conn.close();
    {
        QFile live(book.databasePath());
        ASSERT_TRUE(QDir().mkpath(made));
        ASSERT_TRUE(live.copy(QDir(made).filePath(u"Data.sdb"_s)));
    }
    ASSERT_TRUE(app.conn.open(book.databasePath()).ok());
    const QString source = QDir(made).filePath(u"Data.sdb"_s);
    const QString prefix = u"数据格式错误！\n备份文件中含有本程序不建立的触发器或视图："_s;

    struct Refused {
        const char* what;
        QStringList statements;
        QString named;
    };
    // The last two cases reuse names of the program's own indexes. A check by name alone would let
    // them pass, so the kind of object and its definition have to count too.
    const std::vector<Refused> refused = {
        {"a trigger that blanks the passwords",
         {u"CREATE TRIGGER wipe AFTER UPDATE ON Child BEGIN UPDATE SysUser SET UserPwd = ''; END"_s},
         u"触发器 wipe（表 Child）"_s},
        {"a trigger on new receipts and a view",
         {u"CREATE TRIGGER zero_sum AFTER INSERT ON Trans BEGIN "
          u"UPDATE Trans SET TransSum = 0 WHERE TransId = NEW.TransId; END"_s,
          u"CREATE VIEW everyone AS SELECT UserName, UserPwd FROM SysUser"_s},
         u"触发器 zero_sum（表 Trans）、视图 everyone"_s},
        {"a trigger under the name of the program's own index, on its table",
         {u"DROP INDEX ChargeList_TransId"_s,
          u"CREATE TRIGGER ChargeList_TransId AFTER INSERT ON ChargeList BEGIN DELETE FROM OweList; END"_s},
         u"触发器 ChargeList_TransId（表 ChargeList）"_s},
        {"the program's own index made unique",
         {u"DROP INDEX OweList_TransId"_s, u"CREATE UNIQUE INDEX OweList_TransId ON OweList (TransId)"_s},
         u"索引 OweList_TransId（表 OweList）"_s},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.what);
        const QString archive = doctoredArchive(source, dir.filePath(u"doctored"_s), r.statements);
        // The whole file is kept as bytes, which shows more than equal rows would: a refused
        // restore may not touch a single page.
        const QByteArray before = [&] {
            QFile f(book.databasePath());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        auto done = restoreData(app.conn, archive);
        ASSERT_FALSE(done.ok());
        EXPECT_EQ(done.error().text, prefix + r.named);
        EXPECT_TRUE(app.conn.isOpen());
        QFile after(book.databasePath());
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), before);
        EXPECT_EQ(QDir(book.folder()).entryList({u"Data.sdb.work-*"_s}, QDir::AllEntries | QDir::Hidden),
                  QStringList{});
    }

    // What the program's own books hold: its indexes, the key index of Setting, and tables it does not know
    // with their own key indexes; and an older release's book, without the later tables and indexes, which
    // the upgrade then brings up to date.
    struct Restored {
        const char* what;
        QStringList statements;
    };
    // SQLite makes indexes by itself for a TEXT PRIMARY KEY and a UNIQUE column; these must not
    // count as foreign.
    const std::vector<Restored> restored = {
        {"a table the program does not know",
         {u"CREATE TABLE Notes (NoteId TEXT PRIMARY KEY, Note TEXT UNIQUE)"_s}},
        {"an older release's book",
         {u"DROP TABLE ExpendItem"_s, u"DROP TABLE ExpendList"_s, u"DROP TABLE PayMode"_s,
          u"DROP TABLE CashFlow"_s, u"DROP TABLE Leave"_s,
          u"DELETE FROM Setting WHERE SettingId IN ('PayMode','ExpendItem')"_s,
          u"ALTER TABLE Child DROP COLUMN Prepayment"_s, u"ALTER TABLE Trans DROP COLUMN TransPrepaid"_s,
          u"DROP INDEX ChargeList_TransId"_s, u"DROP INDEX OweList_TransId"_s}},
    };
    for (const Restored& r : restored) {
        SCOPED_TRACE(r.what);
        const QString archive = doctoredArchive(source, dir.filePath(u"doctored"_s), r.statements);
        auto done = restoreData(app.conn, archive);
        ASSERT_TRUE(done.ok()) << done.error().text.toStdString();
        // openData works on an open connection, so the restored file is opened first; openData
        // then upgrades it and fills the tables in memory.
        ASSERT_TRUE(app.conn.open(book.databasePath()).ok());
        ASSERT_TRUE(openData(app));
        EXPECT_EQ(app.child.count(), 1);
        // In the older book PayMode was dropped, so finding entry 1 shows that the upgrade made
        // the table and its first rows again.
        ASSERT_NE(app.payMode.find(1), nullptr);
        EXPECT_EQ(book.number(
                      u"SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE '%TransId'"_s),
                  2);
    }
}

TEST_F(AdminRules, AutoBackupRotatesOnlyOurArchivesAfterWriting) {
    AppContext& app = book.app();
    QTemporaryDir dir;
    app.settings.autoBackup = true;
    // With two to keep, old2.zip and the new archive stay and old1.zip goes. photos.zip is neither
    // removed nor counted, as its content is not a backup.
    app.settings.backupTimes = 2;
    app.settings.backupDir = dir.path();  // no final separator
    ASSERT_TRUE(backupData(app.conn, dir.filePath(u"old1.zip"_s)).ok());
    ASSERT_TRUE(backupData(app.conn, dir.filePath(u"old2.zip"_s)).ok());
    QFile foreign(dir.filePath(u"photos.zip"_s));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("not ours");
    foreign.close();
    // Set far back, so that old1.zip is plainly the oldest.
    QFile(dir.filePath(u"old1.zip"_s))
        .setFileTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime);
    EXPECT_EQ(autoBackup(app), QString());
    EXPECT_FALSE(QFile::exists(dir.filePath(u"old1.zip"_s)));
    EXPECT_TRUE(QFile::exists(dir.filePath(u"old2.zip"_s)));
    EXPECT_TRUE(QFile::exists(dir.filePath(u"photos.zip"_s)));
    EXPECT_TRUE(QFile::exists(dir.filePath(u"20261229093000.zip"_s)));

    app.settings.backupDir = dir.filePath(u"missing"_s);
    EXPECT_EQ(autoBackup(app), u"默认备份路径不存在"_s);
}

// A book damaged on disk: the root page of Trans pointed at another table's, or a pair of pages zeroed.
// Either backup refuses to keep a copy of it, says why, and rotates no sound archive away.
TEST_F(AdminRules, ABackupOfADamagedBookIsNotKeptAndKeepsEverySoundArchive) {
    AppContext& app = book.app();
    book.sql(
        u"INSERT INTO Child (ChildId, ChildTypeId, ChildName, ChildStatus) VALUES (1, 1, '王小明', '在校')"_s);
    // Enough rows to spread Trans over several pages. Both %1 marks take the first arg, so row 3
    // gets id 3, sum 30000 and memo 学费第3期.
    for (int i = 1; i <= 400; ++i)
        book.sql(
            u"INSERT INTO Trans (TransId, ChildId, TransSum, TransMemo) VALUES (%1, 1, %2, '学费第%1期')"_s
                .arg(i)
                .arg(i * 10000));
    const QString sound = QDir(book.folder()).filePath(u"sound.sdb"_s);
    ASSERT_TRUE(QFile::copy(book.databasePath(), sound));
    const qint64 pageSize = book.number(u"PRAGMA page_size"_s);
    // SQLite counts pages from 1, and page 1 holds the file header and the schema, so a table's
    // root lies beyond it.
    const qint64 transRoot = book.number(u"SELECT rootpage FROM sqlite_master WHERE name='Trans'"_s);
    const qint64 childRoot = book.number(u"SELECT rootpage FROM sqlite_master WHERE name='Child'"_s);
    ASSERT_GT(transRoot, 1);

    auto outside = [](const QString& path, const QString& sql) {
        return QProcess::execute(u"sqlite3"_s, {path, sql});
    };
    struct Damage {
        const char* what;
        std::function<void(const QString&)> apply;
    };
    const Damage damages[] = {
        {"the root page of Trans moved",
         [&](const QString& path) {
             // Trans now points at the pages of Child. Each page is still well formed, so the
             // damage lies in the schema alone.
             ASSERT_EQ(outside(path,
                               u"PRAGMA writable_schema=ON; UPDATE sqlite_master SET rootpage=%1 "
                               u"WHERE name='Trans'"_s.arg(childRoot)),
                       0);
         }},
        {"a pair of pages zeroed",
         [&](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // Page n starts at (n - 1) * pageSize, so this is the start of page transRoot + 2.
             // With a root of 5 and pages of 4096 bytes, the offset 24576 begins page 7, and pages
             // 7 and 8 are blanked.
             ASSERT_TRUE(file.seek((transRoot + 1) * pageSize));
             ASSERT_EQ(file.write(QByteArray(int(2 * pageSize), '\0')), 2 * pageSize);
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        QTemporaryDir dir;
        app.settings.autoBackup = true;
        app.settings.backupTimes = 3;
        app.settings.backupDir = dir.path();
        std::map<QString, QByteArray> kept;
        // Three archives fill the limit of three, so keeping one more would push one out.
        for (const char* name : {"20261201093000.zip", "20261202093000.zip", "20261203093000.zip"}) {
            const QString path = dir.filePath(QString::fromLatin1(name));
            ASSERT_TRUE(backupData(app.conn, path).ok());
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            kept[QString::fromLatin1(name)] = f.readAll();
        }

        // SQLite must not hold the file while it is swapped, so the connection is closed first and
        // opened on the damaged copy.
        app.conn.close();
        ASSERT_TRUE(QFile::remove(book.databasePath()));
        ASSERT_TRUE(QFile::copy(sound, book.databasePath()));
        damage.apply(book.databasePath());
        // Opening succeeds on the damaged file, so the backup itself has to find the damage.
        ASSERT_TRUE(app.conn.open(book.databasePath()).ok());

        // The exit's backup and one by hand over an archive of the same name.
        const QString message = autoBackup(app);
        EXPECT_TRUE(message.startsWith(u"备份失败！\n数据文件已损坏"_s)) << message.toStdString();
        // Aimed at an archive that exists, so a failed backup is seen to leave the old one in
        // place.
        auto byHand = backupData(app.conn, dir.filePath(u"20261201093000.zip"_s));
        ASSERT_FALSE(byHand.ok());
        EXPECT_TRUE(byHand.error().text.contains(u"没有通过完整性检查"_s));

        const QStringList there = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(there.size(), 3) << there.join(u' ').toStdString();
        for (const auto& [name, bytes] : kept) {
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
            EXPECT_EQ(f.readAll(), bytes) << name.toStdString();
        }
        // The open book keeps its lock file, so that is the one name allowed here.
        EXPECT_EQ(QDir(book.folder()).entryList({u"Data.sdb.*"_s}, QDir::AllEntries | QDir::Hidden),
                  QStringList{u"Data.sdb.lock"_s})
            << "no working folder is left beside the book";
        // Back to the sound book for the next damage.
        app.conn.close();
        ASSERT_TRUE(QFile::remove(book.databasePath()));
        ASSERT_TRUE(QFile::copy(sound, book.databasePath()));
        ASSERT_TRUE(app.conn.open(book.databasePath()).ok());
    }
}

TEST_F(AdminRules, WhatAKilledBackupOrRestoreLeftBesideTheBookIsCleared) {
    // Names as an interrupted run leaves them: a restore file with or without a random ending, and
    // work folders with files inside.
    const QString db = book.databasePath();
    const QStringList left = {db + u".restore"_s, db + u".restore.Xb3kQ1"_s, db + u".work-a1B2c3/Data.sdb"_s,
                              db + u".work-a1B2c3/pages.sdb"_s, db + u".work-ZZZZZZ/backup.zip"_s};
    // These share the start of the book's name but match no work pattern, so clearing by prefix
    // alone would take them too.
    const QStringList kept = {db + u".keep"_s, QDir(book.folder()).filePath(u"Data.sdb-notes.txt"_s)};
    for (const QString& name : left + kept) {
        QDir().mkpath(QFileInfo(name).absolutePath());
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("left");
    }
    clearWorkFiles(db);
    for (const QString& name : left) EXPECT_FALSE(QFileInfo::exists(name)) << name.toStdString();
    EXPECT_EQ(QDir(book.folder()).entryList({u"Data.sdb.work-*"_s}, QDir::AllEntries | QDir::Hidden),
              QStringList{});
    for (const QString& name : kept) EXPECT_TRUE(QFileInfo::exists(name)) << name.toStdString();
    EXPECT_EQ(book.number(u"SELECT count(*) FROM Setting WHERE SettingId='AutoBackup'"_s), 1);
}

TEST_F(AdminRules, ClearingFormerPupilsAndARolledBackClearing) {
    AppContext& app = book.app();
    book.sql(
        u"INSERT OR REPLACE INTO ChildType (ChildTypeId, ChildTypeParentId, ChildTypeName) VALUES (1, 0, '小班')"_s);
    // Child 1 still attends; 2 is suspended and 3 has graduated, and both count as former pupils.
    book.sql(
        u"INSERT INTO Child (ChildId, ChildTypeId, ChildName, ChildStatus) VALUES "
        u"(1, 1, '在', '在校'), (2, 1, '停', '停学'), (3, 1, '毕', '毕业')"_s);
    book.sql(u"INSERT INTO Trans (TransId, ChildId) VALUES (1, 1), (2, 2), (3, 3)"_s);
    book.sql(u"INSERT INTO ChargeList (ListId, TransId) VALUES (1, 1), (2, 2), (3, 3)"_s);
    book.sql(u"INSERT INTO Parents (ParentsId, ChildId) VALUES (1, 1), (2, 3)"_s);
    // The rows went in by SQL, past the tables in memory, so these are filled before the rule
    // reads them.
    for (TableBase* t : app.tables()) ASSERT_TRUE(t->fill().ok());

    book.sql(u"CREATE TRIGGER no_cash BEFORE DELETE ON CashFlow BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    // A row trigger fires only when there is a row to delete, so CashFlow needs one for the
    // refusal to happen.
    book.sql(u"INSERT INTO CashFlow (CashFlowId) VALUES (1)"_s);
    // clearData returns the error text, and an empty one on success. After the refusal, the pupils
    // in memory and the receipts in the database are all still there.
    EXPECT_FALSE(clearData(app, {true, true, false}).empty());
    EXPECT_EQ(app.child.count(), 3);
    EXPECT_EQ(book.number(u"SELECT count(*) FROM Trans"_s), 3);
    book.sql(u"DROP TRIGGER no_cash"_s);

    // Children 2 and 3 go, and with them their receipts, charge lines and the parent of child 3,
    // so one row is left in each table.
    EXPECT_TRUE(clearData(app, {true, false, false}).empty());
    EXPECT_EQ(book.number(u"SELECT count(*) FROM Child WHERE ChildId<>1"_s), 0);
    EXPECT_EQ(book.number(u"SELECT count(*) FROM Trans"_s), 1);
    EXPECT_EQ(book.number(u"SELECT count(*) FROM ChargeList"_s), 1);
    EXPECT_EQ(book.number(u"SELECT count(*) FROM Parents"_s), 1);
}

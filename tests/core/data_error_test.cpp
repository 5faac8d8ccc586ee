// A database failure is told in the office's words for the kinds that an office meets (the disk full, the
// file read-only, damaged or in use), SQLite's own words after them. Each is brought about for real.

#include "core/database.h"
#include "support/fixture.h"
#include "support/small_disk.h"

#include <QFile>

#include <sqlite3.h>
#include <sys/mount.h>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// A handler's memo long enough that saving it needs pages that a full disk does not have.
Result<int> saveLongMemo(Connection& conn) {
    return conn.execute(u"INSERT INTO Handle (ID, HandleName, HandleMemo) VALUES (90, ?, ?)"_s,
                        {u"周老师"_s, QString(200000, u'备')});
}

// The whole disk turned read-only, as a write-protected USB disk is.
// One file turned read-only, bound over itself, its folder still writable.
bool makeReadOnly(const QString& file) {
    const QByteArray name = QFile::encodeName(file);
    return ::mount(name.constData(), name.constData(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, name.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

void expectTold(const Error& error, const QString& ours, const QString& sqlites) {
    const QString told = dataErrorText(error);
    EXPECT_TRUE(told.startsWith(ours)) << told.toStdString();
    EXPECT_TRUE(told.contains(sqlites)) << told.toStdString();
}

}  // namespace

TEST(DataError, AFullDiskIsToldAsSuch) {
    test::SmallDisk disk(4 << 20);
    TAMSEL_NEED_SMALL_DISK(disk);
    const QString path = disk.filePath(u"Data.sdb"_s);
    ASSERT_TRUE(createDatabase(path).ok());
    Connection conn;
    ASSERT_TRUE(conn.open(path).ok());
    disk.leave(8192);
    auto saved = saveLongMemo(conn);
    ASSERT_FALSE(saved.ok());
    expectTold(saved.error(), u"磁盘空间已满"_s, u"database or disk is full"_s);

    // The message as the office sees it.
    AppContext app(disk.path());
    test::ScriptedMessages messages;
    app.messages = &messages;
    messages.expect(u"读取数据发生错误！错误信息为：\n磁盘空间已满"_s);
    dataErr(app, saved.error());
}

// The trial: a start with no byte free said that another program used the book, though no other copy ran and
// no lock was there. The lock that cannot be written is told by the disk.
TEST(DataError, ALockThatAFullDiskCannotTakeIsToldAsAFullDisk) {
    test::SmallDisk disk(4 << 20);
    TAMSEL_NEED_SMALL_DISK(disk);
    const QString path = disk.filePath(u"Data.sdb"_s);
    ASSERT_TRUE(createDatabase(path).ok());
    ASSERT_FALSE(QFile::exists(path + u".lock"_s));
    disk.leave(0);
    Connection conn;
    auto opened = conn.open(path);
    ASSERT_FALSE(opened.ok());
    expectTold(opened.error(), u"磁盘空间已满"_s, u"Data.sdb.lock"_s);
    EXPECT_FALSE(dataErrorText(opened.error()).contains(u"其他程序"_s)) << opened.error().text.toStdString();
    EXPECT_FALSE(QFile::exists(path + u".lock"_s)) << "no empty lock is left behind";
    disk.makeRoom();
    EXPECT_TRUE(conn.open(path).ok());
}

TEST(DataError, AReadOnlyFileOrFolderIsToldAsSuch) {
    test::SmallDisk disk(8 << 20);
    TAMSEL_NEED_SMALL_DISK(disk);
    const QString path = disk.filePath(u"Data.sdb"_s);
    ASSERT_TRUE(createDatabase(path).ok());
    ASSERT_TRUE(makeReadOnly(path));
    {
        Connection conn;
        ASSERT_TRUE(conn.open(path).ok());  // the folder takes the lock; the book itself opens for reading
        auto saved = saveLongMemo(conn);
        ASSERT_FALSE(saved.ok());
        expectTold(saved.error(), u"数据文件是只读的"_s, u"readonly database"_s);
    }
    // A whole folder that cannot be written, as on a write-protected USB disk: refused at the open.
    ASSERT_TRUE(disk.makeReadOnly());
    Connection conn;
    auto opened = conn.open(path);
    ASSERT_FALSE(opened.ok());
    expectTold(opened.error(), u"数据文件是只读的"_s, u"文件夹不允许写入"_s);
}

TEST(DataError, ADamagedPageIsToldAsSuch) {
    test::Book book;
    {
        Connection conn;
        ASSERT_TRUE(conn.open(book.databasePath()).ok());
        conn.beginTrans();
        for (int id = 100; id < 1100; ++id)
            ASSERT_TRUE(conn.execute(u"INSERT INTO Handle (ID, HandleName, HandleMemo) VALUES (?, ?, ?)"_s,
                                     {qint64(id), u"经手人"_s, QString(60, u'注')})
                            .ok());
        ASSERT_TRUE(conn.commitTrans().ok());
    }
    // A page in the middle of the handlers' rows, overwritten as a failing disk leaves it.
    const auto [root, pageSize] = [&] {
        Connection conn;
        EXPECT_TRUE(conn.open(book.databasePath()).ok());
        auto rows = conn.query(
            u"SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master WHERE name='Handle'"_s);
        return rows && !rows->empty()
                   ? std::pair{std::get<qint64>(rows->rows[0][0]), std::get<qint64>(rows->rows[0][1])}
                   : std::pair<qint64, qint64>{0, 0};
    }();
    ASSERT_GT(root, 0);
    QFile file(book.databasePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek((root - 1) * pageSize));
    file.write(QByteArray(int(pageSize), '\xA5'));
    file.close();

    Connection conn;
    ASSERT_TRUE(conn.open(book.databasePath()).ok());
    auto read = conn.query(u"SELECT * FROM Handle"_s);
    ASSERT_FALSE(read.ok());
    expectTold(read.error(), u"数据文件已损坏"_s, u"malformed"_s);
}

TEST(DataError, ABookInUseIsToldAsSuch) {
    test::Book book;
    Connection conn;
    ASSERT_TRUE(conn.open(book.databasePath()).ok());
    // Another program holds the file for writing, as a copy tool or a second program would.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(book.databasePath()).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto saved = saveLongMemo(conn);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_FALSE(saved.ok());
    expectTold(saved.error(), u"数据文件正被其他程序使用"_s, u"database is locked"_s);
}

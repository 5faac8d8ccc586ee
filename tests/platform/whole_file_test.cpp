// Files written whole or not at all, on a real disk that runs full.
#include "platform/whole_file.h"
#include "platform/keyed_store.h"
#include "support/small_disk.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// Returns "(none)" for a file that cannot be opened, so a vanished file does not compare equal to
// an empty one.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

// Repeats the alphabet, so a cut or shifted file differs from the expected one: bytes(28) is a to
// z followed by "ab".
QByteArray bytes(qsizetype size) {
    QByteArray b(size, '\0');
    for (qsizetype i = 0; i < size; ++i) b[i] = char('a' + i % 26);
    return b;
}

// Gives each test a small disk of its own, 1 MiB in size, with one file already on it. Tests then
// shrink the free space with leave() and give it back with makeRoom().
class WholeFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        TAMSEL_NEED_SMALL_DISK(disk);
        ASSERT_TRUE(writeWholeFile(older, "the file before").ok());
    }
    // Nothing but the files the test made: no half-written file beside them.
    QStringList names() const {
        // The filter matches part of a name, so other files on the disk do not disturb the
        // comparison.
        return QDir(disk.path()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name).filter(u"older"_s);
    }
    // Must stay declared before the path below, whose initializer calls disk.filePath(); members
    // are initialized in the order of declaration.
    test::SmallDisk disk{qint64(1) << 20};
    QString older = disk.filePath(u"older.xls"_s);
};

// The trial's case: 4,608 bytes into the last 4 KB. A buffered write reported this as saved, over a file
// cut at 4,096 bytes.
TEST_F(WholeFiles, AFileThatDoesNotFitFailsAndLeavesTheOlderOne) {
    disk.leave(4096);
    // The first size misses the free space by only 512 bytes, the second is as large as the whole
    // disk. Both must give the same message and leave the same 15 bytes behind.
    for (const qsizetype size : {qsizetype(4608), qsizetype(1) << 20}) {
        auto written = writeWholeFile(older, bytes(size));
        ASSERT_FALSE(written.ok()) << size;
        EXPECT_EQ(written.error().text, u"磁盘空间不足"_s);
        EXPECT_EQ(contents(older), "the file before");
        EXPECT_EQ(names(), QStringList{u"older.xls"_s});
    }
    // Appending has to be whole or nothing too: a part of the 8,192 bytes added to the end would
    // show in the comparison.
    auto appended = appendWholeFile(older, bytes(8192));
    ASSERT_FALSE(appended.ok());
    EXPECT_EQ(contents(older), "the file before");

    // With room again the same 4,608 bytes go through, which shows that the refusal came from the
    // lack of space and that the failures left nothing blocking the path.
    disk.makeRoom();
    ASSERT_TRUE(writeWholeFile(older, bytes(4608)).ok());
    EXPECT_EQ(contents(older), bytes(4608));
    ASSERT_TRUE(appendWholeFile(older, "!").ok());
    EXPECT_EQ(contents(older), bytes(4608) + "!");
    ASSERT_TRUE(copyWholeFile(older, disk.filePath(u"older-copy.xls"_s)).ok());
    EXPECT_EQ(contents(disk.filePath(u"older-copy.xls"_s)), bytes(4608) + "!");
}

TEST_F(WholeFiles, AFileWrittenInPiecesIsPutInPlaceOnlyWhenCommitted) {
    {
        // The inner scope matters: the destructor runs at its end, and the checks after it look at
        // what an uncommitted file leaves behind.
        WholeFile file(older);
        ASSERT_TRUE(file.open().ok());
        ASSERT_TRUE(file.write("new "));
        EXPECT_EQ(contents(older), "the file before");
        // Never committed: thrown away.
    }
    EXPECT_EQ(contents(older), "the file before");
    EXPECT_EQ(names(), QStringList{u"older.xls"_s});

    disk.leave(8192);
    WholeFile file(older);
    ASSERT_TRUE(file.open().ok());
    bool wrote = true;
    // The ninth piece brings the total to 9,000 bytes, past the 8,192 left. The loop offers up to
    // 64,000, so the failure may also surface some pieces later.
    for (int i = 0; i < 64 && wrote; ++i) wrote = file.write(bytes(1000));
    EXPECT_FALSE(wrote);
    EXPECT_FALSE(file.write("more")) << "a failed file takes nothing further";
    // The commit after a failed write must still give the reason for that failure, and must not
    // put the partial file in place.
    EXPECT_EQ(file.commit().error().text, u"磁盘空间不足"_s);
    EXPECT_EQ(contents(older), "the file before");

    // A folder in the way, and a folder that is not there.
    ASSERT_TRUE(QDir(disk.path()).mkdir(u"taken"_s));
    EXPECT_FALSE(writeWholeFile(disk.filePath(u"taken"_s), "x").ok());
    EXPECT_FALSE(writeWholeFile(disk.filePath(u"gone/file"_s), "x").ok());
}

TEST_F(WholeFiles, TheLayoutStoreKeepsItsFileWholeAndItsEntriesPending) {
    const QString path = disk.filePath(u"Layout.ini"_s);
    {
        // iniset() picks the section that the following reads and writes act on, so it comes first
        // for each store and again at each change of section.
        KeyedStore store(path);
        store.iniset(u"3A0C5E11"_s);
        store.iniwrite(u"1"_s, u"80"_s);
        store.iniwrite(u"2"_s, u"HIDE"_s);
        // Spaces at both ends, quotes and a line break would be lost or misread if written
        // plainly; the second store below must read the value back exactly.
        store.iniwrite(u"3"_s, u" spaced \"text\"\nover lines "_s);
        ASSERT_TRUE(store.sync().ok());
    }
    const QByteArray before = contents(path);
    {
        KeyedStore store(path);
        store.iniset(u"3A0C5E11"_s);
        EXPECT_EQ(store.iniread(u"1"_s, {}), u"80"_s);
        EXPECT_EQ(store.iniread(u"3"_s, {}), u" spaced \"text\"\nover lines "_s);
        store.iniset(u"BIG"_s);
        // The values alone have more than 12 characters each, over 24,000 bytes together, so they
        // cannot fit into the 4,096 bytes left.
        for (int c = 1; c <= 2000; ++c) store.iniwrite(QString::number(c), u"wide column %1"_s.arg(c));
        disk.leave(4096);
        EXPECT_FALSE(store.sync().ok());
        EXPECT_EQ(contents(path), before);
        disk.makeRoom();
        // Nothing is written to the store again before this call, so it can only succeed in full
        // if the failed sync kept the 2,000 entries.
        EXPECT_TRUE(store.sync().ok()) << "the entries stayed pending";
    }
    // A fresh store on the same path sees only what reached the disk: the new section, and the
    // older one that had to survive the rewrite.
    KeyedStore again(path);
    again.iniset(u"BIG"_s);
    EXPECT_EQ(again.iniread(u"2000"_s, {}), u"wide column 2000"_s);
    again.iniset(u"3A0C5E11"_s);
    EXPECT_EQ(again.iniread(u"2"_s, {}), u"HIDE"_s);
}

// A layout file written by earlier versions reads as it did, and one that is no store reads as empty.
TEST(KeyedStoreFile, ReadsEarlierFilesAndTakesDamageForEmpty) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Layout.ini"_s);
    ASSERT_TRUE(writeWholeFile(path, "[AB12]\n1=80\n2=HIDE\n\n[CD34]\n1=\"quoted, text\"\n").ok());
    KeyedStore store(path);
    store.iniset(u"AB12"_s);
    EXPECT_EQ(store.iniread(u"2"_s, {}), u"HIDE"_s);
    store.iniset(u"CD34"_s);
    EXPECT_EQ(store.iniread(u"1"_s, {}), u"quoted, text"_s);
    EXPECT_EQ(store.iniread(u"9"_s, u"none"_s), u"none"_s);

    // The entry 1=80 stands before the damage and is well formed, yet the default is expected: the
    // file is dropped as a whole, not read up to the bad bytes.
    ASSERT_TRUE(writeWholeFile(path, QByteArray("[AB12]\n1=80\n\x01\x02 damaged", 21)).ok());
    KeyedStore damaged(path);
    damaged.iniset(u"AB12"_s);
    EXPECT_EQ(damaged.iniread(u"1"_s, u"none"_s), u"none"_s);
}

}  // namespace

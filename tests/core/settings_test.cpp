/*
 * Exercises SettingsStore against an opened book: named counters, plain text values, receipt
 * numbers and the settings that screenSettings reads as a group. They share one store of keys and
 * values, so a test can put a counter or receipt number near its limit with writeValue and then
 * ask for the next one. Later expectations in a test build on the values stored by earlier calls.
 */
#include "core/settings_store.h"
#include "support/fixture.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { book.open(); }
    test::Book book;
    SettingsStore& store() { return book.app().store; }
};

TEST_F(SettingsTest, CountersStartAtOneIgnoreCaseAndRestartOnJunk) {
    EXPECT_EQ(*store().getNextId(u"trans"_s), 1);
    EXPECT_EQ(*store().getNextId(u"Trans"_s), 2);
    // The stored value is the last id handed out, under one key whatever its case.
    EXPECT_EQ(*store().readValue(u"TRANS"_s, u"0"_s), u"2"_s);
    ASSERT_TRUE(store().writeValue(u"Leave"_s, u"abc"_s).ok());
    EXPECT_EQ(*store().getNextId(u"Leave"_s), 1);
    // 10.00 counts as 10, so the next id is 11, whereas abc above counts as nothing used yet.
    ASSERT_TRUE(store().writeValue(u"Sms"_s, u"10.00"_s).ok());
    EXPECT_EQ(*store().getNextId(u"Sms"_s), 11);
}

TEST_F(SettingsTest, ReadValueCreatesMissingKeysAndTrims) {
    EXPECT_EQ(*store().readValue(u"admin"_s, QString()), QString());
    EXPECT_EQ(*store().readValue(u"admin"_s, u"x"_s), QString());  // created empty the first time
    ASSERT_TRUE(store().writeValue(u"UnitName"_s, u"  小天使幼儿园  "_s).ok());
    EXPECT_EQ(*store().readValue(u"UnitName"_s, QString()), u"小天使幼儿园"_s);
}

TEST_F(SettingsTest, ReceiptNumbersRunPerDayAndGoOnWithLettersAfter999) {
    const DateTime day = DateTime::fromParts(2026, 12, 1);
    EXPECT_EQ(*store().nextReceiptCode(day), u"SF20261201001"_s);
    // The stored value is the last number used that day. From 1000 on, a letter stands for the
    // hundred and two digits follow: 1200 is two hundreds past 1000, so it prints as C00, and 3599
    // prints as Z99.
    ASSERT_TRUE(store().writeValue(u"SF20261201"_s, u"998"_s).ok());
    EXPECT_EQ(*store().nextReceiptCode(day), u"SF20261201999"_s);
    EXPECT_EQ(*store().nextReceiptCode(day), u"SF20261201A00"_s);
    EXPECT_EQ(*store().nextReceiptCode(day), u"SF20261201A01"_s);
    ASSERT_TRUE(store().writeValue(u"SF20261201"_s, u"1199"_s).ok());
    EXPECT_EQ(*store().nextReceiptCode(day), u"SF20261201C00"_s);
    ASSERT_TRUE(store().writeValue(u"SF20261201"_s, u"3598"_s).ok());
    const QString last = *store().nextReceiptCode(day);
    EXPECT_EQ(last, u"SF20261201Z99"_s);
    EXPECT_EQ(last.size(), 13);
    // Number 3600 would need a letter after Z, so it is an error rather than a longer code.
    auto beyond = store().nextReceiptCode(day);
    ASSERT_FALSE(beyond.ok());
    EXPECT_TRUE(beyond.error().text.contains(u"收费单号已经用完"_s));
    EXPECT_EQ(*store().nextReceiptCode(DateTime::fromParts(2026, 12, 2)), u"SF20261202001"_s);
}

TEST_F(SettingsTest, HoldsTheSixteenSettingsInTheirForms) {
    ASSERT_TRUE(store().writeValue(u"AutoBackup"_s, u".t."_s).ok());
    ASSERT_TRUE(store().writeValue(u"BackupTimes"_s, u"10.00"_s).ok());
    auto s = screenSettings(store(), book.folder());
    ASSERT_TRUE(s.ok());
    EXPECT_FALSE(s->autoBackup);
    EXPECT_EQ(s->backupTimes, 10);
    EXPECT_EQ(s->chargeMode, u"日常收费二"_s);
    EXPECT_EQ(s->unitName, u"Orvane软件"_s);
    // Kept relative, so that a copy of the program folder backs up into its own sysbak.
    EXPECT_EQ(s->backupDir, u"sysbak/"_s);
    EXPECT_EQ(*store().readValue(u"BackupDir"_s, QString()), u"sysbak/"_s);
    EXPECT_EQ(backupFolder(s->backupDir, book.folder()), QDir(book.folder()).filePath(u"sysbak"_s));
    // A relative folder is joined to the program folder passed in, an absolute one is taken as it
    // stands without its closing slash, and blank text gives an empty path.
    EXPECT_EQ(backupFolder(s->backupDir, u"/copy/of/tamsel"_s), u"/copy/of/tamsel/sysbak"_s);
    EXPECT_EQ(backupFolder(u"/elsewhere/bak/"_s, book.folder()), u"/elsewhere/bak"_s);
    EXPECT_EQ(backupFolder(u"  "_s, book.folder()), QString());
}

// Earlier versions wrote the default as a full path at the first start. This folder's own default is taken
// back to the relative one; a folder the office chose, or another program folder's, stays as it is.
TEST_F(SettingsTest, TheBackupFolderOfTheProgramFolderIsKeptRelative) {
    struct Case {
        QString stored, read;
    };
    const QString own = QDir(book.folder()).filePath(u"sysbak"_s);
    const Case cases[] = {
        {own + u'/', u"sysbak/"_s},
        {own, u"sysbak/"_s},
        {QDir::toNativeSeparators(own) + QDir::separator(), u"sysbak/"_s},
        {own + u"/2026/"_s, own + u"/2026/"_s},
        {u"/media/usb/tamsel/sysbak/"_s, u"/media/usb/tamsel/sysbak/"_s},
        {u"D:/备份/"_s, u"D:/备份/"_s},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(store().writeValue(u"BackupDir"_s, c.stored).ok());
        auto s = screenSettings(store(), book.folder());
        ASSERT_TRUE(s.ok());
        EXPECT_EQ(s->backupDir, c.read) << c.stored.toStdString();
        // screenSettings also writes the relative form back, so the store itself must hold it
        // afterwards.
        EXPECT_EQ(*store().readValue(u"BackupDir"_s, QString()), c.read) << c.stored.toStdString();
    }
}

TEST_F(SettingsTest, AFailedCounterWriteHandsOutNoId) {
    ASSERT_EQ(*store().getNextId(u"child"_s), 1);
    // The first id has already created the row, so the next draw is an UPDATE and meets the
    // trigger.
    book.sql(u"CREATE TRIGGER nope BEFORE UPDATE ON Setting BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
    auto id = store().getNextId(u"child"_s);
    ASSERT_FALSE(id.ok());
    EXPECT_TRUE(id.error().text.contains(u"disk full"_s));
    book.sql(u"DROP TRIGGER nope"_s);
    // The failed draw left the counter at 1.
    EXPECT_EQ(*store().getNextId(u"child"_s), 2);
}

/*
 * Checks the low-level helpers for GBK length, cutting and order, the CRC text and the stored form
 * of dates. The expected values are fixed, except in the last test, which takes the order of the
 * encoded bytes as the truth and holds the faster comparisons against it.
 */
#include "platform/gbk.h"
#include "platform/crc32.h"
#include "platform/date_time.h"
#include "platform/value.h"

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

TEST(Gbk, CutsByBytesNeverInsideACharacter) {
    // Widths count encoded bytes, two for a common Chinese character. At 11 the sixth character
    // would end at byte 12, so the cut falls back to 10. 𠀀 takes four bytes and two UTF-16 units,
    // and must be kept or dropped whole.
    const struct {
        QString text;
        int width;
        QString cut;
    } cases[] = {
        {u"欧阳娜娜小明"_s, 10, u"欧阳娜娜小"_s},
        {u"欧阳娜娜小明"_s, 11, u"欧阳娜娜小"_s},
        {u"A欧阳"_s, 4, u"A欧"_s},
        {u"现金支付宝"_s, 6, u"现金支"_s},
        {u"abc"_s, 2, u"ab"_s},
        {u"月份"_s, 4, u"月份"_s},
        {u"𠀀x"_s, 4, u"𠀀"_s},
        {u"ab"_s, 0, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cutToGbk(c.text, c.width), c.cut) << c.text.toStdString() << c.width;
    EXPECT_EQ(gbkLength(u"张三ab"_s), 6);
}

// The first level of GB2312 is arranged by pinyin, so comparing bytes sorts common characters by
// their reading.
TEST(Gbk, OrdersChineseByPinyin) {
    EXPECT_LT(compareGbk(u"安"_s, u"白"_s), 0);
    EXPECT_LT(compareGbk(u"白"_s, u"张"_s), 0);
    EXPECT_LT(compareGbk(u"张"_s, u"张三"_s), 0);
    EXPECT_EQ(compareGbk(u"王"_s, u"王"_s), 0);
    // Values that hold money are compared as numbers.
    EXPECT_LT(compareValues(Value(Money::fromInt(-1)), Value(Money::fromInt(2))), 0);
}

TEST(Crc32, NamesTheSameTextTheSame) {
    EXPECT_EQ(crc32string(u"CHILD.SCXchildXpgrid1"_s), crc32string(u"CHILD.SCXchildXpgrid1"_s));
    EXPECT_NE(crc32string(u"a"_s), crc32string(u"b"_s));
    // The checksum is returned as decimal text.
    EXPECT_EQ(crc32string(u"123456789"_s), u"3421780262"_s);  // the standard check value
}

TEST(DateTime, ReadsAndWritesTheStoredForm) {
    const DateTime d = DateTime::fromStored(u"2010-05-03 10:00:00"_s);
    EXPECT_EQ(d.year(), 2010);
    EXPECT_EQ(d.month(), 5);
    EXPECT_EQ(d.day(), 3);
    EXPECT_EQ(d.hour(), 10);
    EXPECT_EQ(d.toStored(), u"2010-05-03 10:00:00"_s);
    // A date without a time reads as midnight.
    EXPECT_EQ(DateTime::fromStored(u"2024-02-29"_s).toStored(), u"2024-02-29 00:00:00"_s);
    // A day that does not exist gives a null date and does not roll over to 1 March.
    EXPECT_TRUE(DateTime::fromStored(u"2023-02-29"_s).isNull());
    EXPECT_TRUE(DateTime::fromStored(u"junk"_s).isNull());
    EXPECT_TRUE(DateTime::fromParts(1900, 1, 1).isMidnight());
    // Dropping the time stays on the same day, also one second before midnight and before 1900.
    EXPECT_EQ(DateTime::fromParts(1899, 12, 31, 23, 59, 59).dateOnly().toStored(), u"1899-12-31 00:00:00"_s);
    EXPECT_EQ(DateTime::fromDate(QDate(2026, 12, 29)).date(), QDate(2026, 12, 29));
}

TEST(Gbk, TheFastOrderIsTheOrderOfTheBytes) {
    const QStringList texts = {u""_s,     u"a"_s,   u"ab"_s,   u"A"_s,   u"张"_s, u"张三"_s, u"王五"_s,
                               u"a张"_s,  u"张a"_s, u"１２"_s, u"·安"_s, u"𠀀"_s, u"𠀀a"_s,  u"鑫"_s,
                               u"欧阳"_s, u"z"_s,   u"~"_s,    u"€"_s,   u"ÿ"_s};
    for (const QString& x : texts) {
        for (const QString& y : texts) {
            // Each text meets every other in both directions and itself, so a wrong sign or a
            // false tie shows up.
            const QByteArray bx = toGbk(x), by = toGbk(y);
            const int bytes = bx < by ? -1 : (by < bx ? 1 : 0);
            EXPECT_EQ(compareGbk(x, y), bytes) << x.toStdString() << " vs " << y.toStdString();
            // Different keys must agree with the byte order; equal keys say nothing, and the texts
            // then need the full comparison. Empty texts and those that start at U+D800 or above
            // are left out, so the key alone is not to be relied on for them.
            if (gbkPrefixKey(x) != gbkPrefixKey(y) && !x.isEmpty() && !y.isEmpty() &&
                x[0].unicode() < 0xD800 && y[0].unicode() < 0xD800) {
                EXPECT_EQ(gbkPrefixKey(x) < gbkPrefixKey(y), bytes < 0)
                    << x.toStdString() << " vs " << y.toStdString();
            }
        }
    }
}

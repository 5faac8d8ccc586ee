/*
 * Pins down the exact decimal arithmetic of Money, whose raw value counts ten-thousandths in 64
 * bits, so 12.5 is 125000. Parsing, printing, rounding and multiplying are checked through that
 * raw value, where a lost digit cannot hide.
 */
#include "platform/money.h"

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

TEST(Money, ParsesAndPrintsExactly) {
    struct Case {
        QString text;
        qint64 raw;
        QString two;
    } cases[] = {
        {u"0"_s, 0, u"0.00"_s},
        {u"12.5"_s, 125000, u"12.50"_s},
        {u"-3.0001"_s, -30001, u"-3.00"_s},
        {u" 1200 "_s, 12000000, u"1200.00"_s},
        {u".5"_s, 5000, u"0.50"_s},
        {u"0.005"_s, 50, u"0.01"_s},
        {u"-0.005"_s, -50, u"-0.01"_s},
    };
    // Printing with two places rounds and does not cut off: raw 50 is 0.005 and prints as 0.01.
    for (const Case& c : cases) {
        const auto m = Money::parse(c.text);
        ASSERT_TRUE(m) << c.text.toStdString();
        EXPECT_EQ(m->raw(), c.raw) << c.text.toStdString();
        EXPECT_EQ(m->toString(2), c.two) << c.text.toStdString();
    }
    // A fifth decimal is refused and not rounded away. The last text is well formed, but times
    // 10000 it no longer fits into 64 bits.
    for (const QString& bad :
         {u""_s, u"abc"_s, u"1.23456"_s, u"1,5"_s, u"--1"_s, u"."_s, u"99999999999999999"_s})
        EXPECT_FALSE(Money::parse(bad)) << bad.toStdString();
}

TEST(Money, RoundsHalvesAwayFromZeroAtNamedPlaces) {
    EXPECT_EQ(Money::fromRaw(25000).rounded(0).raw(), 30000);
    EXPECT_EQ(Money::fromRaw(-25000).rounded(0).raw(), -30000);
    // 2.4999 goes down to 2, while exactly 2.5 goes up to 3.
    EXPECT_EQ(Money::fromRaw(24999).rounded(0).raw(), 20000);
    EXPECT_EQ(Money::fromRaw(1204000).wholeRounded(), 120);
    EXPECT_EQ(Money::fromRaw(15000).toPlainString(), u"1.5"_s);
    EXPECT_EQ(Money::fromInt(3).toPlainString(), u"3"_s);
}

TEST(Money, MultipliesExactlyAndRefusesOverflow) {
    const Money price = *Money::parse(u"15.50"_s);
    EXPECT_EQ(price.times(*Money::parse(u"21"_s)).toString(2), u"325.50"_s);
    // The raw product 3333 * 30000 carries the scale twice; divided by 10000 it gives 9999.
    EXPECT_EQ((*Money::parse(u"0.3333"_s)).times(*Money::parse(u"3"_s)).raw(), 9999);
    // Overflow throws, so a sum can never wrap round to a negative amount.
    EXPECT_THROW(Money::fromRaw(INT64_MAX) + Money::fromRaw(1), MoneyOverflow);
    EXPECT_THROW(Money::fromRaw(INT64_MAX / 2).times(Money::fromInt(3)), MoneyOverflow);
}

#include "platform/chinese_text.h"

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

TEST(Topy, GivesInitialsByGbkRanges) {
    const std::pair<QString, QString> cases[] = {
        {u"张三"_s, u"ZS"_s},   {u"欧阳娜娜"_s, u"OYNN"_s}, {u"A班"_s, u"AB"_s}, {u"Tom2"_s, u"Tom2"_s},
        {u"吕·安"_s, u"L·A"_s}, {u"１２"_s, u"１２"_s},     {u"啊"_s, u"啊"_s},  {u"鑫"_s, u"Z"_s},
        {QString(), QString()}, {u"𠀀"_s, u"𠀀"_s},
    };
    for (const auto& [text, initials] : cases) EXPECT_EQ(topy(text), initials) << text.toStdString();
}

TEST(Numtomoney, WritesCapitalNumerals) {
    const std::pair<const char*, QString> cases[] = {
        {"0", QString()},
        {"0.05", u"零伍分"_s},
        {"0.5", u"伍角"_s},
        {"1", u"壹元"_s},
        {"1.05", u"壹元零伍分"_s},
        {"10", u"壹拾元"_s},
        {"15", u"壹拾伍元"_s},
        {"101", u"壹佰零壹元"_s},
        {"1001", u"壹仟零壹元"_s},
        {"1010", u"壹仟零壹拾元"_s},
        {"1000.01", u"壹仟元零壹分"_s},
        {"1000.1", u"壹仟元壹角"_s},
        {"1234.56", u"壹仟贰佰叁拾肆元伍角陆分"_s},
        {"10010", u"壹万零壹拾元"_s},
        {"100100", u"壹拾万零壹佰元"_s},
        {"120000", u"壹拾贰万元"_s},
        {"1000000", u"壹佰万元"_s},
        {"123456789", u"壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元"_s},
        {"100000000", u"壹亿元"_s},
        {"100000001", u"壹亿零壹元"_s},
        {"100010000", u"壹亿零壹万元"_s},
        {"1000000000000", u"壹万亿元"_s},
        {"-15.5", u"负壹拾伍元伍角"_s},
        {"0.004", QString()},
    };
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(numtomoney(*Money::parse(QString::fromLatin1(amount))), text) << amount;
    EXPECT_EQ(numtomoney(Value(u"12"_s)), u"不是数值！"_s);
    EXPECT_EQ(numtomoney(Value(qint64(12))), u"壹拾贰元"_s);
    EXPECT_EQ(numtomoney(Value(DateTime::fromParts(2020, 1, 1))), u"不是数值！"_s);
}

TEST(Qdl, DropsTrailingZeros) {
    const std::pair<Value, QString> cases[] = {
        {*Money::parse(u"12.50"_s), u"12.5"_s},
        {*Money::parse(u"100"_s), u"100"_s},
        {Money(), u"0"_s},
        {*Money::parse(u"0.25"_s), u"0.25"_s},
        {*Money::parse(u"-2.5"_s), u"-2.5"_s},
        {Value(), u"0"_s},
        {*Money::parse(u"1234567.125"_s), u"1234567.125"_s},
        {*Money::parse(u"1234567890.1234"_s), u"1234567890.1"_s},
        {qint64(42), u"42"_s},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(qdl(value), text) << text.toStdString();
}

TEST(Isnum, AcceptsPlainDecimalsOnly) {
    for (const QString& yes : {u"1"_s, u"-2.5"_s, u" 3 "_s, u".5"_s})
        EXPECT_TRUE(isnum(yes)) << yes.toStdString();
    for (const QString& no : {u""_s, u"a1"_s, u"1.2.3"_s, u"-"_s, u"1e3"_s})
        EXPECT_FALSE(isnum(no)) << no.toStdString();
}

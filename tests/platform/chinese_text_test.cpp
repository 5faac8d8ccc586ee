/*
 * Checks the text helpers that turn names into initials, amounts into capital numerals and values
 * into short plain text, and the test for numeric text. Each test walks a table of inputs with the
 * exact output expected, so a new rule is best added as a new row. Amounts are parsed from text
 * into Money and not written as floating point, which keeps the cases exact.
 */
#include "platform/chinese_text.h"

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

// A character that is not Chinese passes through as it is, blanks and full-width digits included.
// A surname's own reading counts at the start of the text alone: 单雨桐 gives S, but 李单 gives D.
// Surnames of two characters are matched as a pair, so 长孙无忌 starts with Z while 长江 keeps C.
TEST(Topy, GivesTheInitialsOfTheReadings) {
    const std::pair<QString, QString> cases[] = {
        // Texts that are not all Chinese, and the empty text.
        {u"张三"_s, u"ZS"_s},
        {u"欧阳娜娜"_s, u"OYNN"_s},
        {u"A班"_s, u"AB"_s},
        {u"Tom2"_s, u"Tom2"_s},
        {u"吕·安"_s, u"L·A"_s},
        {u"１２"_s, u"１２"_s},
        {QString(), QString()},
        {u"啊"_s, u"A"_s},
        {u"鑫"_s, u"X"_s},
        {u"王 芳"_s, u"W F"_s},
        // Characters of the first level that the old boundaries put under the letter before.
        {u"李基"_s, u"LJ"_s},
        {u"刘希"_s, u"LX"_s},
        {u"陈熙"_s, u"CX"_s},
        {u"林锡"_s, u"LX"_s},
        {u"西门庆"_s, u"XMQ"_s},
        {u"戚薇"_s, u"QW"_s},
        {u"额尔敦"_s, u"EED"_s},
        // Surnames with a reading of their own; the same characters inside a name read as usual.
        {u"单雨桐"_s, u"SYT"_s},
        {u"李单"_s, u"LD"_s},
        {u"解晓东"_s, u"XXD"_s},
        {u"仇子墨"_s, u"QZM"_s},
        {u"区嘉欣"_s, u"OJX"_s},
        {u"曾一诺"_s, u"ZYN"_s},
        {u"翟浩然"_s, u"ZHR"_s},
        {u"查良镛"_s, u"ZLY"_s},
        {u"乐嘉"_s, u"YJ"_s},
        {u"召忠"_s, u"SZ"_s},
        {u"种师道"_s, u"CSD"_s},
        {u"繁钦"_s, u"PQ"_s},
        {u"长孙无忌"_s, u"ZSWJ"_s},
        {u"长江"_s, u"CJ"_s},
        {u"令狐冲"_s, u"LHC"_s},
        {u"诸葛亮"_s, u"ZGL"_s},
        {u"上官婉儿"_s, u"SGWE"_s},
        // The second level of GB2312, which is not in the order of the readings.
        {u"王梓萱"_s, u"WZX"_s},
        {u"李思琪"_s, u"LSQ"_s},
        {u"张一晗"_s, u"ZYH"_s},
        {u"刘昊然"_s, u"LHR"_s},
        {u"陈奕宸"_s, u"CYC"_s},
        {u"赵淼"_s, u"ZM"_s},
        {u"林槿"_s, u"LJ"_s},
        {u"杨鑫"_s, u"YX"_s},
        {u"苏芮"_s, u"SR"_s},
        {u"胡皓轩"_s, u"HHX"_s},
        {u"郭钰"_s, u"GY"_s},
        {u"马婧"_s, u"MJ"_s},
        // Beyond GB2312: GBK and the extensions of GB18030.
        {u"周珺"_s, u"ZJ"_s},
        {u"夏玥"_s, u"XY"_s},
        {u"吉喆"_s, u"JZ"_s},
        {u"秦堃"_s, u"QK"_s},
        {u"邓燊"_s, u"DS"_s},
        {u"刘䶮"_s, u"LY"_s},
    };
    for (const auto& [text, initials] : cases) EXPECT_EQ(topy(text), initials) << text.toStdString();
}

TEST(Numtomoney, WritesCapitalNumerals) {
    // A run of zeros between digits is written as one 零, and zeros at the end of the whole part as
    // none: 100010000 has one, 120000 has none. After whole yuan, a missing jiao before a fen
    // needs 零 as well (1000.01), while a jiao follows directly (1000.1). An amount that comes to
    // no fen at all, such as 0.004, gives empty text.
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
    // The type of the value decides, not how it reads: the text 12 is refused, the integer 12 is
    // written out.
    EXPECT_EQ(numtomoney(Value(u"12"_s)), u"不是数值！"_s);
    EXPECT_EQ(numtomoney(Value(qint64(12))), u"壹拾贰元"_s);
    EXPECT_EQ(numtomoney(Value(DateTime::fromParts(2020, 1, 1))), u"不是数值！"_s);
}

TEST(Qdl, DropsTrailingZeros) {
    // A null value prints like zero. Long numbers lose decimals: 1234567.125 keeps all three,
    // while 1234567890.1234 keeps one.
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
    // Blanks around the number and a missing digit before the point are accepted; a lone sign, a
    // second point and an exponent are not.
    for (const QString& yes : {u"1"_s, u"-2.5"_s, u" 3 "_s, u".5"_s})
        EXPECT_TRUE(isnum(yes)) << yes.toStdString();
    for (const QString& no : {u""_s, u"a1"_s, u"1.2.3"_s, u"-"_s, u"1e3"_s})
        EXPECT_FALSE(isnum(no)) << no.toStdString();
}

/*
 * Runs the rules behind sending text messages without opening a form: numbers are split and
 * checked, the text is counted and judged, and the service address, log path and gateway library
 * are looked up on disk. The first four tests walk tables of cases and print the failing input.
 * Those that need files each make a temporary folder of their own, so no test depends on another.
 */
#include "children/rules/sms_send.h"
#include "platform/sms/sms_gateway.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

// Both the plain and the full-width semicolon separate numbers, and blank pieces are dropped.
// Splitting does not judge length: 138000000012, 1380000 and 0002 come back as typed, and it is
// validSmsNumber that refuses them.
TEST(SmsRules, TypedNumbersAreSplitTrimmedAndTakenWhole) {
    const struct {
        QString typed;
        QStringList numbers;
    } cases[] = {
        {u"13800000001;13800000002"_s, {u"13800000001"_s, u"13800000002"_s}},
        {u" 13800000001 ； 13800000002 "_s, {u"13800000001"_s, u"13800000002"_s}},
        {u"138000000012;1380000;0002"_s, {u"138000000012"_s, u"1380000"_s, u"0002"_s}},
        {u";;13800000001;"_s, {u"13800000001"_s}},
        {u"  "_s, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitTypedNumbers(c.typed), c.numbers) << c.typed.toStdString();
}

// Blanks around a number are ignored, but ten or twelve digits fail. The sixth case has eleven
// characters, the last a full-width １, so only plain digits count.
TEST(SmsRules, ANumberIsValidWhenItIsExactlyElevenDigits) {
    const struct {
        QString tel;
        bool valid;
    } cases[] = {
        {u"13800000001"_s, true}, {u" 13800000001 "_s, true}, {u"138000000012"_s, false},
        {u"1380000000"_s, false}, {u"abcdefghijk"_s, false},  {u"1380000000１"_s, false},
        {QString(), false},       {u"138 0000 001"_s, false},
    };
    for (const auto& c : cases) EXPECT_EQ(validSmsNumber(c.tel), c.valid) << c.tel.toStdString();
}

// Parts round up: 0 characters give 0 parts, 70 give 1 and 71 give 2. The two trailing blanks are
// not counted, so 73 characters show as 71.
TEST(SmsRules, CountsPartsOfSeventyAndChecksTheSignature) {
    EXPECT_EQ(smsCountText(QString()), u"短信内容70字/条,当前0字, 共0条"_s);
    EXPECT_EQ(smsCountText(QString(70, u'字')), u"短信内容70字/条,当前70字, 共1条"_s);
    EXPECT_EQ(smsCountText(QString(71, u'字') + u"  "_s), u"短信内容70字/条,当前71字, 共2条"_s);

    const struct {
        QString text, message;
    } cases[] = {
        {u"  "_s, u"短信内容不能为空!"_s},
        {u"放假通知【阳光】 "_s, u"短信末尾必须加签名！"_s},
        {u"放假通知"_s, u"短信末尾必须加签名！"_s},
        {u"】"_s, QString()},
        {u"放假通知【】"_s, QString()},
        {QString(349, u'字') + u"】"_s, QString()},
        {QString(350, u'字') + u"】"_s, u"短信内容不能超过350字"_s},
    };
    for (const auto& c : cases) {
        const Verdict v = checkSmsText(c.text);
        // startsWith is true for an empty prefix, so the extra test on c.message stops an
        // unexpected refusal from passing. Without a verdict, the case must expect no message.
        EXPECT_TRUE(v ? v->message.startsWith(c.message) && !c.message.isEmpty() : c.message.isEmpty())
            << c.text.left(20).toStdString();
        if (v) {
            EXPECT_EQ(v->title, u"短信助理"_s);
        }
    }
}

TEST(SmsRules, TheServiceAddressComesFromTheIniFileAndMustBeSafe) {
    QTemporaryDir dir;
    // WriteOnly truncates, so each call replaces the previous address, and f closes on return,
    // before the rule reads the file.
    const auto write = [&](const QByteArray& content) {
        QFile f(QDir(dir.path()).filePath(u"SmsGate.ini"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    };
    EXPECT_TRUE(smsServiceAddress(dir.path()).error().text.contains(u"SmsGate.ini"_s));  // no file at all
    write("address=\n");
    EXPECT_TRUE(smsServiceAddress(dir.path()).error().text.contains(u"SmsGate.ini"_s));
    // Plain http is accepted only for the local machine, and the whole host must match:
    // 127.0.0.1.example.cn is refused although it begins like the loopback address.
    const struct {
        QByteArray address;
        bool ok;
    } cases[] = {
        {"https://sms.example.cn/gate", true}, {"http://127.0.0.1:8080/gate", true},
        {"http://localhost/gate", true},       {"http://[::1]:9/gate", true},
        {"http://sms.example.cn/gate", false}, {"http://127.0.0.1.example.cn/gate", false},
        {"ftp://127.0.0.1/gate", false},       {"sms.example.cn", false},
    };
    for (const auto& c : cases) {
        write("address=" + c.address + "\n");
        EXPECT_EQ(smsServiceAddress(dir.path()).ok(), c.ok) << c.address.constData();
    }
}

TEST(SmsRules, ASecondSendInTheSameSecondGetsALogOfItsOwn) {
    QTemporaryDir dir;
    const DateTime at = DateTime::fromParts(2026, 12, 29, 9, 30, 5);
    const QString first = smsLogPath(dir.path(), at);
    EXPECT_EQ(QFileInfo(first).fileName(), u"20261229093005.txt"_s);
    // QFile does not create folders, so the log folder is made before the first log can be. The
    // empty file is enough to push the next path to the suffix -2.
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"sendsmslog"_s));
    QFile f(first);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(QFileInfo(smsLogPath(dir.path(), at)).fileName(), u"20261229093005-2.txt"_s);
}

TEST(SmsRules, AMissingLibraryOrFunctionBindsNothing) {
    QTemporaryDir dir;
    EXPECT_EQ(bindSmsGate(QDir(dir.path()).filePath(u"SmsGate"_s)), nullptr);
}

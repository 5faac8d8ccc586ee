/*
 * Checks that report templates survive a trip through JSON and that damaged input is refused with
 * a message pointing at the faulty item. One builder supplies the template: the first test saves
 * it to a file and loads it back, the second turns it into JSON in memory and spoils the text one
 * spot at a time, and the last uses it for a save that must fail. The damage is done by replacing
 * literal text, so the builder's values and the spacing of the JSON output are part of what the
 * tests depend on.
 */
#include "platform/report/report_template.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tamsel {
namespace {

// Several numbers here are searched for in the JSON by the damage test: width 94488, height 36614,
// x 8000 and font size 18.5. Changing one means changing the matching edit. Item order matters
// too, because messages count items from 1: the field at x 8000 is the second one in the detail
// band, hence “明细第 2 项”.
ReportTemplate everyKindOfItem() {
    ReportTemplate t;
    t.name = u"收费单"_s;
    t.page = {u"Tamsel收费单"_s, 94488, 36614, 1000, 500};
    t.pageHeader.height = 6000;
    t.pageHeader
        .addLabel({100, 200, 30000, 4000}, u"阳光幼儿园收费单"_s, {u"黑体"_s, 18.5, true, false},
                  TextAlign::Center)
        .firstPageOnly = true;
    t.pageHeader.addField({100, 4200, 20000, 1700}, {u"单号："_s, ValueRef::variable(u"单号"_s)});
    t.detail.height = 2000;
    t.detail.addField({0, 0, 8000, 1700}, {ValueRef::row(u"收费项目"_s)}).fit = TextFit::Wrap;
    t.detail.addField({8000, 0, 6000, 1700}, {ValueRef::row(u"金额"_s, u"99,999.99"_s)}, {},
                      TextAlign::Right);
    t.detail.addLine({0, 1900}, {90000, 1900});
    t.pageFooter.height = 1800;
    t.pageFooter.addField({0, 0, 8000, 1700}, {u"第"_s, ValueRef::page(), u"/"_s, ValueRef::pageCount()})
        .fit = TextFit::Whole;
    t.summary.height = 4000;
    t.summary.addField({0, 0, 40000, 1700}, {u"大写："_s, ValueRef::sum(u"金额"_s).numToMoney()},
                       {u"宋体"_s, 10, false, true});
    t.summary.addField({0, 2000, 9000, 1700}, {ValueRef::variable(u"数量"_s).qdl()});
    t.summary.addLine({0, 3900}, {90000, 3900}, 1.5).firstPageOnly = true;
    t.values = {ValueRef::variable(u"单号"_s), ValueRef::variable(u"园名"_s), ValueRef::row(u"金额"_s)};
    return t;
}

TEST(ReportTemplateJson, SavesAndLoadsEveryKindOfItemUnchanged) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"charge2.json"_s);
    const ReportTemplate original = everyKindOfItem();
    ASSERT_TRUE(saveTemplate(original, path).ok());

    const Result<ReportTemplate> loaded = loadTemplate(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error().text.toStdString();
    EXPECT_EQ(*loaded, original);

    // Readable by a person: Chinese stays Chinese, the bands are named.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The searches below expect one space after each colon, so a change in the JSON layout fails
    // here as well as a change in content.
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(u"\"text\": \"阳光幼儿园收费单\""_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"\"pageHeader\""_s));
    EXPECT_TRUE(text.contains(u"\"apply\": \"numtomoney\""_s));
}

TEST(ReportTemplateJson, RefusesDamagedTemplatesWithAPointedMessage) {
    const QByteArray good = templateToJson(everyKindOfItem());
    // Works on a copy, so each case starts from the undamaged JSON. The check reports an edit
    // whose text no longer occurs; without it the good template would be passed on as if damaged.
    // Every occurrence is replaced, not just the first.
    const auto edited = [&](const char* from, const char* to) {
        QByteArray b = good;
        EXPECT_TRUE(b.contains(from)) << from;
        return b.replace(from, to);
    };
    struct Case {
        QByteArray json;
        QString says;
    };
    // The cases go from text that is no JSON, through JSON that is no template, to single bad
    // values. 1e12 and 80.5 are both valid JSON numbers, yet neither is accepted as a coordinate:
    // one is out of range, the other has a fraction.
    const std::vector<Case> cases = {
        {{}, u"格式错误"_s},
        {good.left(good.size() / 2), u"格式错误"_s},
        {"[1, 2]", u"不是报表模板"_s},
        {R"({"format": "something-else", "version": 1})", u"不是报表模板"_s},
        {edited("\"version\": 1", "\"version\": 7"), u"版本不受支持"_s},
        {edited("\"page\": {", "\"paper_\": {"), u"缺少“page”"_s},
        {edited("\"width\": 94488", "\"width\": -5"), u"纸张的“width”"_s},
        {edited("\"height\": 36614", "\"height\": \"高\""), u"纸张的“height”"_s},
        {edited("\"kind\": \"line\"", "\"kind\": \"script\""), u"类型“script”无效"_s},
        {edited("\"source\": \"page\"", "\"source\": \"expression\""), u"取值来源“expression”无效"_s},
        {edited("\"apply\": \"numtomoney\"", "\"apply\": \"shell\""), u"函数“shell”无效"_s},
        {edited("\"fit\": \"wrap\"", "\"fit\": \"squeeze\""), u"明细第 1 项的排字方式“squeeze”无效"_s},
        {edited("\"x\": 8000", "\"x\": 1e12"), u"明细第 2 项的“x”"_s},
        {edited("\"x\": 8000", "\"x\": 80.5"), u"明细第 2 项的“x”"_s},
        {edited("\"size\": 18.5", "\"size\": 0"), u"页眉第 1 项的字体的“size”"_s},
        {edited("\"detail\": {", "\"detail_\": {"), u"缺少明细"_s},
        {edited("\"name\": \"收费项目\"", "\"name\": \"\""), u"缺少“name”"_s},
        {edited("\"values\": [", "\"values\": [3, "), u"取值表"_s},
    };
    for (const Case& c : cases) {
        const Result<ReportTemplate> r = templateFromJson(c.json, u"charge2"_s);
        ASSERT_FALSE(r.ok()) << c.says.toStdString();
        // The name passed in has to appear in the message, along with the words that locate the
        // damage.
        EXPECT_TRUE(r.error().text.contains(u"charge2"_s)) << r.error().text.toStdString();
        EXPECT_TRUE(r.error().text.contains(c.says))
            << "expected " << c.says.toStdString() << " in " << r.error().text.toStdString();
    }
}

TEST(ReportTemplateJson, MissingOrUnreadableFileIsAMessage) {
    QTemporaryDir dir;
    const Result<ReportTemplate> missing = loadTemplate(dir.filePath(u"charge9.json"_s));
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error().text.startsWith(u"无法读取报表模板“charge9.json”"_s));
    // A folder in the way of the saved file refuses the save and leaves the folder.
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"taken"_s));
    EXPECT_FALSE(saveTemplate(everyKindOfItem(), dir.filePath(u"taken"_s)).ok());
}

}  // namespace
}  // namespace tamsel

#include "list_report.h"
#include "platform/report/print_picture.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_render.h"
#include "platform/report/units.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tamsel {
namespace {

Money yuan(const char16_t* text) {
    return *Money::parse(QString::fromUtf16(text));
}

TEST(PrintPicture, FormatsNumbersAndNeverDropsDigits) {
    struct Case {
        Value value;
        QString picture;
        ValueFunction apply;
        QString expected;
    };
    const std::vector<Case> cases = {
        {yuan(u"12.5"), u"99999.99"_s, ValueFunction::None, u"12.50"_s},
        {yuan(u"2.345"), u"999.99"_s, ValueFunction::None, u"2.35"_s},
        {yuan(u"-2.345"), u"999.99"_s, ValueFunction::None, u"-2.35"_s},
        {yuan(u"-0.004"), u"99.99"_s, ValueFunction::None, u"0.00"_s},
        {yuan(u"2.5"), u"999"_s, ValueFunction::None, u"3"_s},
        {qint64(42), u"999.99"_s, ValueFunction::None, u"42.00"_s},
        {yuan(u"1.5"), u"9.999999"_s, ValueFunction::None, u"1.500000"_s},
        // More digits than the picture has places: printed whole.
        {yuan(u"1234567.891"), u"999.99"_s, ValueFunction::None, u"1234567.89"_s},
        {yuan(u"-1234567.891"), u"999,999.99"_s, ValueFunction::None, u"-1,234,567.89"_s},
        {qint64(9223372036854775807LL), u"99,999"_s, ValueFunction::None, u"9,223,372,036,854,775,807"_s},
        {yuan(u"88"), u"￥9999.99元"_s, ValueFunction::None, u"￥88.00元"_s},
        {yuan(u"0.5"), u".99"_s, ValueFunction::None, u"0.50"_s},
        // Only numbers take a picture; no picture reads as on screen.
        {u"110101199001011234"_s, u"999.99"_s, ValueFunction::None, u"110101199001011234"_s},
        {yuan(u"7"), QString(), ValueFunction::None, u"7.00"_s},
        {Value{}, u"999.99"_s, ValueFunction::None, QString()},
        {DateTime::fromParts(2024, 3, 1), QString(), ValueFunction::None,
         QLocale().toString(QDate(2024, 3, 1), QLocale::ShortFormat)},
        {yuan(u"1001"), QString(), ValueFunction::NumToMoney, u"壹仟零壹元"_s},
        {yuan(u"12.50"), u"999.99"_s, ValueFunction::Qdl, u"12.5"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatValue(c.value, c.apply, c.picture), c.expected)
            << c.picture.toStdString() << " -> " << c.expected.toStdString();
}

// Ten rows each of a class, a name and an amount; the amounts add up to a known total.
std::shared_ptr<ReportTable> feeRows(int count) {
    auto rows = std::make_shared<ReportTable>(QStringList{u"班级"_s, u"姓名"_s, u"金额"_s});
    for (int i = 0; i < count; ++i)
        rows->append(
            {u"大一班"_s, u"宝宝%1"_s.arg(i + 1), Money::fromRaw(12345678LL + i)});  // 1234.5678 + ...
    return rows;
}

const std::vector<testing::ListColumn> kColumns = {
    {u"班级"_s, u"班级"_s, 100, {}},
    {u"姓名"_s, u"姓名"_s, 120, {}},
    {u"金额"_s, u"金额"_s, 100, u"9999999.99"_s, true},
};

std::vector<PlacedText> texts(const ReportDocument& doc, int page) {
    std::vector<PlacedText> out;
    for (const PlacedItem& item : doc.pageItems(page))
        if (const auto* t = std::get_if<PlacedText>(&item)) out.push_back(*t);
    return out;
}

const PlacedText* find(const std::vector<PlacedText>& all, const QString& text) {
    for (const PlacedText& t : all)
        if (t.text == text) return &t;
    return nullptr;
}

TEST(ReportLayout, PagesManyRowsWithHeaderFooterAndSummary) {
    // A4 upright: 116929 units high; header 15000, footer 7874, rows of 2500 -> 37 rows a page.
    const ReportTemplate t = testing::listReport(u"幼儿缴费明细"_s, kColumns);
    const auto rows = feeRows(100);
    const Result<ReportDocument> doc = layoutReport(t, {{{u"打印时间"_s, u"2024-03-01 10:00"_s}}, rows});
    ASSERT_TRUE(doc.ok()) << doc.error().text.toStdString();
    ASSERT_EQ(doc->pageCount(), 3);

    int laid = 0;
    for (int p = 0; p < 3; ++p) {
        const auto& bands = doc->placements(p);
        EXPECT_EQ(bands.front().band, BandKind::PageHeader);
        EXPECT_EQ(bands.back().band, BandKind::PageFooter);
        EXPECT_EQ(bands.back().top, 116929 - mmToUnits(20));
        for (const auto& b : bands)
            if (b.band == BandKind::Detail) {
                EXPECT_EQ(b.row, laid++);
                EXPECT_LE(b.top + 2500, bands.back().top);
            }
        const auto all = texts(*doc, p);
        EXPECT_TRUE(find(all, u"第%1页 共3页"_s.arg(p + 1))) << p;
        EXPECT_TRUE(find(all, u"打印时间：2024-03-01 10:00"_s));
        EXPECT_TRUE(find(all, u"金额"_s));
        // The title stands on the first page only.
        EXPECT_EQ(find(all, u"幼儿缴费明细"_s) != nullptr, p == 0);
    }
    EXPECT_EQ(laid, 100);
    EXPECT_EQ(std::count_if(doc->placements(0).begin(), doc->placements(0).end(),
                            [](const auto& b) { return b.band == BandKind::Detail; }),
              37);
    // The summary follows the last row on the last page, with the exact sum in the column's picture.
    const auto& last = doc->placements(2);
    ASSERT_EQ(last[last.size() - 2].band, BandKind::Summary);
    EXPECT_EQ(last[last.size() - 2].top, last[last.size() - 3].top + 2500);
    const auto all = texts(*doc, 2);
    EXPECT_TRUE(find(all, u"合计"_s));
    // 100 x 1234.5678 + (0 + ... + 99) / 10000 = 123457.2750 -> 123457.28
    EXPECT_TRUE(find(all, u"123457.28"_s));
    EXPECT_TRUE(find(all, u"1234.58"_s));  // row 100's amount, 1234.5777
    EXPECT_TRUE(find(all, u"宝宝100"_s));
}

TEST(ReportLayout, TheSummaryTakesTheLastRowAlongWhenItNoLongerFits) {
    const ReportTemplate t = testing::listReport(u"名单"_s, kColumns);
    // 37 rows fill the first page; the summary goes over with the last of them, not alone under the
    // column captions.
    const Result<ReportDocument> doc = layoutReport(t, {{}, feeRows(37)});
    ASSERT_TRUE(doc.ok());
    ASSERT_EQ(doc->pageCount(), 2);
    const auto& first = doc->placements(0);
    EXPECT_EQ(first[first.size() - 2].row, 35);
    const auto& second = doc->placements(1);
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[1].band, BandKind::Detail);
    EXPECT_EQ(second[1].row, 36);
    EXPECT_EQ(second[1].top, 15000);
    EXPECT_EQ(second[2].band, BandKind::Summary);
    EXPECT_EQ(second[2].top, 15000 + 2500);
    EXPECT_TRUE(find(texts(*doc, 1), u"第2页 共2页"_s));
    EXPECT_TRUE(find(texts(*doc, 1), u"宝宝37"_s));

    // A page that holds a single row keeps it: the summary then stands on a page of its own.
    ReportTemplate tall = t;
    tall.detail.height = 116929 - 15000 - mmToUnits(20) - 1000;
    const Result<ReportDocument> alone = layoutReport(tall, {{}, feeRows(2)});
    ASSERT_TRUE(alone.ok());
    ASSERT_EQ(alone->pageCount(), 3);
    EXPECT_EQ(alone->placements(2)[1].band, BandKind::Summary);
}

TEST(ReportLayout, NoRowsGiveOnePageWithZeroSums) {
    const ReportTemplate t = testing::listReport(u"名单"_s, kColumns);
    const Result<ReportDocument> doc = layoutReport(t, {});
    ASSERT_TRUE(doc.ok());
    ASSERT_EQ(doc->pageCount(), 1);
    const auto all = texts(*doc, 0);
    EXPECT_TRUE(find(all, u"0.00"_s));
    EXPECT_TRUE(find(all, u"第1页 共1页"_s));
}

TEST(ReportLayout, PageSetupAndTopOffsetChangeThePaging) {
    const ReportTemplate t = testing::listReport(u"名单"_s, kColumns);
    const auto rows = feeRows(100);
    const auto detailRows = [](const ReportDocument& doc) {
        return std::count_if(doc.placements(0).begin(), doc.placements(0).end(),
                             [](const auto& b) { return b.band == BandKind::Detail; });
    };
    // Landscape A4: 82677 high -> 23 rows.
    const auto landscape = ReportPageSetup::fromPageSize(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    EXPECT_EQ(landscape.width, 116929);
    const Result<ReportDocument> wide = layoutReport(t, {{}, rows}, {landscape});
    ASSERT_TRUE(wide.ok());
    EXPECT_EQ(detailRows(*wide), 23);
    EXPECT_EQ(wide->page().orientation(), QPageLayout::Landscape);
    // Ten millimetres more at the top leave room for 36 rows.
    const Result<ReportDocument> lower = layoutReport(t, {{}, rows}, {std::nullopt, mmToUnits(10)});
    ASSERT_TRUE(lower.ok());
    EXPECT_EQ(detailRows(*lower), 36);
    EXPECT_EQ(lower->placements(0).front().top, mmToUnits(10));

    // A sheet too small for the bands is refused instead of paging forever.
    ReportPageSetup tiny;
    tiny.width = 50000;
    tiny.height = 20000;
    const Result<ReportDocument> refused = layoutReport(t, {{}, rows}, {tiny});
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().text.contains(u"纸张高度"_s));
}

// A label of the template so long that its band outgrows any page (and the text engine's measure of one
// line) names the label and its band, not the paper, whether it wraps or shrinks.
TEST(ReportLayout, ALabelTooLongForAnyPageIsNamedAsTheTemplatesFault) {
    const QString huge = QString(200000, u'长');
    const struct {
        BandKind band;
        TextFit fit;
        QString name;
    } cases[] = {
        {BandKind::PageHeader, TextFit::Wrap, u"页眉"_s},
        {BandKind::PageHeader, TextFit::Shrink, u"页眉"_s},
        {BandKind::Detail, TextFit::Wrap, u"明细"_s},
        {BandKind::Summary, TextFit::Wrap, u"汇总"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + (c.fit == TextFit::Wrap ? " wrap" : " shrink"));
        ReportTemplate t = testing::listReport(u"名单"_s, kColumns);
        ReportBand& target = c.band == BandKind::PageHeader ? t.pageHeader
                             : c.band == BandKind::Detail   ? t.detail
                                                            : t.summary;
        target.addLabel(QRect(0, 0, 20000, 500), huge).fit = c.fit;
        const Result<ReportDocument> refused = layoutReport(t, {{}, feeRows(3)});
        ASSERT_FALSE(refused.ok());
        EXPECT_TRUE(refused.error().text.startsWith(u"报表模板的"_s + c.name + u"中有一段文字太长"_s))
            << refused.error().text.toStdString();
        EXPECT_TRUE(refused.error().text.contains(u"共 200000 个字"_s));
        EXPECT_FALSE(refused.error().text.contains(u"纸张"_s));
    }
}

TEST(ReportLayout, ANumberTooLongForItsBoxIsPrintedWholeInSmallerType) {
    ReportTemplate t;
    t.detail.height = 2500;
    // 50 grid pixels, as a narrow money column: picture "999.99".
    const QRect narrow(400, 400, gridPixelsToUnits(50) - 400, 1700);
    t.detail.addField(narrow, {ValueRef::row(u"金额"_s, u"999.99"_s)});
    t.detail.addField(narrow.translated(0, 0).adjusted(0, 0, 40000, 0),
                      {ValueRef::row(u"金额"_s, u"999.99"_s)});
    auto rows = std::make_shared<ReportTable>(QStringList{u"金额"_s});
    rows->append({yuan(u"1234567.891")});
    const Result<ReportDocument> doc = layoutReport(t, {{}, rows});
    ASSERT_TRUE(doc.ok());
    const auto all = texts(*doc, 0);
    ASSERT_EQ(all.size(), 2u);

    const PlacedText& squeezed = all[0];
    EXPECT_EQ(squeezed.text, u"1234567.89"_s);
    EXPECT_LT(squeezed.pointSize, 10.0);
    EXPECT_LE(QFontMetricsF(squeezed.font).horizontalAdvance(squeezed.text), narrow.width());
    // With room to spare the type stays as the template says.
    EXPECT_EQ(all[1].text, u"1234567.89"_s);
    EXPECT_EQ(all[1].pointSize, 10.0);
}

TEST(ReportLayout, ATextShowsWholeInsideTheSheetInItsTemplatesTypeWhereItCan) {
    // A receipt's line memo of 27 characters and shorter ones, in boxes of one or two lines' height.
    const QString memo = u"一月份保教费，含寒假托管服务，家长现场缴费并已核对无误"_s;
    const int oneLine = 1700, twoLines = 3600;
    struct Case {
        const char* what;
        TextFit fit;
        int left, width, height;
        QString text;
        double size;   // the size every line prints in; 0: smaller than 10, not below 7
        bool several;  // more than one line
        bool grows;    // the row grows
    };
    const std::vector<Case> cases = {
        {"fits", TextFit::Shrink, 1000, 60000, oneLine, memo, 10, false, false},
        {"wraps in its box", TextFit::Shrink, 1000, 28000, twoLines, memo, 10, true, false},
        {"a little too wide", TextFit::Shrink, 1000, 20000, oneLine, memo.left(15), 0, false, false},
        {"no room at 7 pt", TextFit::Shrink, 1000, 18000, oneLine, memo, 10, true, true},
        {"may grow", TextFit::Wrap, 1000, 18000, oneLine, memo.left(20), 10, true, true},
        {"past the sheet's edge", TextFit::Wrap, 70000, 30000, oneLine, memo, 10, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportTemplate t;
        t.page.width = 82677;
        const int rule = c.height + 700;
        t.detail.height = rule + 100;
        t.detail.addField({c.left, 400, c.width, c.height}, {ValueRef::row(u"备注"_s)}).fit = c.fit;
        t.detail.addLine({0, rule}, {82677, rule});
        auto rows = std::make_shared<ReportTable>(QStringList{u"备注"_s});
        rows->append({c.text});
        rows->append({u"下一行"_s});
        const Result<ReportDocument> doc = layoutReport(t, {{}, rows});
        ASSERT_TRUE(doc.ok()) << doc.error().text.toStdString();
        QString printed;
        const auto all = texts(*doc, 0);
        ASSERT_GE(all.size(), 2u);
        for (size_t i = 0; i + 1 < all.size(); ++i) {
            const PlacedText& line = all[i];
            printed += line.text;
            if (c.size > 0)
                EXPECT_EQ(line.pointSize, c.size);
            else
                EXPECT_TRUE(line.pointSize >= 7.0 && line.pointSize < 10.0) << line.pointSize;
            // Inside its box across, and inside the sheet.
            const double advance = QFontMetricsF(line.font).horizontalAdvance(line.text);
            EXPECT_LE(advance, line.rect.width() + 1) << line.text.toStdString();
            EXPECT_GE(line.rect.left(), 0);
            EXPECT_LE(line.rect.right(), t.page.width);
        }
        EXPECT_EQ(printed, c.text);
        EXPECT_EQ(all.size() > 2, c.several);
        const int grow = doc->placements(0)[1].grow;
        EXPECT_EQ(grow > 0, c.grows) << grow;
        // The next row and the rule under this one move down by the growth, clear of the last line.
        EXPECT_EQ(all.back().text, u"下一行"_s);
        EXPECT_EQ(all.back().rect.top(), t.detail.height + grow + 400);
        const PlacedText& last = all[all.size() - 2];
        EXPECT_LT(last.rect.center().y() + last.font.pixelSize() / 2.0, rule + grow);
    }
}

TEST(ReportRender, PaintsChineseInTheCjkFontsOnAWhitePage) {
    // Chinese in Noto CJK, digits in a TrueType face: which face draws each run of a text.
    const auto faces = [](const char16_t* family, const QString& text) {
        QTextLayout layout(text, reportFont({QString::fromUtf16(family), 10}, 10));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QStringList names;
        for (const QGlyphRun& run : layout.glyphRuns()) names << run.rawFont().familyName();
        return names;
    };
    EXPECT_EQ(faces(u"宋体", u"合计"_s), QStringList{u"Noto Serif CJK SC"_s});
    EXPECT_EQ(faces(u"黑体", u"合计"_s), QStringList{u"Noto Sans CJK SC"_s});
    EXPECT_EQ(faces(u"宋体", u"1234.50"_s), QStringList{u"Liberation Serif"_s});

    const ReportTemplate t = testing::listReport(u"幼儿缴费明细"_s, kColumns);
    const Result<ReportDocument> doc = layoutReport(t, {{}, feeRows(5)});
    ASSERT_TRUE(doc.ok());
    const QImage page = renderReportPage(*doc, 0, 96);
    EXPECT_EQ(page.size(), QSize(794, 1123));  // A4 at 96 dots an inch
    // The title lies about 19 mm down, centred: there is ink there and none in the top margin.
    const auto inkIn = [&](QRect r) {
        int dark = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) dark += qGray(page.pixel(x, y)) < 128;
        return dark;
    };
    EXPECT_GT(inkIn(QRect(300, 72, 200, 40)), 50);
    EXPECT_EQ(inkIn(QRect(0, 0, 794, 60)), 0);
}

}  // namespace
}  // namespace tamsel

#include "platform/report/list_report.h"
#include "framework/print/grid_report.h"
#include "list_grid.h"
#include "platform/report/units.h"

#include <QHeaderView>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;
using tamsel::testing::captions;
using ::testing::UnorderedElementsAreArray;

namespace tamsel {
// Readable report objects in failure messages.
void PrintTo(const ReportItem& item, std::ostream* os) {
    if (const auto* l = std::get_if<ReportLabel>(&item)) {
        *os << "label " << l->rect.x() << ',' << l->rect.y() << ' ' << l->rect.width() << 'x'
            << l->rect.height() << " \"" << l->text.toStdString() << '"'
            << (l->firstPageOnly ? " first page" : "");
    } else if (const auto* f = std::get_if<ReportField>(&item)) {
        *os << "field " << f->rect.x() << ',' << f->rect.y() << ' ' << f->rect.width() << 'x'
            << f->rect.height();
        for (const TextPart& p : f->parts) {
            if (const auto* s = std::get_if<QString>(&p))
                *os << " \"" << s->toStdString() << '"';
            else
                *os << " [" << int(std::get<ValueRef>(p).source) << ' '
                    << std::get<ValueRef>(p).name.toStdString() << ' '
                    << std::get<ValueRef>(p).picture.toStdString() << ']';
        }
    } else {
        const auto& n = std::get<ReportLine>(item);
        *os << "line " << n.from.x() << ',' << n.from.y() << " - " << n.to.x() << ',' << n.to.y() << " pen "
            << n.pen;
    }
}
}  // namespace tamsel

namespace {

const ReportFont kTitle{u"黑体"_s, 22, true};
const ReportFont kBold{u"宋体"_s, 10, true};
const ReportFont kPlain{u"宋体"_s, 10, false};

// A4 upright with margins of 20 mm: L = R = B = 7874, the body 66929 wide, its right edge at 74803.
constexpr int L = 7874, BW = 66929, RIGHT = 74803;

ReportItem label(QRect r, const QString& text, const ReportFont& font, bool firstPageOnly = false) {
    ReportLabel l{r, text, font, TextAlign::Left, firstPageOnly};
    return l;
}
ReportItem field(QRect r, std::vector<TextPart> parts, const ReportFont& font,
                 TextAlign align = TextAlign::Left) {
    return ReportField{r, std::move(parts), font, align, false};
}
ReportItem line(QPoint a, QPoint b, double pen) {
    return ReportLine{a, b, pen, false};
}

std::vector<int> separators(const ReportBand& band, int top) {
    std::vector<int> out;
    for (const ReportItem& item : band.items)
        if (const auto* n = std::get_if<ReportLine>(&item);
            n && n->from.x() == n->to.x() && n->from.y() == top && n->pen == 0)
            out.push_back(n->from.x());
    return out;
}

const ReportField* detailField(const ReportTemplate& t, int left) {
    for (const ReportItem& item : t.detail.items)
        if (const auto* f = std::get_if<ReportField>(&item); f && f->rect.x() == left) return f;
    return nullptr;
}

ListPrintSettings allOn(const QString& title = u"幼儿名册"_s) {
    ListPrintSettings s;
    s.title = title;
    s.printSum = true;
    return s;
}

ReportTemplate fromGrid(XpGrid& grid, const ListPrintSettings& s, const ReportPageSetup& page = {}) {
    return listReport(printColumns(grid), page, s);
}

class ListReportTest : public ::testing::Test {
  protected:
    test::Book book;
    test::FeeGrid fees{book.app(), test::feeLines(3)};
};

TEST_F(ListReportTest, TheListIsLaidOutObjectByObject) {
    const ReportTemplate t = fromGrid(*fees, allOn());
    EXPECT_EQ(t.page.width, 82677);
    EXPECT_EQ(t.page.topMargin, 0);
    EXPECT_EQ(t.page.bottomMargin, 0);
    EXPECT_EQ(t.pageHeader.height, 15000);
    EXPECT_EQ(t.detail.height, 2500);
    EXPECT_EQ(t.pageFooter.height, 7874);
    EXPECT_EQ(t.summary.height, 2500);

    // Columns: c = 8074, 16394 (+80 px), 24714 (+80 px), 30954 (+60 px), 40314 (+90 px), then 50 px.
    const std::vector<int> lefts{8074, 16394, 24714, 30954, 40314};
    const std::vector<int> widths{8320, 8320, 6240, 9360, 5200};
    const QStringList names{u"姓名"_s, u"金额"_s, u"重量"_s, u"日期"_s, u"编号"_s};
    // Numbers and texts print their values, the quantity and the date as the grid shows them.
    const QStringList fields{u"c0"_s, u"c1"_s, u"t2"_s, u"t3"_s, u"c4"_s};

    std::vector<ReportItem> header{
        label({31151, 7500, 12500, 4000}, u"幼儿名册"_s, kTitle, true),
        line({L, 12500}, {L + BW - 100, 12500}, 1),
        line({L, 14900}, {L + BW - 100, 14900}, 0),
        line({L, 12500}, {L, 15000}, 1),
        line({RIGHT, 12500}, {RIGHT, 15000}, 1),
    };
    std::vector<ReportItem> detail{
        line({L, -100}, {L, 2400}, 1),
        line({RIGHT, -100}, {RIGHT, 2400}, 1),
        line({L, 2400}, {L + BW - 100, 2400}, 0),
    };
    std::vector<ReportItem> summary{
        label({L + 400, 300, 4000, 1700}, u"合计"_s, kBold),
        line({L, -100}, {L, 2400}, 1),
        line({RIGHT, -100}, {RIGHT, 2400}, 1),
        line({L, 2400}, {L + BW - 100, 2400}, 1),
        // Figures stand against the right edge, clear of the rule after them.
        field({16794, 300, 7520, 1700}, {ValueRef::sum(u"c1"_s, u"99999.99"_s)}, kPlain, TextAlign::Right),
        field({25114, 300, 5440, 1700}, {ValueRef::sum(u"c2"_s).qdl()}, kPlain, TextAlign::Right),
    };
    for (size_t i = 0; i < lefts.size(); ++i) {
        const int x = lefts[i], w = widths[i];
        header.push_back(label({x + 400, 13000, w - 400, 1700}, names[qsizetype(i)], kBold));
        const bool number = i == 1 || i == 2 || i == 4;
        detail.push_back(field({x + 400, 400, w - (number ? 800 : 400), 1700},
                               {ValueRef::row(fields[qsizetype(i)], i == 1 ? u"99999.99"_s : QString())},
                               kPlain, number ? TextAlign::Right : TextAlign::Left));
        if (i + 1 < lefts.size()) {
            const int next = lefts[i + 1];
            header.push_back(line({next, 12500}, {next, 15000}, 0));
            detail.push_back(line({next, -100}, {next, 2400}, 0));
            summary.push_back(line({next, -100}, {next, 2400}, 0));
        }
    }
    const std::vector<ReportItem> footer{
        field({L, 0, 22000, 1700}, {u"打印时间："_s, ValueRef::variable(u"打印时间"_s)}, kBold),
        field({82677 - L - 8000, 0, 8000, 1700},
              {u"第"_s, ValueRef::page(), u"页 共"_s, ValueRef::pageCount(), u"页"_s}, kBold),
    };
    EXPECT_THAT(t.pageHeader.items, UnorderedElementsAreArray(header));
    EXPECT_THAT(t.detail.items, UnorderedElementsAreArray(detail));
    EXPECT_THAT(t.summary.items, UnorderedElementsAreArray(summary));
    EXPECT_THAT(t.pageFooter.items, UnorderedElementsAreArray(footer));
}

TEST_F(ListReportTest, OnlyVisibleColumnsWiderThanTenPixelsPrintInDisplayOrder) {
    struct Case {
        const char* what;
        std::function<void(XpGrid&)> change;
        std::vector<QString> printed;
    };
    const std::vector<Case> cases{
        {"hidden",
         [](XpGrid& g) { g.setColumnHidden(2, true); },
         {u"姓名"_s, u"金额"_s, u"日期"_s, u"编号"_s}},
        {"10 px", [](XpGrid& g) { g.setColumnWidth(4, 10); }, {u"姓名"_s, u"金额"_s, u"重量"_s, u"日期"_s}},
        {"11 px",
         [](XpGrid& g) { g.setColumnWidth(4, 11); },
         {u"姓名"_s, u"金额"_s, u"重量"_s, u"日期"_s, u"编号"_s}},
        {"moved",
         [](XpGrid& g) { g.horizontalHeader()->moveSection(3, 0); },
         {u"日期"_s, u"姓名"_s, u"金额"_s, u"重量"_s, u"编号"_s}},
        {"moved and hidden",
         [](XpGrid& g) {
             g.horizontalHeader()->moveSection(4, 1);
             g.setColumnHidden(0, true);
         },
         {u"编号"_s, u"金额"_s, u"重量"_s, u"日期"_s}},
    };
    for (const Case& c : cases) {
        test::FeeGrid g(book.app(), test::feeLines(2));
        c.change(*g);
        const ReportTemplate t = fromGrid(*g, allOn());
        EXPECT_EQ(captions(t), c.printed) << c.what;
        // The moved column's values follow its caption: the first field shows the first caption's column.
        const std::vector<PrintColumn> columns = printColumns(*g);
        ASSERT_FALSE(columns.empty());
        const ReportField* first = detailField(t, L + 200 + 400);
        ASSERT_NE(first, nullptr) << c.what;
        EXPECT_EQ(std::get<ValueRef>(first->parts.at(0)).name.mid(1).toInt(), columns.front().column)
            << c.what;
    }
}

TEST_F(ListReportTest, AListTooWideForTheSheetTurnsItAndThenNarrowsLeavingNoColumnOff) {
    struct Case {
        const char* what;
        int pixels;  // of each of the first three columns
        ReportPageSetup page;
        int width;  // of the page laid out
        std::vector<int> separators;
    };
    const ReportPageSetup upright;
    const ReportPageSetup landscape =
        ReportPageSetup::fromPageSize(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    const ReportPageSetup receipt{u"收据"_s, 94488, 36614};  // a form of the office's own, already wide
    const std::vector<Case> cases{
        // 80 + 80 + 60 + 90 + 50 px: 37440 units from 8074 end at 45514, within the upright body.
        {"fits upright", 0, upright, 82677, {16394, 24714, 30954, 40314}},
        // 3 × 150 + 90 + 50 px = 61360 units end at 69434 upright.
        {"just fits upright", 150, upright, 82677, {23674, 39274, 54874, 64234}},
        // 3 × 200 + 140 px = 76960 units: past the upright body's 74803, within the landscape one's 109055.
        {"turns", 200, upright, 116929, {28874, 49674, 70474, 79834}},
        // 3 × 270 + 140 px = 98800 units fit the landscape body's 100981 as they are.
        {"landscape chosen", 270, landscape, 116929, {36154, 64234, 92314, 101674}},
        // 3 × 400 + 140 px = 139360 units narrowed to the 100981 between 8074 and the margin.
        {"narrows", 400, upright, 116929, {38217, 68360, 98503, 105285}},
        // The office's wide form is not turned; its 78540 units of room narrow the 108160.
        {"narrows a wide form", 300, receipt, 94488, {30729, 53384, 76039, 82835}},
    };
    for (const Case& c : cases) {
        test::FeeGrid g(book.app(), test::feeLines(2));
        if (c.pixels)
            for (int col = 0; col < 3; ++col) g->setColumnWidth(col, c.pixels);
        const ReportTemplate t = fromGrid(*g, allOn(), c.page);
        EXPECT_EQ(t.page.width, c.width) << c.what;
        EXPECT_EQ(captions(t), (std::vector<QString>{u"姓名"_s, u"金额"_s, u"重量"_s, u"日期"_s, u"编号"_s}))
            << c.what;
        EXPECT_EQ(separators(t.detail, -100), c.separators) << c.what;
        EXPECT_EQ(separators(t.summary, -100), c.separators) << c.what;
        // The last column ends within the frame, which spans the page laid out.
        const int right = t.page.width - 7874;
        EXPECT_THAT(t.detail.items, ::testing::Contains(line({right, -100}, {right, 2400}, 1))) << c.what;
        const ReportField* last = detailField(t, c.separators.back() + 400);
        ASSERT_NE(last, nullptr) << c.what;
        EXPECT_LE(last->rect.right(), right) << c.what;
    }
}

TEST_F(ListReportTest, ThePicturesAreTheMasksLastPlacesForTheColumnsWidth) {
    struct Case {
        QString mask;
        int pixels;
        QString picture;
    };
    for (const Case& c : std::vector<Case>{{u"99999.99"_s, 80, u"99999.99"_s},
                                           {u"99999.99"_s, 50, u"999.99"_s},
                                           {u"99999.99"_s, 8, u"9"_s},
                                           {QString(), 80, QString()}})
        EXPECT_EQ(printPicture(c.mask, c.pixels), c.picture) << c.mask.toStdString() << ' ' << c.pixels;

    fees->setColumnWidth(1, 50);
    const ReportTemplate t = fromGrid(*fees, allOn());
    const ReportField* amount = detailField(t, 16394 + 400);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(std::get<ValueRef>(amount->parts.at(0)).picture, u"999.99"_s);
}

TEST_F(ListReportTest, TheTitleIsCentredOnItsEstimatedWidth) {
    struct Case {
        QString title;
        int width;
        QString printed;
    };
    for (const Case& c : std::vector<Case>{{QString(), 1000, u" "_s},
                                           {u"   "_s, 1000, u" "_s},
                                           {u"名册"_s, 6250, u"名册"_s},
                                           {u"  名册 "_s, 6250, u"名册"_s},
                                           {u"A班"_s, 4792, u"A班"_s},
                                           {u"2026年"_s, 9792, u"2026年"_s}}) {
        const ReportTemplate t = fromGrid(*fees, allOn(c.title));
        const auto& title = std::get<ReportLabel>(t.pageHeader.items.at(0));
        EXPECT_EQ(title.text, c.printed);
        EXPECT_EQ(title.rect.width(), c.width) << c.title.toStdString();
        // The left edge is reckoned from the estimate, nothing for an empty title.
        const int estimate = c.printed == u" "_s ? 0 : c.width;
        EXPECT_EQ(title.rect.x(), (L + BW - estimate) / 2) << c.title.toStdString();
        EXPECT_TRUE(title.firstPageOnly);
    }
}

TEST_F(ListReportTest, WithEveryOptionOffThereIsNoSummaryAndAnEmptyFooter) {
    ListPrintSettings s = allOn();
    s.printSum = s.printTime = s.printPage = false;
    s.bottom = 30;
    const ReportTemplate t = fromGrid(*fees, s);
    EXPECT_EQ(t.pageFooter.height, mmToUnits(30));
    EXPECT_TRUE(t.pageFooter.items.empty());
    EXPECT_EQ(t.summary.height, 0);
    EXPECT_TRUE(t.summary.items.empty());
    EXPECT_EQ(captions(t).size(), 5u);

    auto doc = layoutGridReport(*fees, {}, s, DateTime::fromParts(2026, 3, 1));
    ASSERT_TRUE(doc.ok()) << doc.error().text.toStdString();
    for (const auto& p : doc->placements(doc->pageCount() - 1)) EXPECT_NE(p.band, BandKind::Summary);
}

TEST_F(ListReportTest, TheTopMarginMovesThePageHeaderFromWhereTheDefaultLeavesIt) {
    struct Case {
        double top;
        int offset;
    };
    for (const Case& c : std::vector<Case>{{20, 0}, {30, 3937}, {0, -7500}}) {
        ListPrintSettings s = allOn();
        s.top = c.top;
        EXPECT_EQ(fromGrid(*fees, s).page.topMargin, c.offset) << c.top;
        auto doc = layoutGridReport(*fees, {}, s, DateTime::fromParts(2026, 3, 1));
        ASSERT_TRUE(doc.ok());
        EXPECT_EQ(doc->placements(0).front().top, c.offset);
        // The footer stays at the bottom whatever the top margin.
        EXPECT_EQ(doc->placements(0).back().top, 116929 - 7874);
    }
}

QStringList pageTexts(const ReportDocument& doc, int page) {
    QStringList out;
    for (const PlacedItem& item : doc.pageItems(page))
        if (const auto* t = std::get_if<PlacedText>(&item)) out << t->text;
    return out;
}

TEST_F(ListReportTest, TheRowsPrintAsTheGridShowsThemWithTheirSums) {
    test::FeeGrid g(book.app(),
                    {{u"甲"_s, test::yuan("10"), test::yuan("0.5"), DateTime::fromParts(2026, 3, 1), 1},
                     {u"乙"_s, test::yuan("30.5"), test::yuan("1.5"), DateTime::fromParts(2026, 3, 2), 2},
                     {u"丙"_s, test::yuan("20"), test::yuan("2"), DateTime(), 3}},
                    false);
    g->headerclick(1);
    g->headerclick(1);  // descending by amount
    g->setNarrowing([&](int slot) { return g.rows[size_t(slot)].id != 2; });
    ListPrintSettings s = allOn();
    auto doc = layoutGridReport(*g, {}, s, DateTime::fromParts(2026, 12, 29, 9, 30));
    ASSERT_TRUE(doc.ok());
    ASSERT_EQ(doc->pageCount(), 1);
    const QStringList texts = pageTexts(*doc, 0);
    // 丙 (20) before 甲 (10); 乙 is narrowed away and neither prints nor counts.
    EXPECT_LT(texts.indexOf(u"丙"_s), texts.indexOf(u"甲"_s));
    EXPECT_FALSE(texts.contains(u"乙"_s));
    for (const QString& wanted :
         {u"20.00"_s, u"10.00"_s, u"0.5"_s, u"2"_s, u"30.00"_s, u"2.5"_s, u"合计"_s, u"第1页 共1页"_s,
          cellText(ValueKind::Date, DateTime::fromParts(2026, 3, 1))})
        EXPECT_TRUE(texts.contains(wanted))
            << wanted.toStdString() << " in " << texts.join(u'|').toStdString();
    // The sums read as a totals row under the same rows shows them.
    test::FeeGrid shown(book.app(), {g.rows[0], g.rows[2]});
    for (int column : {1, 2}) EXPECT_TRUE(texts.contains(shown->totalText(column))) << column;
    EXPECT_TRUE(texts.contains(u"打印时间："_s + printTimeText(DateTime::fromParts(2026, 12, 29, 9, 30))));
    EXPECT_TRUE(printTimeText(DateTime::fromParts(2026, 12, 29, 9, 30)).contains(u"2026"_s));
    EXPECT_TRUE(printTimeText(DateTime::fromParts(2026, 12, 29, 9, 30)).endsWith(u"09:30:00"_s));
}

TEST_F(ListReportTest, AnAmountTooLongForItsPictureIsPrintedWhole) {
    test::FeeGrid g(book.app(), {{u"甲"_s, test::yuan("123456.78"), Money(), DateTime(), 1}});
    g->setColumnWidth(1, 50);  // picture "999.99"
    auto doc = layoutGridReport(*g, {}, allOn(), DateTime::fromParts(2026, 3, 1));
    ASSERT_TRUE(doc.ok());
    bool found = false;
    for (const PlacedItem& item : doc->pageItems(0))
        if (const auto* t = std::get_if<PlacedText>(&item); t && t->text == u"123456.78"_s) {
            found = true;
            EXPECT_FALSE(t->clip);
        }
    EXPECT_TRUE(found) << pageTexts(*doc, 0).join(u'|').toStdString();
}

}  // namespace

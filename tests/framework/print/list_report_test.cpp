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

ReportItem label(QRect r, const QString& text, const ReportFont& font, bool firstPageOnly = false,
                 TextFit fit = TextFit::Shrink) {
    ReportLabel l{r, text, font, TextAlign::Left, firstPageOnly, fit};
    return l;
}
// The table's texts wrap.
ReportItem caption(QRect r, const QString& text) {
    return label(r, text, kBold, false, TextFit::Wrap);
}
ReportItem field(QRect r, std::vector<TextPart> parts, const ReportFont& font,
                 TextAlign align = TextAlign::Left, TextFit fit = TextFit::Wrap) {
    return ReportField{r, std::move(parts), font, align, false, fit};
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

QStringList pageTexts(const ReportDocument& doc, int page) {
    QStringList out;
    for (const PlacedItem& item : doc.pageItems(page))
        if (const auto* t = std::get_if<PlacedText>(&item)) out << t->text;
    return out;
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
        // Figures stand against the right edge, clear of the rule after them, on one line.
        field({16794, 300, 7520, 1700}, {ValueRef::sum(u"c1"_s, u"99999.99"_s)}, kPlain, TextAlign::Right,
              TextFit::Whole),
        field({25114, 300, 5440, 1700}, {ValueRef::sum(u"c2"_s).qdl()}, kPlain, TextAlign::Right,
              TextFit::Whole),
    };
    for (size_t i = 0; i < lefts.size(); ++i) {
        const int x = lefts[i], w = widths[i];
        // Every text keeps the indent's air before the rule after it.
        header.push_back(caption({x + 400, 13000, w - 800, 1700}, names[qsizetype(i)]));
        const bool number = i == 1 || i == 2 || i == 4;
        // Only the name, a text, wraps; figures and dates keep to one line.
        detail.push_back(field({x + 400, 400, w - 800, 1700},
                               {ValueRef::row(fields[qsizetype(i)], i == 1 ? u"99999.99"_s : QString())},
                               kPlain, number ? TextAlign::Right : TextAlign::Left,
                               i == 0 ? TextFit::Wrap : TextFit::Whole));
        if (i + 1 < lefts.size()) {
            const int next = lefts[i + 1];
            header.push_back(line({next, 12500}, {next, 15000}, 0));
            detail.push_back(line({next, -100}, {next, 2400}, 0));
            summary.push_back(line({next, -100}, {next, 2400}, 0));
        }
    }
    EXPECT_THAT(t.pageHeader.items, UnorderedElementsAreArray(header));
    EXPECT_THAT(t.detail.items, UnorderedElementsAreArray(detail));
    EXPECT_THAT(t.summary.items, UnorderedElementsAreArray(summary));
    // The footer's texts keep their size and run past their boxes, on one line: the print time from the
    // left margin, the page number ending at the right one.
    const std::vector<ReportItem> footer{
        field({L, 0, 22000, 1700}, {u"打印时间："_s, ValueRef::variable(u"打印时间"_s)}, kBold,
              TextAlign::Left, TextFit::Whole),
        field({82677 - L - 8000, 0, 8000, 1700},
              {u"第"_s, ValueRef::page(), u"页 共"_s, ValueRef::pageCount(), u"页"_s}, kBold,
              TextAlign::Right, TextFit::Whole),
    };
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

TEST_F(ListReportTest, TheColumnThatCrossesTheRightMarginPrintsWholeInsideItsFrameAndNothingFollowsIt) {
    struct Case {
        const char* what;
        int third;  // pixels
        ReportPageSetup page;
        std::vector<QString> printed;
        std::vector<int> rules;
        int frameRight;
    };
    const ReportPageSetup wide =
        ReportPageSetup::fromPageSize(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    // 8074 + 31200 = 39274, + 31200 = 70474; the right margin is at 74803, the sheet's edge at 82677.
    for (const Case& c : std::vector<Case>{
             // 70474 + 10400 = 80874: past the margin, on the sheet, so it prints at its full width.
             {"crossing", 100, {}, {u"姓名"_s, u"金额"_s, u"重量"_s}, {39274, 70474}, 80874},
             // 70474 + 20800 = 91274 would run off the sheet: it is cut at the sheet's edge.
             {"off the sheet", 200, {}, {u"姓名"_s, u"金额"_s, u"重量"_s}, {39274, 70474}, 82677},
             // Landscape: the margin at 109055; 重量 ends within, 日期 (+9360) crosses it and ends at 111034.
             {"landscape",
              300,
              wide,
              {u"姓名"_s, u"金额"_s, u"重量"_s, u"日期"_s},
              {39274, 70474, 101674},
              111034},
         }) {
        test::FeeGrid g(book.app(), test::feeLines(2));
        g->setColumnWidth(0, 300);
        g->setColumnWidth(1, 300);
        g->setColumnWidth(2, c.third);
        const ReportTemplate t = fromGrid(*g, allOn(), c.page);
        EXPECT_EQ(t.page.width, c.page.width) << c.what;  // the sheet as chosen, not turned
        EXPECT_EQ(captions(t), c.printed) << c.what;
        // No rule after the last column: no cell without a caption.
        EXPECT_EQ(separators(t.pageHeader, 12500), c.rules) << c.what;
        EXPECT_EQ(separators(t.detail, -100), c.rules) << c.what;
        EXPECT_EQ(separators(t.summary, -100), c.rules) << c.what;
        // The last column's caption and values start at its own left edge and take its whole width.
        const int last = c.rules.back();
        ASSERT_NE(detailField(t, last + 400), nullptr) << c.what;
        if (c.frameRight != RIGHT) {
            EXPECT_THAT(t.pageHeader.items,
                        ::testing::Contains(
                            caption({last + 400, 13000, c.frameRight - last - 800, 1700}, c.printed.back())))
                << c.what;
        }
        // The frame closes round it.
        EXPECT_THAT(t.detail.items, ::testing::Contains(line({c.frameRight, -100}, {c.frameRight, 2400}, 1)))
            << c.what;
        EXPECT_THAT(t.pageHeader.items, ::testing::Contains(line({L, 12500}, {c.frameRight - 100, 12500}, 1)))
            << c.what;
    }
}

TEST_F(ListReportTest, APrintoutTooWideForItsSheetPrintsEveryTextWholeInItsCell) {
    const QString name = u"欧阳梓涵小朋友的英文名是Elizabeth-Alexandra"_s;
    test::FeeGrid g(
        book.app(),
        {{name, test::yuan("1234567.89"), test::yuan("12.125"), DateTime::fromParts(2026, 3, 1), 7},
         {u"李欣怡"_s, test::yuan("12"), test::yuan("1"), DateTime::fromParts(2026, 3, 2), 8}});
    // 80 + 50 + 40 + 500 + 50 px: 日期 ends at 8074 + 17680 + 52000 = 77754, past the upright margin at
    // 74803, so 编号 is dropped there; landscape takes every column.
    for (auto [column, pixels] : {std::pair{1, 50}, {2, 40}, {3, 500}}) g->setColumnWidth(column, pixels);
    const ReportPageSetup landscape =
        ReportPageSetup::fromPageSize(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    struct Case {
        const char* what;
        ReportPageSetup page;
        std::vector<QString> printed;
    };
    for (const Case& c : std::vector<Case>{
             {"upright", {}, {u"姓名"_s, u"金额"_s, u"重量"_s, u"日期"_s}},
             {"landscape", landscape, {u"姓名"_s, u"金额"_s, u"重量"_s, u"日期"_s, u"编号"_s}},
         }) {
        EXPECT_EQ(captions(fromGrid(*g, allOn(), c.page)), c.printed) << c.what;
        auto doc = layoutGridReport(*g, c.page, allOn(), DateTime::fromParts(2026, 3, 1, 9, 30));
        ASSERT_TRUE(doc.ok()) << doc.error().text.toStdString();
        EXPECT_EQ(doc->page().width, c.page.width) << c.what;
        const QStringList faults = tamsel::testing::cutTexts(*doc);
        EXPECT_TRUE(faults.isEmpty()) << c.what << ": " << faults.join(u'\n').toStdString();

        // The long name and the wide amount print whole, on further lines of their row, which grows.
        const QStringList texts = pageTexts(*doc, 0);
        EXPECT_TRUE(texts.join(QString()).contains(name)) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.join(QString()).contains(u"1234567.89"_s)) << texts.join(u'|').toStdString();
        EXPECT_FALSE(texts.contains(name)) << "on one line";
        const auto& bands = doc->placements(0);
        const auto first = std::find_if(bands.begin(), bands.end(),
                                        [](const auto& p) { return p.band == BandKind::Detail; });
        ASSERT_NE(first, bands.end());
        EXPECT_GT(first->grow, 0) << c.what;
        EXPECT_EQ(std::next(first)->top, first->top + 2500 + first->grow) << c.what;
        EXPECT_EQ(std::next(first)->grow, 0) << c.what;
        // The frame's lines stretch with the row: the rules reach the row's new bottom line.
        bool bottomMoved = false;
        for (const PlacedItem& item : doc->pageItems(0))
            if (const auto* n = std::get_if<PlacedLine>(&item))
                bottomMoved = bottomMoved || qRound(n->line.y1()) == first->top + 2400 + first->grow;
        EXPECT_TRUE(bottomMoved) << c.what;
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

TEST_F(ListReportTest, FiguresDatesAndNumbersPrintOnOneLineAndWidenTheirColumn) {
    struct Case {
        const char* what;
        int column;
        int pixels;
        std::vector<test::FeeLine> rows;
        QStringList whole;  // each one text on the sheet
        bool rowsGrow;
    };
    const DateTime day = DateTime::fromParts(2026, 12, 31);
    const std::vector<Case> cases{
        {"a narrowed amount",
         1,
         30,
         {{u"甲"_s, test::yuan("1200"), Money(), day, 1}, {u"乙"_s, test::yuan("-1200"), Money(), day, 2}},
         {u"1200.00"_s, u"-1200.00"_s},
         false},
        {"an amount beyond its picture",
         1,
         50,
         {{u"甲"_s, test::yuan("123456.78"), Money(), day, 1}},
         {u"123456.78"_s},
         false},
        // The sum is wider than any of the values.
        {"a sum",
         1,
         50,
         {{u"甲"_s, test::yuan("999.99"), Money(), day, 1},
          {u"乙"_s, test::yuan("2185.49"), Money(), day, 2}},
         {u"3185.48"_s},
         false},
        {"a narrowed date",
         3,
         30,
         {{u"甲"_s, Money(), Money(), day, 1}},
         {cellText(ValueKind::Date, day)},
         false},
        {"a narrowed number", 4, 12, {{u"甲"_s, Money(), Money(), day, 123456789}}, {u"123456789"_s}, false},
        // A heading is one word: it widens its column rather than stand a character to a line.
        {"a narrowed heading", 2, 11, {{u"甲"_s, Money(), test::yuan("3.5"), day, 1}}, {u"重量"_s}, false},
        // A number among text never breaks; the text beside it wraps between its characters.
        {"an identity number in a text",
         0,
         40,
         {{u"430104202011010383"_s, Money(), Money(), day, 1}},
         {u"430104202011010383"_s},
         false},
        {"a long name", 0, 40, {{u"欧阳梓涵小朋友"_s, Money(), Money(), day, 1}}, {}, true},
    };
    for (const Case& c : cases) {
        test::FeeGrid g(book.app(), c.rows);
        g->setColumnWidth(c.column, c.pixels);
        auto doc = layoutGridReport(*g, {}, allOn(), DateTime::fromParts(2026, 3, 1));
        ASSERT_TRUE(doc.ok()) << c.what;
        const QStringList texts = pageTexts(*doc, 0);
        for (const QString& value : c.whole)
            EXPECT_TRUE(texts.contains(value)) << c.what << ": " << texts.join(u'|').toStdString();
        // Nothing overlaps a neighbour or comes near a rule, nothing leaves the sheet.
        const QStringList faults = tamsel::testing::cutTexts(*doc, {10, 22}, 300);
        EXPECT_TRUE(faults.isEmpty()) << c.what << ": " << faults.join(u'\n').toStdString();
        // Every column still prints, the later ones moved right.
        for (const QString& caption : {u"姓名"_s, u"金额"_s, u"重量"_s, u"日期"_s, u"编号"_s})
            EXPECT_TRUE(texts.contains(caption)) << c.what << ' ' << caption.toStdString();
        const auto& bands = doc->placements(0);
        const auto first = std::find_if(bands.begin(), bands.end(),
                                        [](const auto& p) { return p.band == BandKind::Detail; });
        ASSERT_NE(first, bands.end());
        EXPECT_EQ(first->grow > 0, c.rowsGrow) << c.what;
    }
}

TEST_F(ListReportTest, ATitleWiderThanTheBodyWrapsInsideTheMargins) {
    // 26 characters, 81250 units by the estimate: wider than the body between margins of 20 mm.
    const QString title = u"二〇二六年十二月全园幼儿收费明细及收款方式统计汇总表"_s;
    for (double margin : {20.0, 0.0}) {
        ListPrintSettings s = allOn(title);
        s.left = s.right = s.top = s.bottom = margin;
        const int left = mmToUnits(margin), right = 82677 - mmToUnits(margin);
        const ReportTemplate layout = fromGrid(*fees, s);
        QString joined;
        int lines = 0;
        for (const ReportItem& item : layout.pageHeader.items)
            if (const auto* l = std::get_if<ReportLabel>(&item); l && l->font == kTitle) {
                EXPECT_GE(l->rect.left(), left) << margin;
                EXPECT_LE(l->rect.right() + 1, right) << margin;
                EXPECT_TRUE(l->firstPageOnly);
                joined += l->text;
                ++lines;
            }
        EXPECT_EQ(joined, title) << margin;
        // Two lines between margins of 20 mm, one across the whole sheet; the caption row moves down under
        // a second line.
        const int extra = margin == 20 ? 4000 : 0;
        EXPECT_EQ(lines, margin == 20 ? 2 : 1) << margin;
        EXPECT_EQ(layout.pageHeader.height, 15000 + extra) << margin;
        EXPECT_THAT(layout.pageHeader.items,
                    ::testing::Contains(line({left, 12500 + extra}, {right - 100, 12500 + extra}, 1)));
        auto doc = layoutGridReport(*fees, {}, s, DateTime::fromParts(2026, 3, 1));
        ASSERT_TRUE(doc.ok());
        const QStringList faults = tamsel::testing::cutTexts(*doc);
        EXPECT_TRUE(faults.isEmpty()) << margin << ": " << faults.join(u'\n').toStdString();
    }
    // A title that fits the body but would start in the left margin starts at it.
    const QString nineteen = title.left(19);
    const ReportTemplate nineteenWide = fromGrid(*fees, allOn(nineteen));
    const auto& shorter = std::get<ReportLabel>(nineteenWide.pageHeader.items.at(0));
    EXPECT_EQ(shorter.text, nineteen);
    EXPECT_EQ(shorter.rect.x(), L);
}

}  // namespace

TEST_F(ListReportTest, NoTotalColumnIsLeftOffWhileTheSheetCouldHoldIt) {
    // 日期 (550 px), 编号 and 姓名 first: 8074 + 57200 = 65274, + 5200 = 70474, + 8320 = 78794, past the
    // margin at 74803. The sheet's edge is at 82677: from 65274 it holds 金额 (8320) and the crossing 重量
    // (6240), from 70474 金额 only.
    ListStyle inside;
    inside.crossingColumnPrints = false;
    struct Case {
        const char* what;
        int datePixels;
        bool sums;
        ListStyle style;
        std::vector<QString> printed;
        int amountLeft;  // where 金额 and its sum stand
    };
    for (const Case& c : std::vector<Case>{
             {"crossing", 550, true, {}, {u"日期"_s, u"金额"_s, u"重量"_s}, 65274},
             {"without sums", 550, false, {}, {u"日期"_s, u"编号"_s, u"姓名"_s}, 0},
             // Only what ends within the margin: 金额 (65274 + 8320 = 73594) but not 重量 after it.
             {"within the margin", 550, true, inside, {u"日期"_s, u"金额"_s}, 65274},
             // 日期 at 400 px leaves room for every column: 49674, 54874, 63194, 71514, 重量 crossing.
             {"room for all", 400, true, {}, {u"日期"_s, u"编号"_s, u"姓名"_s, u"金额"_s, u"重量"_s}, 63194},
             // 日期 at 700 px crosses the margin alone and leaves no room for a sum: it gives way too.
             {"first column crossing", 700, true, {}, {u"金额"_s, u"重量"_s}, 8074},
         }) {
        test::FeeGrid g(book.app(), test::feeLines(2));
        g->horizontalHeader()->moveSection(3, 0);
        g->horizontalHeader()->moveSection(4, 1);
        g->setColumnWidth(3, c.datePixels);
        ListPrintSettings s = allOn();
        s.printSum = c.sums;
        const ReportTemplate t = listReport(printColumns(*g), {}, s, c.style);
        EXPECT_EQ(captions(t), c.printed) << c.what;
        if (!c.sums) continue;
        // Its sum prints under it.
        const auto sum =
            std::find_if(t.summary.items.begin(), t.summary.items.end(), [](const ReportItem& i) {
                const auto* f = std::get_if<ReportField>(&i);
                return f && f->parts == std::vector<TextPart>{ValueRef::sum(u"c1"_s, u"99999.99"_s)};
            });
        ASSERT_NE(sum, t.summary.items.end()) << c.what;
        EXPECT_EQ(std::get<ReportField>(*sum).rect.left(), c.amountLeft + 400) << c.what;
    }
}

TEST_F(ListReportTest, ThePrintTimeAndThePageNumberNeverOverprint) {
    struct Case {
        const char* what;
        QPageSize::PageSizeId paper;
        double left, right, top, bottom;
        bool twoLines;
    };
    for (const Case& c : std::vector<Case>{
             {"A4, margins 20", QPageSize::A4, 20, 20, 20, 20, false},
             {"A5, sides 50", QPageSize::A5, 50, 50, 60, 60, true},
             // The narrowest body the dialog takes, between wide margins and at the sheet's right edge.
             {"A5, 1 mm between", QPageSize::A5, 74, 73, 20, 20, true},
             {"A5, 1 mm at the right", QPageSize::A5, 147, 0, 20, 0, true},
             {"A4, no margins", QPageSize::A4, 0, 0, 0, 0, false},
         }) {
        const ReportPageSetup page = ReportPageSetup::fromPageSize(QPageSize(c.paper), QPageLayout::Portrait);
        ListPrintSettings s = allOn();
        s.left = c.left, s.right = c.right, s.top = c.top, s.bottom = c.bottom;
        test::FeeGrid g(book.app(), test::feeLines(40));
        auto doc = layoutGridReport(*g, page, s, DateTime::fromParts(2027, 12, 28, 23, 23, 27));
        ASSERT_TRUE(doc.ok()) << c.what << ": " << doc.error().text.toStdString();
        // Neither text runs into the other or off the sheet.
        QStringList faults;
        for (const QString& fault : tamsel::testing::cutTexts(*doc))
            if (fault.contains(u"打印时间："_s) || fault.contains(u"页 共"_s)) faults << fault;
        EXPECT_TRUE(faults.isEmpty()) << c.what << ": " << faults.join(u'\n').toStdString();
        // The page number keeps its place at the right margin; the print time goes below it when the two
        // would meet.
        const PlacedText* time = nullptr;
        const PlacedText* number = nullptr;
        std::vector<PlacedItem> items = doc->pageItems(0);
        for (const PlacedItem& item : items)
            if (const auto* t = std::get_if<PlacedText>(&item)) {
                if (t->text.startsWith(u"打印时间："_s)) time = t;
                if (t->text.startsWith(u"第1页 共"_s)) number = t;
            }
        ASSERT_TRUE(time && number) << c.what;
        EXPECT_TRUE(time->text.endsWith(u"2027/12/28 23:23:27"_s)) << time->text.toStdString();
        const double marginRight = page.width - mmToUnits(c.right);
        if (c.right > 0) {
            EXPECT_NEAR(number->rect.right(), marginRight, 1) << c.what;
        }
        EXPECT_EQ(time->rect.top() > number->rect.top(), c.twoLines) << c.what;
    }
}

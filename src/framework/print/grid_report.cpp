#include "framework/print/grid_report.h"

#include "framework/grid/xp_grid.h"
#include "platform/gbk.h"
#include "platform/report/print_picture.h"
#include "platform/report/units.h"

#include <QFontMetricsF>

#include <QLocale>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

constexpr int kHeaderHeight = 15000;
constexpr int kRowHeight = 2500;
constexpr int kTitleTop = 7500;
constexpr int kTitleHeight = 4000;
constexpr int kCaptionTop = 12500;
constexpr int kTextHeight = 1700;
constexpr int kTextIndent = 400;
constexpr int kFirstColumnIndent = 200;
constexpr int kLineAllowance = 100;
constexpr double kFramePen = 1;
constexpr double kHairline = 0;

const ReportFont kTitleFont{u"黑体"_s, 22, true};
const ReportFont kBold{u"宋体"_s, 10, true};
const ReportFont kPlain{u"宋体"_s, 10, false};

// A vertical line of a row's height that reaches into the band above to meet its line.
void addRowRule(ReportBand& band, int x, int top, double pen) {
    band.addLine({x, top}, {x, top + kRowHeight}, pen);
}

}  // namespace

QString printPicture(const QString& mask, int pixels) {
    if (mask.isEmpty()) return {};
    return mask.right(std::max(0, pixels) / 9 + 1);
}

std::vector<PrintColumn> printColumns(const XpGrid& grid, int narrowest) {
    std::vector<PrintColumn> out;
    for (int c : grid.displayOrder()) {
        if (c >= grid.columnCountDeclared() || grid.isColumnHidden(c)) continue;
        const int pixels = grid.chosenWidth(c);
        if (pixels < narrowest) continue;
        const GridColumn col = grid.gridColumn(c);
        out.push_back({c, col.caption, pixels, col.kind, printPicture(col.mask, pixels), col.total});
    }
    return out;
}

int titleWidth(const QString& title) {
    double width = 0;
    for (qsizetype i = 0; i < title.size(); ++i) {
        // A character outside the basic plane is one character of two UTF-16 units.
        const qsizetype units = title.at(i).isHighSurrogate() && i + 1 < title.size() ? 2 : 1;
        width += toGbk(QStringView(title).mid(i, units)).size() > 1 ? 3125.0 : 5000.0 / 3;
        i += units - 1;
    }
    return int(std::lround(width));
}

QString valueField(int column) {
    return u"c"_s + QString::number(column);
}

QString printField(const PrintColumn& column) {
    // Numbers stay numbers, so that a picture applies and none loses a digit to a narrow box; dates and
    // quantities read as on screen.
    const bool number = column.kind == ValueKind::Integer || column.kind == ValueKind::Money;
    if (!column.picture.isEmpty() || number || column.kind == ValueKind::Text)
        return valueField(column.column);
    return u"t"_s + QString::number(column.column);
}

void frameList(ReportTemplate& t, const ListFrame& f) {
    const int L = f.left, BW = f.body, top = kCaptionTop + f.lower;
    ReportBand& header = t.pageHeader;
    header.addLine({L, top}, {L + BW - kLineAllowance, top}, kFramePen);
    header.addLine({L, top + 2400}, {L + BW - kLineAllowance, top + 2400}, kHairline);
    addRowRule(header, L, top, kFramePen);
    addRowRule(header, L + BW, top, kFramePen);

    ReportBand& detail = t.detail;
    addRowRule(detail, L, -kLineAllowance, kFramePen);
    addRowRule(detail, L + BW, -kLineAllowance, kFramePen);
    detail.addLine({L, 2400}, {L + BW - kLineAllowance, 2400}, kHairline);

    if (f.summary) {
        ReportBand& summary = t.summary;
        addRowRule(summary, L, -kLineAllowance, kFramePen);
        addRowRule(summary, L + BW, -kLineAllowance, kFramePen);
        summary.addLine({L, 2400}, {L + BW - kLineAllowance, 2400}, kFramePen);
    }
}

namespace {

// Air between a measured text and its box, so that what was measured to fit does fit.
constexpr int kMeasureSlack = 100;

// What a cell takes besides its text: the indent before it and the same air before the rule after it.
constexpr int kCellInsets = 2 * kTextIndent;

// A heading breaks only at its blanks: "数量" is one word and never stands as "数" over "量".
double widestHeadingWord(const QString& caption) {
    const QFontMetricsF bold(reportFont(kBold, kBold.size));
    double widest = 0;
    for (const QString& word : caption.split(u' ', Qt::SkipEmptyParts))
        widest = std::max(widest, bold.horizontalAdvance(word));
    return widest;
}

// A column's sum as the summary line prints it; an overflow reads as the report prints it.
Value columnSum(const ReportRows& rows, const QString& field) {
    Value total = qint64(0);
    try {
        for (int r = 0; r < rows.rowCount(); ++r) {
            const Value v = rows.value(r, field);
            const auto* i = std::get_if<qint64>(&v);
            const auto* m = std::get_if<Money>(&v);
            if (!i && !m) continue;
            if (const auto* t = std::get_if<qint64>(&total); t && i)
                total = *t + *i;
            else
                total = (std::holds_alternative<Money>(total) ? std::get<Money>(total)
                                                              : Money::fromInt(std::get<qint64>(total))) +
                        (m ? *m : Money::fromInt(*i));
        }
    } catch (const MoneyOverflow&) {
        return u"数值溢出"_s;
    }
    return total;
}

ValueRef sumRef(const PrintColumn& column) {
    ValueRef sum = ValueRef::sum(valueField(column.column), column.picture);
    // A sum of quantities keeps its places, as the grid's totals row shows it.
    if (column.kind == ValueKind::Quantity && column.picture.isEmpty()) sum = sum.qdl();
    return sum;
}

}  // namespace

void measurePrintColumns(std::vector<PrintColumn>& columns, const ReportRows& rows, bool sums) {
    const QFontMetricsF plain(reportFont(kPlain, kPlain.size));
    for (PrintColumn& column : columns) {
        const int room = gridPixelsToUnits(column.pixels) - kCellInsets;
        double widest = widestHeadingWord(column.caption);
        double longest = QFontMetricsF(reportFont(kBold, kBold.size)).horizontalAdvance(column.caption);
        const auto measure = [&](const QString& text) {
            const double width = plain.horizontalAdvance(text);
            longest = std::max(longest, width);
            // A text that fits needs no more; one that wraps needs its widest word.
            if (printsWhole(column.kind) || width <= room)
                widest = std::max(widest, width);
            else
                widest = std::max(widest, widestUnbroken(text, kPlain));
        };
        const QString field = printField(column);
        for (int r = 0; r < rows.rowCount(); ++r)
            measure(formatValue(rows.value(r, field), ValueFunction::None, column.picture));
        if (sums && column.total) {
            const ValueRef sum = sumRef(column);
            measure(formatValue(columnSum(rows, sum.name), sum.apply, sum.picture));
        }
        column.needed = int(std::ceil(widest)) + kCellInsets + kMeasureSlack;
        column.oneLine = std::max(column.needed, int(std::ceil(longest)) + kCellInsets + kMeasureSlack);
    }
}

namespace {

// The widest the print time can be, and the page number of a list of up to 9999 pages.
int printTimeInk() {
    const DateTime widest = DateTime::fromQDateTime(QDateTime(QDate(2888, 12, 28), QTime(23, 58, 58)));
    return int(std::ceil(QFontMetricsF(reportFont(kBold, kBold.size))
                             .horizontalAdvance(u"打印时间："_s + printTimeText(widest))));
}
int pageNumberInk() {
    return int(
        std::ceil(QFontMetricsF(reportFont(kBold, kBold.size)).horizontalAdvance(u"第8888页 共8888页"_s)));
}

// The print time from the left margin, the page number ending at the right one, both in the table's type,
// running past their boxes but not off the sheet. Where the two would meet, the page number keeps its
// place and the print time goes to the line below it.
void addListFooter(ReportTemplate& t, const ListPrintSettings& settings, const ListStyle& style, int L, int R,
                   int B) {
    const int W = t.page.width;
    const int timeInk = printTimeInk(), numberInk = pageNumberInk();
    const int numberRight = std::clamp(W - R, numberInk + kTextIndent, W - kTextIndent);
    const int timeLeft = std::max(kTextIndent, std::min(L, W - kTextIndent - timeInk));
    const bool below = settings.printTime && settings.printPage &&
                       timeLeft + timeInk + kTextIndent > numberRight - numberInk;
    const int lines = (settings.printTime || settings.printPage ? 1 : 0) + (below ? 1 : 0);
    // Its texts stay on the sheet however small the bottom margin.
    t.pageFooter.height = std::max(B, lines * kTextHeight);
    if (settings.printTime)
        t.pageFooter
            .addField({timeLeft, below ? kTextHeight : 0, 22000, kTextHeight},
                      {u"打印时间："_s, ValueRef::variable(kPrintTimeVariable.toString())}, kBold)
            .fit = TextFit::Whole;
    if (settings.printPage)
        t.pageFooter
            .addField({numberRight - style.pageNumberWidth, 0, style.pageNumberWidth, kTextHeight},
                      {u"第"_s, ValueRef::page(), u"页 共"_s, ValueRef::pageCount(), u"页"_s}, kBold,
                      TextAlign::Right)
            .fit = TextFit::Whole;
}

}  // namespace

ReportTemplate listReport(const std::vector<PrintColumn>& columns, const ReportPageSetup& page,
                          const ListPrintSettings& settings, const ListStyle& style) {
    ReportTemplate t;
    t.page = page;
    const int L = mmToUnits(settings.left), R = mmToUnits(settings.right), B = mmToUnits(settings.bottom);
    const int W = page.width;
    const int BW = W - L - R;
    // The default top margin leaves the page header where the layout puts it; another one moves it, at
    // most up to the sheet's edge.
    t.page.topMargin = std::max(-kTitleTop, mmToUnits(settings.top) - mmToUnits(kListTopMarginMm));
    t.page.bottomMargin = 0;

    const QString title = settings.title.trimmed();
    t.name = title;
    t.detail.height = kRowHeight;
    t.summary.height = settings.printSum ? kRowHeight : 0;

    // The left edge is reckoned from the estimate before an empty title gets its token width; a title
    // that would reach into a margin is moved inside, and one wider than the body wraps there, line under
    // line, the caption row moving down for them.
    const int estimate = titleWidth(title);
    const int inked =
        int(std::ceil(QFontMetricsF(reportFont(kTitleFont, kTitleFont.size)).horizontalAdvance(title)));
    const int titleRoom = std::max(estimate, inked);
    int lower = 0;
    if (title.isEmpty() || titleRoom <= BW) {
        const int titleLeft =
            title.isEmpty() ? (L + BW) / 2 : std::clamp((L + BW - estimate) / 2, L, L + BW - titleRoom);
        t.pageHeader
            .addLabel({titleLeft, kTitleTop, title.isEmpty() ? 1000 : estimate, kTitleHeight},
                      title.isEmpty() ? u" "_s : title, kTitleFont)
            .firstPageOnly = true;
    } else {
        const QStringList lines = wrapText(title, kTitleFont, BW);
        for (qsizetype i = 0; i < lines.size(); ++i)
            t.pageHeader
                .addLabel({L, kTitleTop + int(i) * kTitleHeight, BW, kTitleHeight}, lines[i], kTitleFont,
                          TextAlign::Center)
                .firstPageOnly = true;
        lower = int(lines.size() - 1) * kTitleHeight;
    }
    t.pageHeader.height = kHeaderHeight + lower;

    if (settings.printSum)
        t.summary.addLabel({L + kTextIndent, style.sumTop, 4000, kTextHeight}, u"合计"_s, kBold);

    ReportBand& header = t.pageHeader;
    ReportBand& detail = t.detail;
    ReportBand& summary = t.summary;
    // As wide as the grid shows it, or as its heading and widest value need, but no wider than the body.
    std::vector<int> widths;
    for (const PrintColumn& column : columns)
        widths.push_back(
            std::max(gridPixelsToUnits(column.pixels), std::min(column.needed, BW - kFirstColumnIndent)));
    // A column that would pass the sheet's edge is cut there, so long as that costs it nothing it would show
    // on a line at its own width.
    const auto onSheet = [&](size_t i, int x) {
        return x + widths[i] <= W || W - x >= std::min(widths[i], columns[i].oneLine);
    };
    // After the column that crosses the right margin nothing goes in; with the style that keeps inside
    // it, only columns that end within it do.
    const auto fits = [&](size_t i, int x) {
        return style.crossingColumnPrints ? x <= W - R && onSheet(i, x) : x + widths[i] <= W - R;
    };
    // How many of the total columns from `from` on still print whole when the next column starts at x.
    const auto totalsHeld = [&](size_t from, int x) {
        int held = 0;
        for (size_t j = from; j < columns.size(); ++j) {
            if (!columns[j].total) continue;
            if (!fits(j, x)) break;
            x += widths[j];
            ++held;
        }
        return held;
    };
    int x = L + kFirstColumnIndent;
    int laid = 0;
    // Once a column has given way to the sums, only total columns follow it.
    bool givenWay = false;
    for (size_t i = 0; i < columns.size(); ++i) {
        const PrintColumn& column = columns[i];
        int w = widths[i];
        if (givenWay && !column.total) continue;
        // A column that would cost the sheet a total column gives way to it; the first one only where it
        // would leave the sheet no total column at all.
        const int held = settings.printSum && !column.total ? totalsHeld(i + 1, x) : 0;
        const int after = held > 0 ? totalsHeld(i + 1, x + w) : 0;
        const bool yields = held > 0 && (laid > 0 ? !fits(i, x) || after < held : after == 0);
        if (yields) {
            givenWay = true;
            continue;
        }
        if (laid > 0) {
            if (!fits(i, x)) break;
            addRowRule(header, x, kCaptionTop + lower, kHairline);
            addRowRule(detail, x, style.columnRuleTop, kHairline);
            if (settings.printSum) addRowRule(summary, x, style.columnRuleTop, kHairline);
        }
        // A column that would run off the sheet is cut at its edge.
        w = std::min(w, W - x);
        ++laid;
        header
            .addLabel({x + kTextIndent, 13000 + lower, std::max(0, w - kCellInsets), kTextHeight},
                      column.caption, kBold)
            .fit = TextFit::Wrap;
        // Figures stand against the right edge as on screen; every text keeps clear of the rule after it.
        const bool number = isNumeric(column.kind);
        const TextFit fit = printsWhole(column.kind) ? TextFit::Whole : TextFit::Wrap;
        const QRect value(x + kTextIndent, 400, std::max(0, w - kCellInsets), kTextHeight);
        const TextAlign align = number ? TextAlign::Right : TextAlign::Left;
        detail.addField(value, {ValueRef::row(printField(column), column.picture)}, kPlain, align).fit = fit;
        if (settings.printSum && column.total)
            summary.addField(value.translated(0, style.sumTop - 400), {sumRef(column)}, kPlain, align).fit =
                fit;
        x += w;
    }
    // The frame closes round a column that crosses the right margin.
    const int body = style.crossingColumnPrints ? std::clamp(x - L, BW, W - L) : BW;
    style.frame(t, {L, body, settings.printSum, lower});
    addListFooter(t, settings, style, L, R, B);
    return t;
}

GridRows::GridRows(const XpGrid& grid) : grid_(grid) {}

int GridRows::rowCount() const {
    return grid_.shownCount();
}

Value GridRows::value(int row, const QString& field) const {
    if (row < 0 || row >= grid_.shownCount() || field.size() < 2) return {};
    bool ok = false;
    const int column = field.mid(1).toInt(&ok);
    if (!ok || column < 0 || column >= grid_.columnCountDeclared()) return {};
    Value v = grid_.valueAt(row, column);
    if (field.front() == u'c') return v;
    if (field.front() == u't') return cellText(grid_.gridColumn(column).kind, v);
    return {};
}

QString printTimeText(const DateTime& at) {
    const QDateTime when = at.toQDateTime();
    return QLocale().toString(when.date(), shortDateFormat()) + u' ' + when.time().toString(u"HH:mm:ss"_s);
}

Result<ReportDocument> layoutGridReport(const XpGrid& grid, const ReportPageSetup& page,
                                        const ListPrintSettings& settings, const DateTime& printedAt,
                                        const ListStyle& style) {
    ReportData data;
    auto rows = std::make_shared<GridRows>(grid);
    data.rows = rows;
    data.variables.insert(kPrintTimeVariable.toString(), printTimeText(printedAt));
    std::vector<PrintColumn> columns = printColumns(grid, style.narrowestPrinted);
    measurePrintColumns(columns, *rows, settings.printSum);
    return layoutReport(listReport(columns, page, settings, style), std::move(data));
}

}  // namespace tamsel

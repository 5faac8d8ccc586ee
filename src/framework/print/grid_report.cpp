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
        const int pixels = grid.columnWidth(c);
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

// What a column's values take besides their text: the indent, and for figures the room before the rule.
int valueInsets(ValueKind kind) {
    return isNumeric(kind) ? 2 * kTextIndent : kTextIndent;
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
        const int room = gridPixelsToUnits(column.pixels) - valueInsets(column.kind);
        double widest = widestUnbroken(column.caption, kBold) + kTextIndent - valueInsets(column.kind);
        const auto measure = [&](const QString& text) {
            const double width = plain.horizontalAdvance(text);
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
        column.needed = int(std::ceil(widest)) + valueInsets(column.kind) + kMeasureSlack;
    }
}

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
    // Its texts stay on the sheet however small the bottom margin.
    t.pageFooter.height = settings.printTime || settings.printPage ? std::max(B, kTextHeight) : B;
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
    int x = L + kFirstColumnIndent;
    for (size_t i = 0; i < columns.size(); ++i) {
        const PrintColumn& column = columns[i];
        // As wide as the grid shows it, or as its widest value needs, but no wider than the body.
        const int w =
            std::max(gridPixelsToUnits(column.pixels), std::min(column.needed, BW - kFirstColumnIndent));
        if (i > 0) {
            // After the column that crosses the right margin nothing goes in; with the style that keeps
            // inside it, only columns that end within it do. A column that would run off the sheet is left
            // out.
            const bool in = style.crossingColumnPrints ? x <= W - R && x + w <= W : x + w <= W - R;
            if (!in) break;
            addRowRule(header, x, kCaptionTop + lower, kHairline);
            addRowRule(detail, x, style.columnRuleTop, kHairline);
            if (settings.printSum) addRowRule(summary, x, style.columnRuleTop, kHairline);
        }
        header.addLabel({x + kTextIndent, 13000 + lower, w - kTextIndent, kTextHeight}, column.caption, kBold)
            .fit = TextFit::Wrap;
        // Figures stand against the right edge as on screen, clear of the rule after them.
        const bool number = isNumeric(column.kind);
        const TextFit fit = printsWhole(column.kind) ? TextFit::Whole : TextFit::Wrap;
        const QRect value(x + kTextIndent, 400, std::max(0, w - valueInsets(column.kind)), kTextHeight);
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

    // The footer's texts keep the table's type size and run past their boxes: the print time to the right,
    // the page number, which ends at the right margin, to the left. Without margins they keep off the
    // sheet's very edges.
    const int footerRight = std::min(W - R, W - kTextIndent);
    if (settings.printTime)
        t.pageFooter
            .addField({std::max(L, kTextIndent), 0, 22000, kTextHeight},
                      {u"打印时间："_s, ValueRef::variable(kPrintTimeVariable.toString())}, kBold)
            .fit = TextFit::Whole;
    if (settings.printPage)
        t.pageFooter
            .addField({footerRight - style.pageNumberWidth, 0, style.pageNumberWidth, kTextHeight},
                      {u"第"_s, ValueRef::page(), u"页 共"_s, ValueRef::pageCount(), u"页"_s}, kBold,
                      TextAlign::Right)
            .fit = TextFit::Whole;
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

#include "framework/print/grid_report.h"

#include "framework/grid/xp_grid.h"
#include "platform/gbk.h"
#include "platform/report/units.h"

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
// The room for two Chinese characters of the table's type.
constexpr int kCrossingRoom = 2900;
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
    const int L = f.left, BW = f.body;
    ReportBand& header = t.pageHeader;
    header.addLine({L, kCaptionTop}, {L + BW - kLineAllowance, kCaptionTop}, kFramePen);
    header.addLine({L, 14900}, {L + BW - kLineAllowance, 14900}, kHairline);
    addRowRule(header, L, kCaptionTop, kFramePen);
    addRowRule(header, L + BW, kCaptionTop, kFramePen);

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
    t.pageHeader.height = kHeaderHeight;
    t.detail.height = kRowHeight;
    t.pageFooter.height = B;
    t.summary.height = settings.printSum ? kRowHeight : 0;

    // The left edge is reckoned from the estimate before an empty title gets its token width.
    const int estimate = titleWidth(title);
    const int titleLeft = (L + BW - estimate) / 2;
    t.pageHeader
        .addLabel({titleLeft, kTitleTop, title.isEmpty() ? 1000 : estimate, kTitleHeight},
                  title.isEmpty() ? u" "_s : title, kTitleFont)
        .firstPageOnly = true;

    if (settings.printSum)
        t.summary.addLabel({L + kTextIndent, style.sumTop, 4000, kTextHeight}, u"合计"_s, kBold);
    style.frame(t, {L, BW, settings.printSum});

    ReportBand& header = t.pageHeader;
    ReportBand& detail = t.detail;
    ReportBand& summary = t.summary;
    // Whether the next column goes in after the columns so far, which end at `end`.
    const auto fits = [&](size_t next, int end) {
        if (style.crossingColumnPrints) return end <= W - R;
        return end + gridPixelsToUnits(columns[next].pixels) <= W - R;
    };
    int x = L + kFirstColumnIndent;
    for (size_t i = 0; i < columns.size(); ++i) {
        const PrintColumn& column = columns[i];
        const int w = gridPixelsToUnits(column.pixels);
        // The column that crosses the frame's right edge keeps its texts inside the frame where they have
        // room there for two characters, else sets them past the edge, in the margin on the sheet.
        int start = x, end = x + w;
        if (end > L + BW - kTextIndent) {
            if (L + BW - kTextIndent - x - 2 * kTextIndent >= kCrossingRoom) {
                end = L + BW - kTextIndent;
            } else {
                start = std::max(x, L + BW);
                end = std::min(end, W - kTextIndent);
            }
        }
        header
            .addLabel({start + kTextIndent, 13000, std::max(0, end - start - kTextIndent), kTextHeight},
                      column.caption, kBold)
            .fit = TextFit::Wrap;
        // Figures stand against the right edge as on screen, clear of the rule after them.
        const bool number = isNumeric(column.kind);
        const int room = std::max(0, end - start - (number ? 2 * kTextIndent : kTextIndent));
        const QRect value(start + kTextIndent, 400, room, kTextHeight);
        const TextAlign align = number ? TextAlign::Right : TextAlign::Left;
        detail.addField(value, {ValueRef::row(printField(column), column.picture)}, kPlain, align).fit =
            TextFit::Wrap;
        if (settings.printSum && column.total) {
            ValueRef sum = ValueRef::sum(valueField(column.column), column.picture);
            // A sum of quantities keeps its places, as the grid's totals row shows it.
            if (column.kind == ValueKind::Quantity && column.picture.isEmpty()) sum = sum.qdl();
            summary.addField(value.translated(0, style.sumTop - 400), {sum}, kPlain, align).fit =
                TextFit::Wrap;
        }
        x += w;
        if (i + 1 == columns.size() || !fits(i + 1, x)) break;
        addRowRule(header, x, kCaptionTop, kHairline);
        addRowRule(detail, x, style.columnRuleTop, kHairline);
        if (settings.printSum) addRowRule(summary, x, style.columnRuleTop, kHairline);
    }

    // The footer's texts keep the table's type size and run past their boxes: the print time to the right,
    // the page number, which ends at the right margin, to the left.
    if (settings.printTime)
        t.pageFooter
            .addField({L, 0, 22000, kTextHeight},
                      {u"打印时间："_s, ValueRef::variable(kPrintTimeVariable.toString())}, kBold)
            .fit = TextFit::Whole;
    if (settings.printPage)
        t.pageFooter
            .addField({W - R - style.pageNumberWidth, 0, style.pageNumberWidth, kTextHeight},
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
    data.rows = std::make_shared<GridRows>(grid);
    data.variables.insert(kPrintTimeVariable.toString(), printTimeText(printedAt));
    return layoutReport(listReport(printColumns(grid, style.narrowestPrinted), page, settings, style),
                        std::move(data));
}

}  // namespace tamsel

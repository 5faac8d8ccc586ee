#pragma once

#include "framework/grid/grid_column.h"
#include "platform/date_time.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_template.h"

#include <QString>

#include <functional>
#include <vector>

namespace tamsel {

class XpGrid;

// A grid column as it goes onto paper.
struct PrintColumn {
    int column = 0;  // the grid's column number
    QString caption;
    int pixels = 0;
    ValueKind kind = ValueKind::Text;
    QString picture;  // empty: printed as the grid shows it
    bool total = false;
    // The width in report units that its caption, its values and its sum need on paper; 0 until measured.
    int needed = 0;
    // The width in which every one of them stands on one line.
    int oneLine = 0;
};

// Figures, quantities, dates and times print on one line, whole; only text wraps, between words or
// Chinese characters.
inline bool printsWhole(ValueKind kind) {
    return kind != ValueKind::Text;
}

// What the print dialog lets the user choose. Margins in millimetres.
struct ListPrintSettings {
    QString title;
    double left = 20;
    double right = 20;
    double top = 20;
    double bottom = 20;
    bool printTime = true;
    bool printPage = true;
    bool printSum = false;
};

// The measures a list's frame is drawn to, in report units.
struct ListFrame {
    int left = 0;  // the left margin
    int body = 0;  // the width between the margins, or to the end of a column that crosses the right one
    bool summary = false;
    int lower = 0;  // how far the caption row stands below its place, for a title of several lines
};

// The frame of the lists that print from a list screen: lines 100 units long of the row's height from
// 100 above each band, so that they meet the line of the band above.
void frameList(ReportTemplate& report, const ListFrame& frame);

// Where one kind of list differs from another; the rest of the layout is shared.
// Columns of 10 pixels or less are a grid's hidden helpers, not something to read.
inline constexpr int kNarrowestListColumn = 11;

struct ListStyle {
    // The narrowest column that prints, in pixels.
    int narrowestPrinted = kNarrowestListColumn;
    // Whether the column that crosses the right margin still prints (and nothing after it), or only
    // columns that end within the margin do, the first always.
    bool crossingColumnPrints = true;
    // The top of the rules between columns in the detail and summary bands.
    int columnRuleTop = -100;
    // The top of "合计" and the sums.
    int sumTop = 300;
    // The page number's box, which ends at the right margin.
    int pageNumberWidth = 8000;
    std::function<void(ReportTemplate&, const ListFrame&)> frame = frameList;
};

// The top margin at which the page header stands where the list layout puts it.
inline constexpr double kListTopMarginMm = 20;
// The variable that carries the print time.
inline constexpr auto kPrintTimeVariable = QStringView(u"打印时间");

// The print picture of a column: the last pixels / 9 + 1 characters of its mask, so a narrow column keeps
// the low places of a wide mask.
QString printPicture(const QString& mask, int pixels);

// The columns to print in display order; hidden ones and those narrower than `narrowest` pixels are left
// out.
std::vector<PrintColumn> printColumns(const XpGrid& grid, int narrowest = kNarrowestListColumn);

// The width at which a title is reckoned: 3125 units a double-byte character, 5000/3 any other.
int titleWidth(const QString& title);

// Measures what each column needs on paper for the rows (and, with `sums`, the sums) it prints.
void measurePrintColumns(std::vector<PrintColumn>& columns, const ReportRows& rows, bool sums);

// The list: a page header with the title (first page only, wrapped inside the margins when it is wider)
// and the framed caption row, one framed line per row, a page footer of the bottom margin's height with
// the print time and page numbers (the print time on a line of its own where the two would meet), and a
// summary line with the sums. Columns abut from the left margin at their own widths in the grid, or wider
// where their heading's words and their values need it, figures right-aligned; the style says how many fit
// the sheet, and a column that would cost the sheet a total column gives way to it. A column that crosses
// the right margin prints at its full width, the frame closing round it, and is cut at the sheet's edge
// where that costs it nothing it shows. A text wider than its column wraps onto further lines of its row
// in the table's one type size; figures and dates never do.
ReportTemplate listReport(const std::vector<PrintColumn>& columns, const ReportPageSetup& page,
                          const ListPrintSettings& settings, const ListStyle& style = {});

// The rows the grid shows, in the order shown: "c<n>" gives column n's value, "t<n>" its text as the
// grid shows it.
class GridRows final : public ReportRows {
  public:
    explicit GridRows(const XpGrid& grid);
    int rowCount() const override;
    Value value(int row, const QString& field) const override;

  private:
    const XpGrid& grid_;
};

// The row field a column prints from, and the one its sum is taken over.
QString printField(const PrintColumn& column);
QString valueField(int column);

// "打印时间：" is followed by the date in the short form with a four-digit year, then the time.
QString printTimeText(const DateTime& at);

// The report of a grid, ready to preview or print.
Result<ReportDocument> layoutGridReport(const XpGrid& grid, const ReportPageSetup& page,
                                        const ListPrintSettings& settings, const DateTime& printedAt,
                                        const ListStyle& style = {});

}  // namespace tamsel

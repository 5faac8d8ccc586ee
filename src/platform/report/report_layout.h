#pragma once

#include "platform/report/report_template.h"
#include "platform/result.h"
#include "platform/value.h"

#include <QFont>
#include <QHash>
#include <QLineF>
#include <QRectF>
#include <QStringList>

#include <limits>
#include <memory>
#include <variant>
#include <vector>

namespace tamsel {

// The rows a report runs over: a grid's view, a receipt's lines, a table built for the purpose.
class ReportRows {
  public:
    virtual ~ReportRows() = default;
    virtual int rowCount() const = 0;
    // The value of a named field in row i; an unknown field gives nothing.
    virtual Value value(int row, const QString& field) const = 0;
};

// Rows held in memory, for receipts and reports gathered by the caller.
class ReportTable final : public ReportRows {
  public:
    explicit ReportTable(QStringList fields);
    // A row holds one value per field, in the order of the fields; missing ones stay empty.
    void append(std::vector<Value> row);
    int rowCount() const override { return int(rows_.size()); }
    Value value(int row, const QString& field) const override;

  private:
    QHash<QString, int> columns_;
    std::vector<std::vector<Value>> rows_;
};

// What a template runs on. A missing variable prints nothing.
struct ReportData {
    QHash<QString, Value> variables;
    std::shared_ptr<const ReportRows> rows;
    // The report's name in the preview and the print queue, when it is not the template's.
    QString title;
};

struct LayoutOptions {
    // The sheet, when the caller's page setup overrides the template's.
    std::optional<ReportPageSetup> page;
    // Moves the bands down (or up) from the template's top margin; the page footer stays at the bottom.
    int topOffset = 0;
};

// A line of text on the page, in page units, with the font it prints in. A text too wide for its box
// gives one of these for each of its lines; a number that does not fit even in smaller type runs past its
// box rather than lose a digit.
struct PlacedText {
    QRectF rect;
    QString text;
    QFont font;        // pixel size in report units
    double pointSize;  // after fitting
    TextAlign align;
};

struct PlacedLine {
    QLineF line;
    double penWidth = 0;  // report units; 0 is the thinnest line
};

using PlacedItem = std::variant<PlacedText, PlacedLine>;

// A laid-out report: which band lies where on which page. Every row's texts are measured for its height;
// they are set in their lines when their page is asked for.
//
// A band whose texts need more lines than their boxes hold grows by their further lines: whatever starts
// at or below the bottom of the highest-ending wrapping (or growing) box moves down by as much, and a line
// that crosses it stretches. The page footer keeps its place at the bottom of the sheet; its wrapped lines
// run into its own height.
class ReportDocument {
  public:
    const ReportPageSetup& page() const { return page_; }
    // The name the report goes by in the preview and the print queue: the caller's, else the template's.
    const QString& name() const { return name_; }
    int pageCount() const { return int(pages_.size()); }
    std::vector<PlacedItem> pageItems(int index) const;
    // The bands of a page from top to bottom, each with its top and, for a detail band, its row.
    struct Placement {
        BandKind band;
        int top;
        int row;                                         // -1 outside the detail rows
        int grow = 0;                                    // what the band grew by for its wrapped lines
        int growFrom = std::numeric_limits<int>::max();  // where, in the band, it grew
    };
    const std::vector<Placement>& placements(int index) const { return pages_.at(index); }

  private:
    friend Result<ReportDocument> layoutReport(ReportTemplate, ReportData, const LayoutOptions&);
    Value resolve(const ValueRef& ref, int page, int row) const;
    // A field's text, and whether it is a number alone.
    QString fieldText(const ReportField& field, int page, int row, bool& numeric) const;
    // What a band grows by to hold its texts on that page, for that row, and from where.
    struct Growth {
        int by = 0;
        int from = std::numeric_limits<int>::max();
        QString text;        // the text that grows it most
        bool label = false;  // and whether that is a label of the template, not a value
    };
    Growth growth(BandKind band, int page, int row) const;
    // The part of a text's box that lies on the sheet, for the band placed at `top`.
    QRectF onSheet(const QRect& box, double top) const;

    std::shared_ptr<const ReportTemplate> template_;
    QString name_;
    ReportData data_;
    ReportPageSetup page_;
    QHash<QString, Value> sums_;
    std::vector<std::vector<Placement>> pages_;
};

// Lays out the pages: the page header at the top of each page, as many detail rows as fit, the page
// footer at the bottom, the summary once after the last row (on a page of its own when it does not fit).
Result<ReportDocument> layoutReport(ReportTemplate report, ReportData data,
                                    const LayoutOptions& options = {});

// The lines a wrapping text takes in a box of that width, as a field that wraps prints them.
QStringList wrapText(const QString& text, const ReportFont& font, double room);
// The width of the widest piece of a text that a wrapping line keeps together (a word, a number, a date;
// a Chinese character): the narrowest box in which the text wraps without breaking inside a word.
double widestUnbroken(const QString& text, const ReportFont& font);

// "宋体", "黑体" and the other Chinese faces templates name are found among the installed fonts.
void registerReportFonts();
// The font of a template item, its pixel size in report units.
QFont reportFont(const ReportFont& font, double pointSize);

}  // namespace tamsel

#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>
#include <QPoint>
#include <QRect>
#include <QString>

#include <variant>
#include <vector>

namespace tamsel {

// Where a field's value comes from. A template can show these and nothing else.
enum class ValueSource {
    Variable,   // a named variable handed in by the caller
    Row,        // a field of the current row
    Sum,        // the sum of a row field over every row
    Page,       // the page number, from 1
    PageCount,  // the number of pages
};

enum class ValueFunction { None, NumToMoney, Qdl };

// One value shown by a field, with its print picture ("99999.99": digit places, decimal point, grouping
// commas). The picture applies to numbers only.
struct ValueRef {
    ValueSource source = ValueSource::Row;
    QString name;
    ValueFunction apply = ValueFunction::None;
    QString picture;

    static ValueRef variable(QString name, QString picture = {});
    static ValueRef row(QString name, QString picture = {});
    static ValueRef sum(QString name, QString picture = {});
    static ValueRef page();
    static ValueRef pageCount();
    ValueRef numToMoney() const;
    ValueRef qdl() const;

    bool operator==(const ValueRef&) const = default;
};

// A piece of a field's text: literal text or a value.
using TextPart = std::variant<QString, ValueRef>;

struct ReportFont {
    QString family = QStringLiteral("宋体");
    double size = 10;  // points
    bool bold = false;
    bool italic = false;

    bool operator==(const ReportFont&) const = default;
};

enum class TextAlign { Left, Center, Right };

// What a text wider than its box does; none loses a character. Shrink: keeps to its box, wrapping inside it
// and then set in smaller type down to 7 pt, its band growing only where even that does not hold it; a
// number keeps to one line, set smaller, and runs past its box rather than lose a digit. Wrap: more lines
// in the template's type, the band growing to hold them. Whole: one line in the template's type, running
// past its box.
enum class TextFit { Shrink, Wrap, Whole };

// Rectangles and points are in report units, relative to the top of their band.
struct ReportLabel {
    QRect rect;
    QString text;
    ReportFont font;
    TextAlign align = TextAlign::Left;
    bool firstPageOnly = false;
    TextFit fit = TextFit::Shrink;

    bool operator==(const ReportLabel&) const = default;
};

struct ReportField {
    QRect rect;
    std::vector<TextPart> parts;
    ReportFont font;
    TextAlign align = TextAlign::Left;
    bool firstPageOnly = false;
    TextFit fit = TextFit::Shrink;

    bool operator==(const ReportField&) const = default;
};

struct ReportLine {
    QPoint from;
    QPoint to;
    double pen = 0;  // width in points; 0 is the thinnest line the device draws
    bool firstPageOnly = false;

    bool operator==(const ReportLine&) const = default;
};

using ReportItem = std::variant<ReportLabel, ReportField, ReportLine>;

struct ReportBand {
    int height = 0;
    std::vector<ReportItem> items;

    // For building templates in code; the reference holds until the next item is added.
    ReportLabel& addLabel(QRect rect, QString text, ReportFont font = {}, TextAlign align = TextAlign::Left);
    ReportField& addField(QRect rect, std::vector<TextPart> parts, ReportFont font = {},
                          TextAlign align = TextAlign::Left);
    ReportLine& addLine(QPoint from, QPoint to, double pen = 0);

    bool operator==(const ReportBand&) const = default;
};

// The sheet as it lies under the print head: width across, height down, so a landscape page has the
// larger width. Bands start at topMargin; the page footer ends bottomMargin above the bottom edge.
struct ReportPageSetup {
    QString paperName;
    int width = 82677;  // A4
    int height = 116929;
    int topMargin = 0;
    int bottomMargin = 0;

    // Landscape when the sheet is wider than high.
    QPageLayout::Orientation orientation() const;
    // A standard size is recognised as such and kept upright; a form of its own keeps its shape.
    QPageSize pageSize() const;
    // The sheet for a printer, without margins.
    QPageLayout pageLayout() const;
    static ReportPageSetup fromPageSize(const QPageSize& size, QPageLayout::Orientation orientation);
    static ReportPageSetup fromPageLayout(const QPageLayout& layout);

    bool operator==(const ReportPageSetup&) const = default;
};

enum class BandKind { PageHeader, Detail, PageFooter, Summary };

// A banded report: the page header and footer on every page, one detail band per row, the summary once
// after the last row. A detail band of height 0 prints no rows.
struct ReportTemplate {
    QString name;
    ReportPageSetup page;
    ReportBand pageHeader;
    ReportBand detail;
    ReportBand pageFooter;
    ReportBand summary;
    // The values the caller hands in, so that a designer can offer again one that was deleted.
    std::vector<ValueRef> values;

    const ReportBand& band(BandKind kind) const;
    ReportBand& band(BandKind kind);

    bool operator==(const ReportTemplate&) const = default;
};

// Readable JSON. A damaged template is refused with a message naming the file and the faulty place.
QByteArray templateToJson(const ReportTemplate& report);
Result<ReportTemplate> templateFromJson(const QByteArray& json, const QString& sourceName);
Result<ReportTemplate> loadTemplate(const QString& path);
Result<void> saveTemplate(const ReportTemplate& report, const QString& path);

}  // namespace tamsel

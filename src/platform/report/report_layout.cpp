#include "platform/report/report_layout.h"

#include "platform/report/print_picture.h"
#include "platform/report/units.h"

#include <QFontMetricsF>
#include <QtNumeric>

#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// Smallest type a number is set in before it runs past its box.
constexpr double kSmallestNumberPoints = 4.0;
// Smallest type a text is set in to keep to a box that it may not grow.
constexpr double kSmallestTextPoints = 7.0;

void addSum(Value& total, const Value& v) {
    if (std::holds_alternative<QString>(total)) return;  // already overflowed
    try {
        if (const auto* i = std::get_if<qint64>(&v)) {
            if (const auto* t = std::get_if<qint64>(&total)) {
                qint64 r = 0;
                if (!qAddOverflow(*t, *i, &r)) {
                    total = r;
                    return;
                }
                throw MoneyOverflow();
            }
            total = std::get<Money>(total) + Money::fromInt(*i);
        } else if (const auto* m = std::get_if<Money>(&v)) {
            if (const auto* t = std::get_if<qint64>(&total))
                total = Money::fromInt(*t) + *m;
            else
                total = std::get<Money>(total) + *m;
        }
    } catch (const MoneyOverflow&) {
        total = u"数值溢出"_s;
    }
}

template <class F>
void forEachRef(const ReportTemplate& t, F&& f) {
    for (BandKind kind : {BandKind::PageHeader, BandKind::Detail, BandKind::PageFooter, BandKind::Summary})
        for (const ReportItem& item : t.band(kind).items)
            if (const auto* field = std::get_if<ReportField>(&item))
                for (const TextPart& part : field->parts)
                    if (const auto* ref = std::get_if<ValueRef>(&part)) f(*ref);
}

bool isNumber(const Value& v) {
    return std::holds_alternative<qint64>(v) || std::holds_alternative<Money>(v);
}

// A number too wide for its box is set in smaller type, and one that still does not fit runs past its box
// rather than lose a digit.
double numberSize(const QString& text, const ReportFont& font, double room) {
    double size = font.size;
    double width = QFontMetricsF(reportFont(font, size)).horizontalAdvance(text);
    if (room <= 0 || width <= room) return size;
    const double smallest = std::min(kSmallestNumberPoints, size);
    size = std::max(smallest, std::floor(size * room / width * 10) / 10);
    width = QFontMetricsF(reportFont(font, size)).horizontalAdvance(text);
    // Glyph widths do not scale quite linearly with the size.
    for (int i = 0; i < 20 && width > room && size > smallest; ++i) {
        size = std::max(smallest, size - 0.1);
        width = QFontMetricsF(reportFont(font, size)).horizontalAdvance(text);
    }
    return size;
}

// Wrapped lines stand this far apart, in parts of the type's size.
constexpr double kLinePitch = 1.2;

int linePitch(const QFont& f) {
    return qRound(f.pixelSize() * kLinePitch);
}

// The lines of a text no wider than room: broken where a line may break (between any two Chinese
// characters, at a blank), else anywhere, and at every line break of its own.
QStringList wrapLines(const QString& text, const QFont& font, double room) {
    // The text engine measures in 32-bit fixed point, which a paragraph of many thousand characters at a
    // printer's resolution overflows: it is laid out a stretch at a time, each stretch starting with the
    // line that the one before left open.
    constexpr qsizetype kStretch = 1000;
    QStringList lines;
    static const QRegularExpression breaks(u"\\r\\n|\\r|\\n"_s);
    const QStringList paragraphs =
        text.contains(u'\n') || text.contains(u'\r') ? text.split(breaks) : QStringList{text};
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : paragraphs) {
        if (room <= 0 ||
            (paragraph.size() <= kStretch && QFontMetricsF(font).horizontalAdvance(paragraph) <= room)) {
            lines << paragraph;
            continue;
        }
        QStringView rest(paragraph);
        while (!rest.isEmpty()) {
            const bool last = rest.size() <= kStretch;
            const QString stretch = rest.left(kStretch).toString();
            QTextLayout layout(stretch, font);
            layout.setTextOption(option);
            layout.beginLayout();
            std::vector<std::pair<int, int>> spans;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(room);
                spans.emplace_back(line.textStart(), line.textLength());
            }
            layout.endLayout();
            // The stretch's last line may go on in the next stretch, unless it is its only line.
            const size_t keep = last || spans.size() < 2 ? spans.size() : spans.size() - 1;
            for (size_t i = 0; i < keep; ++i) {
                // The blank a line breaks at stays with the line before and is not printed.
                QString piece = stretch.mid(spans[i].first, spans[i].second);
                while (!piece.isEmpty() && piece.back().isSpace()) piece.chop(1);
                lines << piece;
            }
            if (last || keep == 0) break;
            rest = rest.mid(spans[keep - 1].first + spans[keep - 1].second);
        }
    }
    return lines;
}

// How a text is set in its box: its type, its lines, where they stand and what the band grows by.
struct FittedText {
    QFont font;
    double pointSize = 0;
    QStringList lines;
    double firstTop = 0;    // the first line's box, from the top of the text's box
    double lineHeight = 0;  // each line's box; the text stands in its middle
    int pitch = 0;
    int grow = 0;
};

// A text shows whole. It stays on one line in the template's type while it fits, else wraps inside its
// box. Where its lines need more than the box's height, a text that may grow its band does so in the
// template's type; one that may not (TextFit::Shrink) is set smaller, down to 7 pt, to keep to its box,
// and grows its band in the template's type only where even that fails. A number under Shrink keeps to
// one line and runs past its box rather than lose a digit; a Whole text keeps to one line.
FittedText fitFieldText(const QRectF& box, const QString& text, const ReportFont& font, TextFit fit,
                        bool numeric, bool bandGrows) {
    const auto set = [&](double size, bool wrap) {
        FittedText t;
        t.pointSize = size;
        t.font = reportFont(font, size);
        t.pitch = linePitch(t.font);
        t.lines = wrap ? wrapLines(text, t.font, box.width()) : QStringList{text};
        t.lineHeight = box.height();
        return t;
    };
    const auto inBox = [&](FittedText& t) {
        const int n = int(t.lines.size());
        if (n <= 1) return true;
        if (n * t.pitch > box.height()) return false;
        t.lineHeight = t.pitch;
        t.firstTop = (box.height() - double(n * t.pitch)) / 2;
        return true;
    };
    if (fit == TextFit::Whole) return set(font.size, false);
    if (numeric && fit == TextFit::Shrink) return set(numberSize(text, font, box.width()), false);

    FittedText full = set(font.size, true);
    if (inBox(full)) return full;
    if (fit == TextFit::Shrink) {
        const double smallest = std::min(kSmallestTextPoints, font.size);
        // What does not fit in the smallest type fits in none: the search is spared.
        FittedText least = set(smallest, true);
        const bool fitsAtAll = inBox(least);
        for (double size = font.size - 0.5; fitsAtAll; size -= 0.5) {
            FittedText smaller = set(std::max(size, smallest), true);
            if (inBox(smaller)) return smaller;
            if (size <= smallest) break;
        }
        // A page footer cannot grow: its lines run on into its own height.
        if (!bandGrows) return least;
    }
    if (bandGrows) full.grow = int(full.lines.size() - 1) * full.pitch;
    return full;
}

// Where a position of a band lies once the band has grown by `grow` from `from`.
double grown(double y, int from, int grow) {
    return y >= from ? y + grow : y;
}

}  // namespace

ReportTable::ReportTable(QStringList fields) {
    for (int i = 0; i < fields.size(); ++i) columns_.insert(fields[i], i);
}

void ReportTable::append(std::vector<Value> row) {
    row.resize(columns_.size());
    rows_.push_back(std::move(row));
}

Value ReportTable::value(int row, const QString& field) const {
    const auto it = columns_.constFind(field);
    if (row < 0 || row >= int(rows_.size()) || it == columns_.cend()) return {};
    return rows_[row][*it];
}

namespace {

// The Chinese faces templates name, with the installed faces that stand in for them: Latin letters and
// digits from a TrueType face, which every printer path keeps as text, Chinese from Noto CJK. The Latin
// faces have half-width digits, as the Chinese faces have, so that a number fits the column it fits on
// the screen.
struct ChineseFace {
    const char16_t* name;
    const char16_t* latin;
    const char16_t* chinese;
};
constexpr ChineseFace kChineseFaces[] = {
    {u"宋体", u"Liberation Serif", u"Noto Serif CJK SC"},
    {u"黑体", u"Liberation Sans", u"Noto Sans CJK SC"},
    {u"仿宋", u"Liberation Serif", u"Noto Serif CJK SC"},
    {u"楷体", u"Liberation Serif", u"Noto Serif CJK SC"},
};

}  // namespace

QStringList wrapText(const QString& text, const ReportFont& font, double room) {
    return wrapLines(text, reportFont(font, font.size), room);
}

double widestUnbroken(const QString& text, const ReportFont& font) {
    const QFont f = reportFont(font, font.size);
    const QFontMetricsF metrics(f);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    double widest = 0;
    static const QRegularExpression breaks(u"\\r\\n|\\r|\\n"_s);
    for (const QString& paragraph : text.split(breaks)) {
        // A line of no width holds one piece that may not be broken.
        QTextLayout layout(paragraph, f);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(0);
            widest = std::max(widest, metrics.horizontalAdvance(
                                          paragraph.mid(line.textStart(), line.textLength()).trimmed()));
        }
        layout.endLayout();
    }
    return widest;
}

void registerReportFonts() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const ChineseFace& face : kChineseFaces)
            QFont::insertSubstitutions(QString::fromUtf16(face.name),
                                       {QString::fromUtf16(face.chinese), u"Noto Sans CJK SC"_s});
    });
}

QFont reportFont(const ReportFont& font, double pointSize) {
    registerReportFonts();
    QFont f(font.family);
    for (const ChineseFace& face : kChineseFaces)
        if (font.family == QStringView(face.name))
            f.setFamilies({QString::fromUtf16(face.latin), font.family});
    f.setPixelSize(std::max(1, qRound(pointSize * kUnitsPerPoint)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

Value ReportDocument::resolve(const ValueRef& ref, int page, int row) const {
    switch (ref.source) {
        case ValueSource::Variable:
            return data_.variables.value(ref.name);
        case ValueSource::Row:
            return row < 0 ? Value{} : data_.rows->value(row, ref.name);
        case ValueSource::Sum:
            return sums_.value(ref.name, qint64(0));
        case ValueSource::Page:
            return qint64(page + 1);
        case ValueSource::PageCount:
            return qint64(pages_.size());
    }
    return {};
}

QString ReportDocument::fieldText(const ReportField& field, int page, int row, bool& numeric) const {
    QString text;
    bool number = false, other = false;
    for (const TextPart& part : field.parts) {
        if (const auto* literal = std::get_if<QString>(&part)) {
            text += *literal;
            continue;
        }
        const auto& ref = std::get<ValueRef>(part);
        const Value v = resolve(ref, page, row);
        text += formatValue(v, ref.apply, ref.picture);
        if (isNumber(v) && ref.apply != ValueFunction::NumToMoney)
            number = true;
        else
            other = true;
    }
    numeric = number && !other;
    return text;
}

QRectF ReportDocument::onSheet(const QRect& box, double top) const {
    QRectF rect = QRectF(box).translated(0, top);
    rect.setLeft(std::max(0.0, rect.left()));
    rect.setRight(std::min(double(page_.width), rect.right()));
    if (rect.width() < 0) rect.setWidth(0);
    return rect;
}

ReportDocument::Growth ReportDocument::growth(BandKind band, int page, int row) const {
    Growth g;
    const bool grows = band != BandKind::PageFooter;
    const auto measure = [&](const QRect& box, const QString& text, const ReportFont& font, TextFit fit,
                             bool numeric, bool label) {
        if (!grows || fit == TextFit::Whole) return;
        const FittedText t = fitFieldText(onSheet(box, 0), text, font, fit, numeric, true);
        if (t.grow > 0) g.from = std::min(g.from, box.bottom() + 1);
        if (t.grow > g.by) {
            g.by = t.grow;
            g.text = text;
            g.label = label;
        }
    };
    for (const ReportItem& item : template_->band(band).items) {
        if (const auto* label = std::get_if<ReportLabel>(&item)) {
            // A wrapping box moves what lies below it whenever the band grows, on every page alike.
            if (label->fit == TextFit::Wrap) g.from = std::min(g.from, label->rect.bottom() + 1);
            if (!(label->firstPageOnly && page > 0))
                measure(label->rect, label->text, label->font, label->fit, false, true);
        } else if (const auto* field = std::get_if<ReportField>(&item)) {
            if (field->fit == TextFit::Wrap) g.from = std::min(g.from, field->rect.bottom() + 1);
            if (!(field->firstPageOnly && page > 0)) {
                bool numeric = false;
                const QString text = fieldText(*field, page, row, numeric);
                measure(field->rect, text, field->font, field->fit, numeric, false);
            }
        }
    }
    if (g.by == 0) g.from = std::numeric_limits<int>::max();
    return g;
}

std::vector<PlacedItem> ReportDocument::pageItems(int index) const {
    std::vector<PlacedItem> out;
    if (index < 0 || index >= pageCount()) return out;
    const std::vector<Placement>& bands = pages_[size_t(index)];
    // Outside the detail rows a row field shows the page's first row (page header) or its last one.
    int firstRow = -1, lastRow = -1;
    for (const Placement& p : bands)
        if (p.row >= 0) {
            if (firstRow < 0) firstRow = p.row;
            lastRow = p.row;
        }
    if (lastRow < 0) firstRow = lastRow = data_.rows->rowCount() - 1;

    for (const Placement& p : bands) {
        const int row = p.band == BandKind::Detail       ? p.row
                        : p.band == BandKind::PageHeader ? firstRow
                                                         : lastRow;
        const int from = p.growFrom;
        const bool grows = p.band != BandKind::PageFooter;
        const auto place = [&](const QRect& box, const QString& text, const ReportFont& font, TextAlign align,
                               TextFit fit, bool numeric) {
            const QRectF rect = onSheet(box, p.top + (box.top() >= from ? p.grow : 0));
            const FittedText t = fitFieldText(rect, text, font, fit, numeric, grows);
            for (qsizetype i = 0; i < t.lines.size(); ++i)
                out.emplace_back(PlacedText{QRectF(rect.left(), rect.top() + t.firstTop + double(i * t.pitch),
                                                   rect.width(), t.lineHeight),
                                            t.lines[i], t.font, t.pointSize, align});
        };
        for (const ReportItem& item : template_->band(p.band).items) {
            if (const auto* label = std::get_if<ReportLabel>(&item)) {
                if (label->firstPageOnly && index > 0) continue;
                place(label->rect, label->text, label->font, label->align, label->fit, false);
            } else if (const auto* field = std::get_if<ReportField>(&item)) {
                if (field->firstPageOnly && index > 0) continue;
                bool numeric = false;
                const QString text = fieldText(*field, index, row, numeric);
                place(field->rect, text, field->font, field->align, field->fit, numeric);
            } else {
                const auto& line = std::get<ReportLine>(item);
                if (line.firstPageOnly && index > 0) continue;
                const QPointF a(line.from.x(), p.top + grown(line.from.y(), from, p.grow));
                const QPointF b(line.to.x(), p.top + grown(line.to.y(), from, p.grow));
                out.emplace_back(PlacedLine{QLineF(a, b), line.pen * kUnitsPerPoint});
            }
        }
    }
    return out;
}

namespace {

// A text of the template that its box makes grow beyond the page: the template is at fault, not the paper.
Error textTooLong(const QString& band, const QString& text) {
    constexpr qsizetype kShown = 20;
    const QString shown = text.size() > kShown ? text.left(kShown) + u"…"_s : text;
    return failure(
        u"报表模板的%1中有一段文字太长，一页纸放不下：“%2”（共 %3 个字）。请在报表设计中缩短这段文字。"_s.arg(
            band, shown, QString::number(text.size())));
}

}  // namespace

Result<ReportDocument> layoutReport(ReportTemplate report, ReportData data, const LayoutOptions& options) {
    ReportDocument doc;
    doc.page_ = options.page.value_or(report.page);
    if (options.page) {
        doc.page_.topMargin = report.page.topMargin;
        doc.page_.bottomMargin = report.page.bottomMargin;
    }
    if (!data.rows) data.rows = std::make_shared<ReportTable>(QStringList());
    const ReportPageSetup& page = doc.page_;
    if (page.width <= 0 || page.height <= 0) return failure(u"纸张大小无效，无法排版报表。"_s);

    const int pageTop = page.topMargin + options.topOffset;
    const int bodyTop = pageTop + report.pageHeader.height;
    const int bodyBottom = page.height - page.bottomMargin - report.pageFooter.height;
    const int room = bodyBottom - bodyTop;
    if (room < 0) return failure(u"纸张高度放不下报表的页眉和页脚，请换用更大的纸张或减小页边距。"_s);
    if (report.detail.height > room) return failure(u"纸张高度放不下报表的一行明细，请换用更大的纸张。"_s);
    const bool hasSummary = report.summary.height > 0 || !report.summary.items.empty();
    if (hasSummary && report.summary.height > room)
        return failure(u"纸张高度放不下报表的汇总，请换用更大的纸张。"_s);

    const int rows = std::max(0, data.rows->rowCount());
    forEachRef(report, [&](const ValueRef& ref) {
        if (ref.source != ValueSource::Sum || doc.sums_.contains(ref.name)) return;
        Value total = qint64(0);
        for (int r = 0; r < rows; ++r) addSum(total, data.rows->value(r, ref.name));
        doc.sums_.insert(ref.name, total);
    });

    doc.name_ = data.title.isEmpty() ? report.name : data.title;
    doc.template_ = std::make_shared<const ReportTemplate>(std::move(report));
    doc.data_ = std::move(data);
    const ReportTemplate& t = *doc.template_;

    using Placement = ReportDocument::Placement;
    int y = 0;
    int pageStart = 0;
    ReportDocument::Growth headerGrowth;
    // The page header shows the page's first row, or the last row on a page without rows.
    const auto newPage = [&](int nextRow) {
        const auto g = doc.growth(BandKind::PageHeader, int(doc.pages_.size()), std::min(nextRow, rows - 1));
        headerGrowth = g;
        doc.pages_.emplace_back();
        doc.pages_.back().push_back(Placement{BandKind::PageHeader, pageTop, -1, g.by, g.from});
        y = pageStart = bodyTop + g.by;
    };
    const auto closePage = [&] {
        doc.pages_.back().push_back(Placement{BandKind::PageFooter, bodyBottom, -1});
    };
    // The summary shows the last row.
    const auto bandGrowth = [&](BandKind kind, int row, int onPage) {
        return doc.growth(kind, onPage, kind == BandKind::Detail ? row : rows - 1);
    };
    // Places a band after those on the page, on a new page when it does not fit; false when it does not
    // fit even a page of its own.
    const auto placeBand = [&](BandKind kind, int height, int row, int nextRow) {
        auto g = bandGrowth(kind, row, int(doc.pages_.size()) - 1);
        if (y + height + g.by > bodyBottom && y > pageStart) {
            closePage();
            newPage(nextRow);
            g = bandGrowth(kind, row, int(doc.pages_.size()) - 1);
        }
        if (y + height + g.by > bodyBottom) return false;
        doc.pages_.back().push_back(Placement{kind, y, row, g.by, g.from});
        y += height + g.by;
        return true;
    };

    // The summary never stands alone under a page's heading: when it no longer fits after the last row,
    // that row goes over to the next page with it, where the page it leaves keeps rows of its own and the
    // two fit a page together.
    const auto keepSummaryWithLastRow = [&] {
        const std::vector<Placement>& placed = doc.pages_.back();
        if (y + t.summary.height + bandGrowth(BandKind::Summary, -1, int(doc.pages_.size()) - 1).by <=
            bodyBottom)
            return;
        const auto details = std::count_if(placed.begin(), placed.end(),
                                           [](const Placement& p) { return p.band == BandKind::Detail; });
        if (details < 2 || placed.back().band != BandKind::Detail) return;
        const int last = placed.back().row;
        const int next = int(doc.pages_.size());
        const int needed = bodyTop + doc.growth(BandKind::PageHeader, next, last).by + t.detail.height +
                           bandGrowth(BandKind::Detail, last, next).by + t.summary.height +
                           bandGrowth(BandKind::Summary, -1, next).by;
        if (needed > bodyBottom) return;
        y = placed.back().top;
        doc.pages_.back().pop_back();
        closePage();
        newPage(last);
        placeBand(BandKind::Detail, t.detail.height, last, last);
    };

    newPage(0);
    if (y > bodyBottom) {
        if (headerGrowth.by > 0 && headerGrowth.label) return textTooLong(u"页眉"_s, headerGrowth.text);
        return failure(u"纸张高度放不下报表的页眉和页脚，请换用更大的纸张或减小页边距。"_s);
    }
    if (t.detail.height > 0) {
        for (int r = 0; r < rows; ++r)
            if (!placeBand(BandKind::Detail, t.detail.height, r, r)) {
                if (const auto g = bandGrowth(BandKind::Detail, r, int(doc.pages_.size()) - 1); g.label)
                    return textTooLong(u"明细"_s, g.text);
                return failure(
                    u"第 %1 行的内容太多，一页纸放不下，请加宽该列或换用更大的纸张。"_s.arg(r + 1));
            }
    }
    if (hasSummary) {
        keepSummaryWithLastRow();
        if (!placeBand(BandKind::Summary, t.summary.height, -1, rows)) {
            if (const auto g = bandGrowth(BandKind::Summary, -1, int(doc.pages_.size()) - 1); g.label)
                return textTooLong(u"汇总"_s, g.text);
            return failure(u"纸张高度放不下报表的汇总，请换用更大的纸张。"_s);
        }
    }
    closePage();
    return doc;
}

}  // namespace tamsel

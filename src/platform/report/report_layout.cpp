#include "platform/report/report_layout.h"

#include "platform/report/print_picture.h"
#include "platform/report/units.h"

#include <QFontMetricsF>
#include <QtNumeric>

#include <algorithm>
#include <cmath>
#include <mutex>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// Smallest type a number is set in before it runs past its box; texts shrink less and are then cut.
constexpr double kSmallestNumberPoints = 4.0;
constexpr double kSmallestTextShare = 0.7;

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

PlacedText fitText(QRectF rect, QString text, const ReportFont& font, TextAlign align, bool numeric) {
    double size = font.size;
    QFont f = reportFont(font, size);
    const double room = rect.width();
    double width = QFontMetricsF(f).horizontalAdvance(text);
    if (room > 0 && width > room) {
        const double smallest = numeric ? std::min(kSmallestNumberPoints, size) : size * kSmallestTextShare;
        size = std::max(smallest, std::floor(size * room / width * 10) / 10);
        f = reportFont(font, size);
        width = QFontMetricsF(f).horizontalAdvance(text);
        // Glyph widths do not scale quite linearly with the size.
        for (int i = 0; i < 20 && width > room && size > smallest; ++i) {
            size = std::max(smallest, size - 0.1);
            f = reportFont(font, size);
            width = QFontMetricsF(f).horizontalAdvance(text);
        }
    }
    return PlacedText{rect, std::move(text), f, size, align, !numeric};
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
// digits from a TrueType face, which every printer path keeps as text, Chinese from Noto CJK.
struct ChineseFace {
    const char16_t* name;
    const char16_t* latin;
    const char16_t* chinese;
};
constexpr ChineseFace kChineseFaces[] = {
    {u"宋体", u"DejaVu Serif", u"Noto Serif CJK SC"},
    {u"黑体", u"DejaVu Sans", u"Noto Sans CJK SC"},
    {u"仿宋", u"DejaVu Serif", u"Noto Serif CJK SC"},
    {u"楷体", u"DejaVu Serif", u"Noto Serif CJK SC"},
};

}  // namespace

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
        const QPointF shift(0, p.top);
        for (const ReportItem& item : template_->band(p.band).items) {
            if (const auto* label = std::get_if<ReportLabel>(&item)) {
                if (label->firstPageOnly && index > 0) continue;
                out.emplace_back(fitText(QRectF(label->rect).translated(shift), label->text, label->font,
                                         label->align, false));
            } else if (const auto* field = std::get_if<ReportField>(&item)) {
                if (field->firstPageOnly && index > 0) continue;
                QString text;
                bool numeric = false, other = false;
                for (const TextPart& part : field->parts) {
                    if (const auto* literal = std::get_if<QString>(&part)) {
                        text += *literal;
                        continue;
                    }
                    const auto& ref = std::get<ValueRef>(part);
                    const Value v = resolve(ref, index, row);
                    text += formatValue(v, ref.apply, ref.picture);
                    if (isNumber(v) && ref.apply != ValueFunction::NumToMoney)
                        numeric = true;
                    else
                        other = true;
                }
                out.emplace_back(fitText(QRectF(field->rect).translated(shift), std::move(text), field->font,
                                         field->align, numeric && !other));
            } else {
                const auto& line = std::get<ReportLine>(item);
                if (line.firstPageOnly && index > 0) continue;
                out.emplace_back(PlacedLine{QLineF(QPointF(line.from) + shift, QPointF(line.to) + shift),
                                            line.pen * kUnitsPerPoint});
            }
        }
    }
    return out;
}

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

    using Placement = ReportDocument::Placement;
    int y = 0;
    const auto newPage = [&] {
        doc.pages_.emplace_back();
        doc.pages_.back().push_back(Placement{BandKind::PageHeader, pageTop, -1});
        y = bodyTop;
    };
    const auto closePage = [&] {
        doc.pages_.back().push_back(Placement{BandKind::PageFooter, bodyBottom, -1});
    };

    newPage();
    if (report.detail.height > 0) {
        for (int r = 0; r < rows; ++r) {
            if (y + report.detail.height > bodyBottom) {
                closePage();
                newPage();
            }
            doc.pages_.back().push_back(Placement{BandKind::Detail, y, r});
            y += report.detail.height;
        }
    }
    if (hasSummary) {
        if (y + report.summary.height > bodyBottom) {
            closePage();
            newPage();
        }
        doc.pages_.back().push_back(Placement{BandKind::Summary, y, -1});
    }
    closePage();

    doc.template_ = std::make_shared<const ReportTemplate>(std::move(report));
    doc.data_ = std::move(data);
    return doc;
}

}  // namespace tamsel

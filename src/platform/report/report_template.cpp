/*
 * Turns report templates into JSON and back, loads and saves them as files, and helps code to
 * build bands, values and page setups. Writing goes through the page, the four bands and the value
 * list with a small function for each kind of part. Reading follows the same shape through Reader,
 * which knows the place it is at and keeps the first problem found there. Faulty input still
 * yields some fallback value, so a caller must check the reader before it uses the result.
 * templateFromJson wraps the problem in a message with the template's name.
 */
#include "platform/report/report_template.h"

#include "platform/report/units.h"
#include "platform/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// Both constants are written at the root of a template. Reading accepts versions from 1 to
// kVersion, so files with a lower number stay readable when it is raised.
constexpr auto kFormat = "tamsel-report"_L1;
constexpr int kVersion = 1;
// Nothing on a sheet of paper lies further out than 100 inches; larger numbers mean a damaged file.
constexpr int kMaxUnits = 100 * kUnitsPerInch;

// Ties a band to its JSON key and to the caption that error messages use for it.
struct BandName {
    BandKind kind{};
    QLatin1StringView key;
    const char16_t* caption = nullptr;
};
// The order matters: templateFromJson takes entry 1 as the band that must be present, which has to
// stay the detail. Bands are also read in this order, so the first faulty one here is the one
// reported.
constexpr std::array<BandName, 4> kBands{{
    {BandKind::PageHeader, "pageHeader"_L1, u"页眉"},
    {BandKind::Detail, "detail"_L1, u"明细"},
    {BandKind::PageFooter, "pageFooter"_L1, u"页脚"},
    {BandKind::Summary, "summary"_L1, u"汇总"},
}};

struct SourceName {
    ValueSource source{};
    QLatin1StringView key;
};
// Serves both directions: partJson looks up the key by source, Reader::part the source by key. A
// source without an entry would be written with no "source" and then refused on reading.
constexpr std::array<SourceName, 5> kSources{{
    {ValueSource::Variable, "variable"_L1},
    {ValueSource::Row, "row"_L1},
    {ValueSource::Sum, "sum"_L1},
    {ValueSource::Page, "page"_L1},
    {ValueSource::PageCount, "pageCount"_L1},
}};

QLatin1StringView alignKey(TextAlign a) {
    switch (a) {
        case TextAlign::Center:
            return "center"_L1;
        case TextAlign::Right:
            return "right"_L1;
        default:
            return "left"_L1;
    }
}

// Reader::fit compares with these same words, so a new fit needs a case here and a place in the
// loop there.
QLatin1StringView fitKey(TextFit f) {
    switch (f) {
        case TextFit::Wrap:
            return "wrap"_L1;
        case TextFit::Whole:
            return "whole"_L1;
        default:
            return "shrink"_L1;
    }
}

QLatin1StringView applyKey(ValueFunction f) {
    switch (f) {
        case ValueFunction::NumToMoney:
            return "numtomoney"_L1;
        case ValueFunction::Qdl:
            return "qdl"_L1;
        default:
            return {};
    }
}

// ---- writing

QJsonObject fontJson(const ReportFont& f) {
    // Bold and italic are written only when set, as the reader takes an absent flag as false.
    QJsonObject o{{u"family"_s, f.family}, {u"size"_s, f.size}};
    if (f.bold) o.insert(u"bold"_s, true);
    if (f.italic) o.insert(u"italic"_s, true);
    return o;
}

void putRect(QJsonObject& o, const QRect& r) {
    o.insert(u"x"_s, r.x());
    o.insert(u"y"_s, r.y());
    o.insert(u"w"_s, r.width());
    o.insert(u"h"_s, r.height());
}

// Literal text becomes a JSON string and a value becomes an object, which is how Reader::part
// tells them apart. Empty or unset members are left out, so a plain page number is an object
// holding only its source.
QJsonValue partJson(const TextPart& part) {
    if (const auto* text = std::get_if<QString>(&part)) return *text;
    const auto& ref = std::get<ValueRef>(part);
    QJsonObject o;
    for (const auto& s : kSources)
        if (s.source == ref.source) o.insert(u"source"_s, QString(s.key));
    if (!ref.name.isEmpty()) o.insert(u"name"_s, ref.name);
    if (ref.apply != ValueFunction::None) o.insert(u"apply"_s, QString(applyKey(ref.apply)));
    if (!ref.picture.isEmpty()) o.insert(u"picture"_s, ref.picture);
    return o;
}

// A shrink fit and an unset firstPageOnly are left out, and the reader fills in the same defaults.
// Changing a default on one side alone would change the meaning of files already written.
QJsonObject itemJson(const ReportItem& item) {
    QJsonObject o;
    if (const auto* label = std::get_if<ReportLabel>(&item)) {
        o.insert(u"kind"_s, u"label"_s);
        putRect(o, label->rect);
        o.insert(u"text"_s, label->text);
        o.insert(u"font"_s, fontJson(label->font));
        o.insert(u"align"_s, QString(alignKey(label->align)));
        if (label->fit != TextFit::Shrink) o.insert(u"fit"_s, QString(fitKey(label->fit)));
        if (label->firstPageOnly) o.insert(u"firstPageOnly"_s, true);
    } else if (const auto* field = std::get_if<ReportField>(&item)) {
        o.insert(u"kind"_s, u"field"_s);
        putRect(o, field->rect);
        QJsonArray parts;
        for (const TextPart& p : field->parts) parts.append(partJson(p));
        o.insert(u"parts"_s, parts);
        o.insert(u"font"_s, fontJson(field->font));
        o.insert(u"align"_s, QString(alignKey(field->align)));
        if (field->fit != TextFit::Shrink) o.insert(u"fit"_s, QString(fitKey(field->fit)));
        if (field->firstPageOnly) o.insert(u"firstPageOnly"_s, true);
    } else {
        const auto& line = std::get<ReportLine>(item);
        o.insert(u"kind"_s, u"line"_s);
        o.insert(u"x1"_s, line.from.x());
        o.insert(u"y1"_s, line.from.y());
        o.insert(u"x2"_s, line.to.x());
        o.insert(u"y2"_s, line.to.y());
        o.insert(u"pen"_s, line.pen);
        if (line.firstPageOnly) o.insert(u"firstPageOnly"_s, true);
    }
    return o;
}

// ---- reading: every step names where it is, so a refusal can say what is wrong and where.

class Reader {
  public:
    // The given place opens the messages built here, for instance a band caption with an item
    // number. Each reader stands for one place, so a font or a band item gets its own.
    explicit Reader(QString where) : where_(std::move(where)) {}

    const std::optional<QString>& problem() const { return problem_; }
    bool failed() const { return problem_.has_value(); }

    // Only the first problem is kept, and reading goes on after it. A caller can therefore read
    // several members in a row and check once at the end.
    void fail(const QString& what) {
        if (!problem_) problem_ = what;
    }

    // An absent key gives dflt, or is an error when there is none. A null, a string or a fraction
    // is refused even with a default: 12.0 passes, 12.5 does not.
    int integer(const QJsonObject& o, QLatin1StringView key, int min, int max, std::optional<int> dflt = {}) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined() && dflt) return *dflt;
        const double d = v.toDouble(std::nan(""));
        // The range is checked on the double, before the cast, because converting a value such as
        // 1e12 to int would be undefined.
        if (!v.isDouble() || d != std::floor(d) || d < min || d > max) {
            fail(u"%1的“%2”应为 %3 到 %4 之间的整数"_s.arg(where_, key).arg(min).arg(max));
            return 0;
        }
        return int(d);
    }

    // Here an absent key is never an error, and a refused number also returns the default, with
    // the problem recorded.
    double number(const QJsonObject& o, QLatin1StringView key, double min, double max, double dflt) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined()) return dflt;
        if (!v.isDouble() || v.toDouble() < min || v.toDouble() > max) {
            fail(u"%1的“%2”应为 %3 到 %4 之间的数"_s.arg(where_, key).arg(min).arg(max));
            return dflt;
        }
        return v.toDouble();
    }

    // "required" refuses an absent key but not an empty string. A JSON null counts as present and
    // is refused in either case.
    QString text(const QJsonObject& o, QLatin1StringView key, bool required = false) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined() && !required) return {};
        if (!v.isString()) {
            fail(u"%1的“%2”应为文字"_s.arg(where_, key));
            return {};
        }
        return v.toString();
    }

    bool flag(const QJsonObject& o, QLatin1StringView key) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined()) return false;
        if (!v.isBool()) fail(u"%1的“%2”应为 true 或 false"_s.arg(where_, key));
        return v.toBool();
    }

    // An absent optional object comes back empty, so the caller cannot tell it from one written as
    // empty. A value of another type is a problem even when the key is optional.
    QJsonObject object(const QJsonObject& o, QLatin1StringView key, bool required) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined() && !required) return {};
        if (!v.isObject()) fail(u"%1缺少“%2”"_s.arg(where_, key));
        return v.toObject();
    }

    // Positions may be negative, so an item can start above or to the left of its band's origin;
    // sizes may be 0 but not less.
    QRect rect(const QJsonObject& o) {
        const int x = integer(o, "x"_L1, -kMaxUnits, kMaxUnits);
        const int y = integer(o, "y"_L1, -kMaxUnits, kMaxUnits);
        const int w = integer(o, "w"_L1, 0, kMaxUnits);
        const int h = integer(o, "h"_L1, 0, kMaxUnits);
        return {x, y, w, h};
    }

    ReportFont font(const QJsonObject& o) {
        ReportFont f;
        const QJsonObject fo = object(o, "font"_L1, false);
        if (fo.isEmpty()) return f;
        Reader inner(where_ + u"的字体"_s);
        // text() returns an empty string for an absent key, which would wipe out the default
        // family, so the key is looked for first.
        if (fo.contains("family"_L1)) f.family = inner.text(fo, "family"_L1, true);
        f.size = inner.number(fo, "size"_L1, 1, 200, f.size);
        f.bold = inner.flag(fo, "bold"_L1);
        f.italic = inner.flag(fo, "italic"_L1);
        // The inner reader keeps its problem to itself. Without this hand-over a bad font would go
        // unnoticed by the caller, who only checks the outer reader.
        if (inner.failed()) fail(*inner.problem());
        return f;
    }

    TextAlign align(const QJsonObject& o) {
        const QString a = text(o, "align"_L1);
        if (a.isEmpty() || a == "left"_L1) return TextAlign::Left;
        if (a == "center"_L1) return TextAlign::Center;
        if (a == "right"_L1) return TextAlign::Right;
        fail(u"%1的对齐方式“%2”无效"_s.arg(where_, a));
        return TextAlign::Left;
    }

    TextFit fit(const QJsonObject& o) {
        const QString f = text(o, "fit"_L1);
        if (f.isEmpty()) return TextFit::Shrink;
        for (TextFit kind : {TextFit::Shrink, TextFit::Wrap, TextFit::Whole})
            if (f == fitKey(kind)) return kind;
        fail(u"%1的排字方式“%2”无效，只能是 shrink、wrap 或 whole"_s.arg(where_, f));
        return TextFit::Shrink;
    }

    // An object gives a ValueRef on every path, even after a failure, and anything else gives a
    // string. The value list in templateFromJson depends on this when it takes the ValueRef out of
    // the variant.
    TextPart part(const QJsonValue& v) {
        if (v.isString()) return v.toString();
        if (!v.isObject()) {
            fail(u"%1的内容应为文字或取值"_s.arg(where_));
            return QString();
        }
        const QJsonObject o = v.toObject();
        ValueRef ref;
        const QString source = text(o, "source"_L1, true);
        const auto* found = std::find_if(kSources.begin(), kSources.end(),
                                         [&](const SourceName& s) { return s.key == source; });
        if (found == kSources.end()) {
            fail(u"%1的取值来源“%2”无效"_s.arg(where_, source));
            return ref;
        }
        ref.source = found->source;
        ref.name = text(o, "name"_L1);
        // A variable, a row field and a sum are looked up by name and are useless without one. The
        // page number and page count need none.
        const bool named = ref.source == ValueSource::Variable || ref.source == ValueSource::Row ||
                           ref.source == ValueSource::Sum;
        if (named && ref.name.isEmpty()) fail(u"%1的取值缺少“name”"_s.arg(where_));
        const QString apply = text(o, "apply"_L1);
        if (apply == "numtomoney"_L1)
            ref.apply = ValueFunction::NumToMoney;
        else if (apply == "qdl"_L1)
            ref.apply = ValueFunction::Qdl;
        else if (!apply.isEmpty())
            fail(u"%1的函数“%2”无效，只能是 numtomoney 或 qdl"_s.arg(where_, apply));
        ref.picture = text(o, "picture"_L1);
        return ref;
    }

    // Some item is returned even for faulty input, so the result counts only once failed() has
    // been checked, as readBand does.
    ReportItem item(const QJsonObject& o) {
        const QString kind = text(o, "kind"_L1, true);
        if (kind == "label"_L1) {
            ReportLabel label;
            label.rect = rect(o);
            label.text = text(o, "text"_L1);
            label.font = font(o);
            label.align = align(o);
            label.fit = fit(o);
            label.firstPageOnly = flag(o, "firstPageOnly"_L1);
            return label;
        }
        if (kind == "field"_L1) {
            ReportField field;
            field.rect = rect(o);
            const QJsonValue parts = o.value("parts"_L1);
            // Absent, not an array and empty are the same error. In each case toArray() is empty,
            // so the loop below does nothing.
            if (!parts.isArray() || parts.toArray().isEmpty()) fail(u"%1缺少“parts”"_s.arg(where_));
            for (const auto& p : parts.toArray()) field.parts.push_back(part(p));
            field.font = font(o);
            field.align = align(o);
            field.fit = fit(o);
            field.firstPageOnly = flag(o, "firstPageOnly"_L1);
            return field;
        }
        if (kind == "line"_L1) {
            ReportLine line;
            line.from = {integer(o, "x1"_L1, -kMaxUnits, kMaxUnits),
                         integer(o, "y1"_L1, -kMaxUnits, kMaxUnits)};
            line.to = {integer(o, "x2"_L1, -kMaxUnits, kMaxUnits),
                       integer(o, "y2"_L1, -kMaxUnits, kMaxUnits)};
            line.pen = number(o, "pen"_L1, 0, 20, 0);
            line.firstPageOnly = flag(o, "firstPageOnly"_L1);
            return line;
        }
        fail(u"%1的类型“%2”无效，只能是 label、field 或 line"_s.arg(where_, kind));
        // This empty label only fills the return value; the problem just recorded makes readBand
        // refuse the band.
        return ReportLabel{};
    }

  private:
    QString where_;
    std::optional<QString> problem_;
};

// Returns the problem, or nothing when the band was read or is absent. An absent band keeps the
// height and items it came with. After a refusal the band may hold some of its items, which does
// no harm because templateFromJson then drops the whole report.
std::optional<QString> readBand(const QJsonObject& root, const BandName& name, ReportBand& band) {
    const QString caption = QString::fromUtf16(name.caption);
    const QJsonValue v = root.value(name.key);
    if (v.isUndefined()) return std::nullopt;
    if (!v.isObject()) return caption + u"应为对象"_s;
    const QJsonObject o = v.toObject();
    Reader r(caption);
    band.height = r.integer(o, "height"_L1, 0, kMaxUnits);
    const QJsonValue items = o.value("items"_L1);
    if (!items.isUndefined() && !items.isArray()) r.fail(caption + u"的“items”应为数组"_s);
    // The band's own members are settled before its items, so a wrong height is reported ahead of
    // any faulty item.
    if (r.failed()) return r.problem();
    const QJsonArray list = items.toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        // A fresh reader for each item lets the message name the item, counted from 1: index 2 is
        // reported as item 3.
        Reader ir(u"%1第 %2 项"_s.arg(caption).arg(i + 1));
        if (!list[i].isObject()) return u"%1第 %2 项应为对象"_s.arg(caption).arg(i + 1);
        band.items.push_back(ir.item(list[i].toObject()));
        if (ir.failed()) return ir.problem();
    }
    return std::nullopt;
}

}  // namespace

// The braces fill the members in the order ValueRef declares them. Name and picture are both
// strings, so swapping those two members would still compile and mix them up.
ValueRef ValueRef::variable(QString name, QString picture) {
    return {ValueSource::Variable, std::move(name), ValueFunction::None, std::move(picture)};
}
ValueRef ValueRef::row(QString name, QString picture) {
    return {ValueSource::Row, std::move(name), ValueFunction::None, std::move(picture)};
}
ValueRef ValueRef::sum(QString name, QString picture) {
    return {ValueSource::Sum, std::move(name), ValueFunction::None, std::move(picture)};
}
ValueRef ValueRef::page() {
    return {ValueSource::Page, {}, ValueFunction::None, {}};
}
ValueRef ValueRef::pageCount() {
    return {ValueSource::PageCount, {}, ValueFunction::None, {}};
}
// Works on a copy, so it can be chained onto row() or sum() and keeps the name and picture. A
// value has room for one function: calling qdl() afterwards replaces this one.
ValueRef ValueRef::numToMoney() const {
    ValueRef r = *this;
    r.apply = ValueFunction::NumToMoney;
    return r;
}
ValueRef ValueRef::qdl() const {
    ValueRef r = *this;
    r.apply = ValueFunction::Qdl;
    return r;
}

// The members not listed, firstPageOnly and fit, keep their defaults, and the caller can set them
// through the returned reference. That reference points into the vector, whose storage may move
// when it grows.
ReportLabel& ReportBand::addLabel(QRect rect, QString text, ReportFont font, TextAlign align) {
    return std::get<ReportLabel>(
        items.emplace_back(ReportLabel{rect, std::move(text), std::move(font), align}));
}

ReportField& ReportBand::addField(QRect rect, std::vector<TextPart> parts, ReportFont font, TextAlign align) {
    return std::get<ReportField>(
        items.emplace_back(ReportField{rect, std::move(parts), std::move(font), align}));
}

ReportLine& ReportBand::addLine(QPoint from, QPoint to, double pen) {
    return std::get<ReportLine>(items.emplace_back(ReportLine{from, to, pen}));
}

// A square sheet counts as portrait.
QPageLayout::Orientation ReportPageSetup::orientation() const {
    return width > height ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QPageSize ReportPageSetup::pageSize() const {
    // Standard sizes are defined upright, so the shorter side goes in as the width: a landscape A4
    // sheet is looked up as 210 by 297 mm.
    const QSizeF upright(unitsToMm(std::min(width, height)), unitsToMm(std::max(width, height)));
    // The fuzzy match allows for the small differences left by rounding to report units.
    const QPageSize standard(upright, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    // Matching measurements are not enough when the sheet has a name: a form as large as A4 but
    // named otherwise keeps its own name and is not taken for A4.
    if (standard.id() != QPageSize::Custom && (paperName.isEmpty() || standard.name() == paperName))
        return standard;
    // A form of the office's own keeps the shape it was defined with, as the printer knows it.
    return QPageSize(QSizeF(unitsToMm(width), unitsToMm(height)), QPageSize::Millimeter, paperName,
                     QPageSize::ExactMatch);
}

// A standard size comes back upright and needs the landscape setting to lie on its side. A custom
// form already has its real width and height, so a wide one is passed as portrait; landscape would
// swap its sides. The result can therefore differ from orientation().
QPageLayout ReportPageSetup::pageLayout() const {
    const QPageSize size = pageSize();
    const bool turned = size.id() != QPageSize::Custom && width > height;
    return QPageLayout(size, turned ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// QPageSize gives its measurements without regard to orientation, so landscape swaps them here: A4
// gets its width from 297 mm and its height from 210 mm.
ReportPageSetup ReportPageSetup::fromPageSize(const QPageSize& size, QPageLayout::Orientation orientation) {
    ReportPageSetup page;
    page.paperName = size.name();
    const QSizeF mm = size.size(QPageSize::Millimeter);
    const int a = mmToUnits(mm.width()), b = mmToUnits(mm.height());
    const bool turned = orientation == QPageLayout::Landscape;
    page.width = turned ? b : a;
    page.height = turned ? a : b;
    return page;
}

// The layout's margins are not taken over; topMargin and bottomMargin stay at 0.
ReportPageSetup ReportPageSetup::fromPageLayout(const QPageLayout& layout) {
    return fromPageSize(layout.pageSize(), layout.orientation());
}

const ReportBand& ReportTemplate::band(BandKind kind) const {
    switch (kind) {
        case BandKind::PageHeader:
            return pageHeader;
        case BandKind::Detail:
            return detail;
        case BandKind::PageFooter:
            return pageFooter;
        default:
            return summary;
    }
}

// The cast removes only the const that as_const added, as this object itself is not const here.
ReportBand& ReportTemplate::band(BandKind kind) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): one lookup serves both
    return const_cast<ReportBand&>(std::as_const(*this).band(kind));
}

// All four bands are written, even empty ones, so the detail that reading insists on is there.
// QJsonObject sorts its keys, so the order of the inserts does not show in the file.
QByteArray templateToJson(const ReportTemplate& report) {
    QJsonObject root{{u"format"_s, QString(kFormat)}, {u"version"_s, kVersion}, {u"name"_s, report.name}};
    QJsonObject page{{u"width"_s, report.page.width},
                     {u"height"_s, report.page.height},
                     {u"top"_s, report.page.topMargin},
                     {u"bottom"_s, report.page.bottomMargin}};
    if (!report.page.paperName.isEmpty()) page.insert(u"paper"_s, report.page.paperName);
    root.insert(u"page"_s, page);
    for (const BandName& b : kBands) {
        const ReportBand& band = report.band(b.kind);
        QJsonArray items;
        for (const ReportItem& item : band.items) items.append(itemJson(item));
        root.insert(b.key, QJsonObject{{u"height"_s, band.height}, {u"items"_s, items}});
    }
    if (!report.values.empty()) {
        QJsonArray values;
        for (const ValueRef& v : report.values) values.append(partJson(v));
        root.insert(u"values"_s, values);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Checks run from the outside in: syntax, format, version, page, bands, values. The first problem
// ends the reading, so a caller gets a complete template or an error, never a part of one.
Result<ReportTemplate> templateFromJson(const QByteArray& json, const QString& sourceName) {
    const auto refuse = [&](const QString& why) {
        return failure(u"报表模板“%1”已损坏，无法使用：%2。"_s.arg(sourceName, why));
    };
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // Qt counts the offset from 0 and the message from 1.
    if (parseError.error != QJsonParseError::NoError)
        return refuse(u"第 %1 个字节处格式错误"_s.arg(parseError.offset + 1));
    if (!doc.isObject()) return refuse(u"内容不是报表模板"_s);
    const QJsonObject root = doc.object();
    if (root.value("format"_L1).toString() != kFormat) return refuse(u"内容不是报表模板"_s);
    Reader top(u"模板"_s);
    // The number is only checked, not kept. It has to be judged before anything else is read with
    // this reader, because any problem found so far is reported as an unsupported version. A
    // missing version ends up here too.
    top.integer(root, "version"_L1, 1, kVersion);
    if (top.failed()) return refuse(u"版本不受支持，请升级本软件"_s);

    ReportTemplate report;
    report.name = top.text(root, "name"_L1);
    const QJsonObject page = top.object(root, "page"_L1, true);
    if (top.failed()) return refuse(*top.problem());
    Reader pr(u"纸张"_s);
    report.page.paperName = pr.text(page, "paper"_L1);
    // Width and height must be given and be at least 1, while absent margins count as 0.
    report.page.width = pr.integer(page, "width"_L1, 1, kMaxUnits);
    report.page.height = pr.integer(page, "height"_L1, 1, kMaxUnits);
    report.page.topMargin = pr.integer(page, "top"_L1, 0, kMaxUnits, 0);
    report.page.bottomMargin = pr.integer(page, "bottom"_L1, 0, kMaxUnits, 0);
    if (pr.failed()) return refuse(*pr.problem());
    // readBand accepts an absent band, so a missing detail has to be caught here.
    if (!root.contains(kBands[1].key)) return refuse(u"缺少明细"_s);
    for (const BandName& b : kBands)
        if (const auto problem = readBand(root, b, report.band(b.kind))) return refuse(*problem);
    const QJsonValue values = root.value("values"_L1);
    if (!values.isUndefined() && !values.isArray()) return refuse(u"“values”应为数组"_s);
    Reader vr(u"取值表"_s);
    for (const auto& v : values.toArray()) {
        // part() would take a plain string as literal text, and std::get would then throw, so
        // anything but an object is turned away first.
        if (!v.isObject()) return refuse(u"取值表的每一项应为取值"_s);
        report.values.push_back(std::get<ValueRef>(vr.part(v)));
        if (vr.failed()) return refuse(*vr.problem());
    }
    return report;
}

Result<ReportTemplate> loadTemplate(const QString& path) {
    // Messages carry the file's name without its folders.
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(u"无法读取报表模板“%1”：%2"_s.arg(name, file.errorString()));
    // A template is a few kilobytes; anything far larger is not one.
    if (file.size() > qint64(16) * 1024 * 1024)
        return failure(u"报表模板“%1”已损坏，无法使用：文件过大。"_s.arg(name));
    return templateFromJson(file.readAll(), name);
}

// The JSON is complete in memory before the write starts, and the reason for a failed write is
// carried into the message.
Result<void> saveTemplate(const ReportTemplate& report, const QString& path) {
    if (auto written = writeWholeFile(path, templateToJson(report)); !written)
        return failure(u"无法保存报表模板“%1”：%2。"_s.arg(QFileInfo(path).fileName(), written.error().text));
    return {};
}

}  // namespace tamsel

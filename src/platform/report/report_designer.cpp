/*
 * Shows a report template as an editable sheet and turns mouse and keyboard input into changes of
 * it. Positions are kept in report units; scale_ turns them into pixels, and bandTop stacks the
 * bands, so painting, hit testing and dragging must all use the same arithmetic. Commands such as
 * addLabel, nudge and removeSelected go through edit, which stores the template as it was in
 * undo_, replaces report_ and emits changed. A drag instead rewrites report_ from dragOrigin_ at
 * each move and records a single undo step on release. For painting, each band becomes a small
 * template of its own that layoutReport sets and paintReportPage draws.
 */
#include "platform/report/report_designer.h"

#include "platform/report/report_layout.h"
#include "platform/report/report_render.h"
#include "platform/report/units.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// The bands in the order they print down a page.
constexpr std::array<BandKind, 4> kSheetOrder{BandKind::PageHeader, BandKind::Detail, BandKind::Summary,
                                              BandKind::PageFooter};
constexpr int kCaptionHeight = 18;  // the strip naming a band, above it
constexpr int kMargin = 12;
// Serves both as the height of the strip below each band and as the side of the selected item's
// corner square.
constexpr int kHandle = 7;
// Drags and nudges move in steps of a quarter millimetre or so, so items line up.
constexpr int kStep = 100;

QString bandCaption(BandKind band) {
    switch (band) {
        case BandKind::PageHeader:
            return u"页眉"_s;
        case BandKind::Detail:
            return u"明细"_s;
        case BandKind::PageFooter:
            return u"页脚"_s;
        default:
            return u"汇总"_s;
    }
}

// Rounds to the nearest multiple of kStep, halves away from zero: 149 gives 100, 150 gives 200 and
// -150 gives -200.
int snapped(double units) {
    return int(std::lround(units / kStep)) * kStep;
}

// A line may run leftwards or upwards, so its ends are put in order before itemPixels takes the
// top left and bottom right corners.
QRect lineBox(const ReportLine& line) {
    return QRect(line.from, line.to).normalized();
}

// The band as the engine draws it, each value shown by its name.
ReportTemplate designSheet(const ReportTemplate& report, BandKind kind) {
    ReportTemplate sheet;
    sheet.page.width = report.page.width;
    // The sheet is as tall as the band, so that the footer fills it. The minimum of 1 is for a
    // band of no height, since layoutReport refuses a page whose height is zero.
    sheet.page.height = std::max(report.band(kind).height, 1);
    // Laid as a page footer, which never grows: a text too long for its box shows in its box, in the
    // smallest type, where a growing band would need more than the sheet and leave the band blank.
    sheet.pageFooter = report.band(kind);
    // With each reference turned into literal text, the layout needs no data. Literals also do not
    // count as numbers in fieldText, so a caption under TextFit::Shrink may wrap, where a number
    // would keep to one line.
    for (ReportItem& item : sheet.pageFooter.items) {
        auto* field = std::get_if<ReportField>(&item);
        if (!field) continue;
        for (TextPart& part : field->parts)
            if (const auto* ref = std::get_if<ValueRef>(&part)) part = designCaption(*ref);
    }
    for (ReportItem& item : sheet.pageFooter.items)
        std::visit([](auto& i) { i.firstPageOnly = false; }, item);
    return sheet;
}

}  // namespace

// The function is marked after the name, so the same value with and without it can be told apart:
// a Sum named 金额 with NumToMoney reads [合计金额(大写)]. Page and PageCount ignore ref.name.
QString designCaption(const ValueRef& ref) {
    QString name;
    switch (ref.source) {
        case ValueSource::Page:
            name = u"页码"_s;
            break;
        case ValueSource::PageCount:
            name = u"页数"_s;
            break;
        case ValueSource::Sum:
            name = u"合计"_s + ref.name;
            break;
        default:
            name = ref.name;
    }
    if (ref.apply == ValueFunction::NumToMoney) name += u"(大写)"_s;
    if (ref.apply == ValueFunction::Qdl) name += u"(数量)"_s;
    return u'[' + name + u']';
}

// Declared values come first and keep their order; those found in fields follow in the order of
// the bands. The picture is cleared before the comparison, so a value printed with two different
// pictures is offered once.
std::vector<ValueRef> offeredValues(const ReportTemplate& report) {
    std::vector<ValueRef> values;
    const auto offer = [&](ValueRef ref) {
        ref.picture.clear();
        if (std::find(values.begin(), values.end(), ref) == values.end()) values.push_back(std::move(ref));
    };
    for (const ValueRef& ref : report.values) offer(ref);
    for (BandKind kind : kSheetOrder)
        for (const ReportItem& item : report.band(kind).items)
            if (const auto* field = std::get_if<ReportField>(&item))
                for (const TextPart& part : field->parts)
                    if (const auto* ref = std::get_if<ValueRef>(&part)) offer(*ref);
    return values;
}

ReportData sampleData(const ReportTemplate& report) {
    // A value is a number when any field prints it with a picture or a function of numbers.
    QHash<QString, bool> variables, rowFields;
    for (BandKind kind : kSheetOrder)
        for (const ReportItem& item : report.band(kind).items)
            if (const auto* field = std::get_if<ReportField>(&item))
                for (const TextPart& part : field->parts)
                    if (const auto* ref = std::get_if<ValueRef>(&part)) {
                        // A sum makes its field a number even where no picture is given: addSum
                        // skips texts, so sample rows of text would leave the total at 0.
                        const bool number = !ref->picture.isEmpty() || ref->apply != ValueFunction::None ||
                                            ref->source == ValueSource::Sum;
                        // Row and Sum share one map because a sum is added up from the row field
                        // of the same name. Page and PageCount also pick this map here, but the
                        // test below keeps them from being entered.
                        auto& into = ref->source == ValueSource::Variable ? variables : rowFields;
                        if (ref->source == ValueSource::Variable || ref->source == ValueSource::Row ||
                            ref->source == ValueSource::Sum)
                            into[ref->name] = into.value(ref->name) || number;
                    }
    // Row -1 stands for a variable, whose text is its bare name. Row texts are numbered from 1, so
    // a field 品名 gives 品名1, 品名2 and 品名3, while the raw amounts run 1234500, 1334500, 1434500.
    const auto sample = [](const QString& name, bool number, int row) -> Value {
        if (number) return Money::fromRaw(1234500 + 100000 * row);
        return row < 0 ? name : u"%1%2"_s.arg(name).arg(row + 1);
    };
    ReportData data;
    for (auto it = variables.cbegin(); it != variables.cend(); ++it)
        data.variables.insert(it.key(), sample(it.key(), it.value(), -1));
    // A QHash promises no particular key order, so the list is taken once and used both for the
    // table's columns and for filling each row; the two must agree by position.
    const QStringList fields = rowFields.keys();
    auto rows = std::make_shared<ReportTable>(fields);
    for (int r = 0; r < 3; ++r) {
        std::vector<Value> row;
        for (const QString& f : fields) row.push_back(sample(f, rowFields.value(f), r));
        rows->append(std::move(row));
    }
    data.rows = std::move(rows);
    return data;
}

ReportDesigner::ReportDesigner(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Moves must arrive with no button held too, so that mouseMoveEvent can change the cursor over
    // a band's lower edge.
    setMouseTracking(true);
    setAccessibleName(u"设计区"_s);
    setBackgroundRole(QPalette::Mid);
    setAutoFillBackground(true);
    registerReportFonts();
    // Gives scale_ its first real value. It starts at 0, and mouseMoveEvent divides by it.
    setZoom(1.0);
}

void ReportDesigner::setReport(ReportTemplate report) {
    // Values deleted from every field stay on offer after the template is saved.
    report.values = offeredValues(report);
    report_ = std::move(report);
    // Copied after the offered values were filled in, so that a freshly set template does not
    // count as modified. The signals go out last, when the undo list and the selection already
    // belong to the new template.
    saved_ = report_;
    undo_.clear();
    selection_.reset();
    changedLayout();
    emit selectionChanged();
    emit changed();
}

void ReportDesigner::setZoom(double zoom) {
    zoom_ = zoom;
    // At zoom 1 an inch of the report takes a logical inch of the screen; at 96 dpi and zoom 1.5
    // it takes 144 pixels.
    scale_ = zoom * logicalDpiX() / kUnitsPerInch;
    changedLayout();
}

// Must follow any change to report_ or scale_ that can alter the sheet's size. The minimum size is
// set to the hint so that a surrounding layout does not squeeze the bands.
void ReportDesigner::changedLayout() {
    updateGeometry();
    setMinimumSize(sizeHint());
    update();
}

// Adds up the same parts as bandTop, rounded up band by band in the same way. Four bands of no
// height give 12 + 4 * (18 + 7) + 12 = 124 pixels.
QSize ReportDesigner::sizeHint() const {
    int height = kMargin;
    for (BandKind kind : kSheetOrder)
        height += kCaptionHeight + int(std::ceil(report_.band(kind).height * scale_)) + kHandle;
    return {int(std::ceil(report_.page.width * scale_)) + 2 * kMargin, height + kMargin};
}

// The top is that of the white area, below the caption. With a page header 100 pixels high, the
// header starts at 12 + 18 = 30 and the detail band at 30 + 100 + 7 + 18 = 155.
int ReportDesigner::bandTop(BandKind band) const {
    int y = kMargin;
    for (BandKind kind : kSheetOrder) {
        y += kCaptionHeight;
        if (kind == band) return y;
        y += int(std::ceil(report_.band(kind).height * scale_)) + kHandle;
    }
    return y;
}

QPoint ReportDesigner::toPixels(BandKind band, QPoint units) const {
    return {kMargin + int(std::lround(units.x() * scale_)),
            bandTop(band) + int(std::lround(units.y() * scale_))};
}

// A band's stretch runs from its caption to the end of its handle strip, where the next caption
// begins, so there are no gaps between bands. Nothing is found in the margins above and below; the
// x position does not matter.
std::optional<BandKind> ReportDesigner::bandAt(int y) const {
    for (BandKind kind : kSheetOrder) {
        const int top = bandTop(kind);
        if (y >= top - kCaptionHeight &&
            y < top + int(std::ceil(report_.band(kind).height * scale_)) + kHandle)
            return kind;
    }
    return std::nullopt;
}

// The index must be valid, as at() throws otherwise. The box is one pixel larger on each side than
// the item, so the selection frame stands around it.
QRect ReportDesigner::itemPixels(const DesignItem& item) const {
    const ReportItem& it = report_.band(item.band).items.at(size_t(item.index));
    const QRect units = std::visit(
        [](const auto& i) {
            if constexpr (std::is_same_v<std::decay_t<decltype(i)>, ReportLine>)
                return lineBox(i);
            else
                return i.rect;
        },
        it);
    return QRect(toPixels(item.band, units.topLeft()), toPixels(item.band, units.bottomRight()))
        .adjusted(-1, -1, 1, 1);
}

// Tests the items of the band under the pointer, so the part of an item that hangs over into
// another band cannot be picked there.
std::optional<DesignItem> ReportDesigner::itemAt(QPoint pixel) const {
    const auto band = bandAt(pixel.y());
    if (!band) return std::nullopt;
    const auto& items = report_.band(*band).items;
    // The item drawn last lies on top.
    for (int i = int(items.size()) - 1; i >= 0; --i) {
        const DesignItem item{*band, i};
        QRect box = itemPixels(item);
        // A level line's box is 3 pixels high from itemPixels; 3 more on each side make it 9,
        // enough to hit with the mouse.
        if (std::holds_alternative<ReportLine>(items[size_t(i)])) box.adjust(-3, -3, 3, 3);
        if (box.contains(pixel)) return item;
    }
    return std::nullopt;
}

// Clearing the selection leaves band_ alone, so new items still go to the band last used. An
// unchanged selection emits nothing.
void ReportDesigner::select(std::optional<DesignItem> item) {
    if (item) band_ = item->band;
    if (item == selection_) return;
    selection_ = item;
    update();
    emit selectionChanged();
}

// Checks the index against the present template, since an edit or undo may have removed the item.
// The pointer leads into report_ and must not be kept across a change of it.
const ReportItem* ReportDesigner::selectedItem() const {
    if (!selection_) return nullptr;
    const auto& items = report_.band(selection_->band).items;
    if (selection_->index < 0 || size_t(selection_->index) >= items.size()) return nullptr;
    return &items[size_t(selection_->index)];
}

void ReportDesigner::pushUndo() {
    undo_.push_back(report_);
}

// The change works on a copy, so a change that leaves the template equal, such as setting the
// height a band already has, adds no undo step and emits nothing.
void ReportDesigner::edit(const std::function<void(ReportTemplate&)>& change) {
    ReportTemplate next = report_;
    change(next);
    if (next == report_) return;
    pushUndo();
    report_ = std::move(next);
    changedLayout();
    emit changed();
}

void ReportDesigner::editSelected(const std::function<void(ReportItem&)>& change) {
    if (!selectedItem()) return;
    const DesignItem at = *selection_;
    edit([&](ReportTemplate& t) { change(t.band(at.band).items[size_t(at.index)]); });
}

void ReportDesigner::addLabel(const QString& text) {
    const BandKind band = band_;
    edit([&](ReportTemplate& t) {
        t.band(band).addLabel({0, 0, 12000, 1700}, text);
        // Raised within the same edit, so that one undo takes back both the label and the extra
        // height.
        if (t.band(band).height < 1700) t.band(band).height = 1700;
    });
    select(DesignItem{band, int(report_.band(band).items.size()) - 1});
}

void ReportDesigner::addValue(const ValueRef& ref) {
    const BandKind band = band_;
    edit([&](ReportTemplate& t) {
        t.band(band).addField({0, 0, 12000, 1700}, {ref});
        if (t.band(band).height < 1700) t.band(band).height = 1700;
    });
    select(DesignItem{band, int(report_.band(band).items.size()) - 1});
}

void ReportDesigner::removeSelected() {
    if (!selectedItem()) return;
    const DesignItem at = *selection_;
    edit([&](ReportTemplate& t) {
        auto& items = t.band(at.band).items;
        items.erase(items.begin() + at.index);
    });
    // The items after the erased one move down by one index, so a kept selection would fall on a
    // different item.
    select(std::nullopt);
}

// Resizing moves a line's end point and leaves its start. A box keeps at least kStep each way: a
// width of 150 nudged by -100 becomes 100, not 50.
void ReportDesigner::nudge(int dx, int dy, bool resize) {
    editSelected([&](ReportItem& item) {
        if (auto* line = std::get_if<ReportLine>(&item)) {
            if (!resize) line->from += QPoint(dx, dy);
            line->to += QPoint(dx, dy);
            return;
        }
        std::visit(
            [&](auto& i) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(i)>, ReportLine>) {
                    if (resize) {
                        i.rect.setWidth(std::max(kStep, i.rect.width() + dx));
                        i.rect.setHeight(std::max(kStep, i.rect.height() + dy));
                    } else {
                        i.rect.translate(dx, dy);
                    }
                }
            },
            item);
    });
}

void ReportDesigner::setBandHeight(BandKind band, int height) {
    edit([&](ReportTemplate& t) { t.band(band).height = std::max(0, height); });
}

void ReportDesigner::undo() {
    if (undo_.empty()) return;
    report_ = std::move(undo_.back());
    undo_.pop_back();
    // The selection is kept if its index still exists in the restored template. selectionChanged
    // is emitted either way, since the selected item's contents may differ now.
    if (!selectedItem()) selection_.reset();
    changedLayout();
    emit selectionChanged();
    emit changed();
}

void ReportDesigner::paintBand(QPainter& painter, BandKind kind) const {
    const int top = bandTop(kind);
    const int width = int(std::ceil(report_.page.width * scale_));
    const int height = int(std::ceil(report_.band(kind).height * scale_));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(
        QRect(kMargin, top - kCaptionHeight, width, kCaptionHeight), Qt::AlignLeft | Qt::AlignVCenter,
        u"%1  高 %2 毫米"_s.arg(bandCaption(kind)).arg(unitsToMm(report_.band(kind).height), 0, 'f', 1));
    painter.fillRect(QRect(kMargin, top, width, height), Qt::white);
    // Laid out afresh at each paint. If the layout fails, the band stays an empty white area.
    const Result<ReportDocument> doc = layoutReport(designSheet(report_, kind), {});
    if (doc.ok() && doc->pageCount() > 0) {
        painter.save();
        // The clip is set in widget pixels, so it has to come before the translation and scaling
        // that let the page be painted in report units.
        painter.setClipRect(QRect(kMargin, top, width, height));
        painter.translate(kMargin, top);
        painter.scale(scale_, scale_);
        paintReportPage(painter, *doc, 0);
        painter.restore();
    }
    // The lower edge, dragged to change the band's height.
    painter.fillRect(QRect(kMargin, top + height, width, kHandle - 2), QColor(0xC8, 0xD6, 0xF0));
}

void ReportDesigner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (BandKind kind : kSheetOrder) paintBand(painter, kind);
    // Outlines show where each item's box lies, the selected one with its resize handle.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (BandKind kind : kSheetOrder) {
        const auto& items = report_.band(kind).items;
        for (int i = 0; i < int(items.size()); ++i) {
            if (std::holds_alternative<ReportLine>(items[size_t(i)])) continue;
            painter.setPen(QPen(QColor(0xB0, 0xC4, 0xE8), 0, Qt::DotLine));
            // Takes back the extra pixel that itemPixels adds on each side.
            painter.drawRect(itemPixels({kind, i}).adjusted(1, 1, -1, -1));
        }
    }
    if (selectedItem()) {
        const QRect box = itemPixels(*selection_);
        painter.setPen(QPen(QColor(0x24, 0x58, 0xB3), 1));
        painter.drawRect(box);
        painter.fillRect(QRect(box.bottomRight() - QPoint(kHandle - 1, kHandle - 1), QSize(kHandle, kHandle)),
                         QColor(0x24, 0x58, 0xB3));
    }
}

void ReportDesigner::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    dragStart_ = p;
    dragOrigin_ = report_;
    drag_ = Drag::None;
    if (selectedItem()) {
        const QRect box = itemPixels(*selection_);
        // Tested before itemAt, so the selected item can be resized even where another item covers
        // its corner. The area reaches one pixel beyond the drawn square on each side.
        const QRect handle(box.bottomRight() - QPoint(kHandle, kHandle), QSize(kHandle + 2, kHandle + 2));
        if (handle.contains(p)) {
            drag_ = Drag::Resize;
            return;
        }
    }
    if (const auto item = itemAt(p)) {
        select(item);
        drag_ = Drag::Move;
        return;
    }
    if (const auto band = bandAt(p.y())) {
        band_ = *band;
        const int edge = bandTop(*band) + int(std::ceil(report_.band(*band).height * scale_));
        // Reached when no item was hit, so an item lying over the edge is moved instead. The grip
        // runs from 2 pixels above the edge through the handle strip.
        if (p.y() >= edge - 2) {
            drag_ = Drag::BandHeight;
            dragBand_ = *band;
        }
    }
    select(std::nullopt);
}

void ReportDesigner::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (drag_ == Drag::None) {
        const auto band = bandAt(p.y());
        const bool onEdge = band && !itemAt(p) &&
                            p.y() >= bandTop(*band) + int(std::ceil(report_.band(*band).height * scale_)) - 2;
        setCursor(onEdge ? Qt::SizeVerCursor : Qt::ArrowCursor);
        return;
    }
    const int dx = snapped((p.x() - dragStart_.x()) / scale_);
    const int dy = snapped((p.y() - dragStart_.y()) / scale_);
    // Each move starts again from the template as it was at the press, so snapping and the minimum
    // sizes do not add up over many small moves. At 0.1 pixels per unit, 13 pixels are 130 units
    // and give 100, 16 pixels give 200.
    report_ = dragOrigin_;
    if (drag_ == Drag::BandHeight) {
        ReportBand& band = report_.band(dragBand_);
        band.height = std::max(0, band.height + dy);
    } else if (selectedItem()) {
        ReportItem& item = report_.band(selection_->band).items[size_t(selection_->index)];
        if (auto* line = std::get_if<ReportLine>(&item)) {
            if (drag_ == Drag::Move) line->from += QPoint(dx, dy);
            line->to += QPoint(dx, dy);
        } else {
            std::visit(
                [&](auto& i) {
                    if constexpr (!std::is_same_v<std::decay_t<decltype(i)>, ReportLine>) {
                        if (drag_ == Drag::Move) {
                            i.rect.translate(dx, dy);
                        } else {
                            i.rect.setWidth(std::max(kStep, i.rect.width() + dx));
                            i.rect.setHeight(std::max(kStep, i.rect.height() + dy));
                        }
                    }
                },
                item);
        }
    }
    changedLayout();
}

void ReportDesigner::mouseReleaseEvent(QMouseEvent*) {
    if (drag_ == Drag::None) return;
    drag_ = Drag::None;
    // A click without a real move, or a drag back to the start, leaves no undo step. Otherwise the
    // template from before the drag is stored, and changed is emitted once for the whole drag.
    if (report_ == dragOrigin_) return;
    undo_.push_back(dragOrigin_);
    emit changed();
}

void ReportDesigner::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Undo)) {
        undo();
        return;
    }
    if (event->key() == Qt::Key_Delete && selectedItem()) {
        removeSelected();
        return;
    }
    // Shift turns a move into a resize. Without a selection the arrow keys do nothing, as
    // editSelected returns early.
    const bool resize = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
        case Qt::Key_Left:
            nudge(-kStep, 0, resize);
            return;
        case Qt::Key_Right:
            nudge(kStep, 0, resize);
            return;
        case Qt::Key_Up:
            nudge(0, -kStep, resize);
            return;
        case Qt::Key_Down:
            nudge(0, kStep, resize);
            return;
        default:
            // Passing other keys to QWidget leaves them unaccepted, so they can go on to the
            // parent widget.
            QWidget::keyPressEvent(event);
    }
}

}  // namespace tamsel

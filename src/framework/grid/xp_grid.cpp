/*
 * Shows a GridData as a table that can be sorted, filtered, totalled and edited in place. view_
 * lists the slots shown, in display order, and a model row is turned into a slot through it before
 * data_ is asked. rebuildView refills view_ from the live slots the narrowing keeps, then sorts
 * it, and runs inside a model reset so that no stale index survives. Columns must be declared
 * before rows are set, because declaring them drops the rows. Totals are worked out only by
 * recount and painted by a strip below the viewport.
 */
#include "framework/grid/xp_grid.h"

#include "framework/grid/centred_check.h"
#include "framework/grid/column_dialog.h"
#include "framework/grid/filter_dialog.h"
#include "framework/pictures.h"
#include "platform/crc32.h"
#include "platform/gbk.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tamsel {

QString cellText(ValueKind kind, const Value& value) {
    switch (kind) {
        case ValueKind::Quantity:
            return quantityText(value);
        case ValueKind::Date:
            // A null date shows as an empty cell; a value that is no date at all falls through to
            // the general text.
            if (const auto* d = std::get_if<DateTime>(&value))
                return d->isNull() ? QString() : QLocale().toString(d->date(), shortDateFormat());
            return displayText(value);
        default:
            return displayText(value);
    }
}

namespace {

// Reads what was typed into a cell as a value of the column's kind; nothing when it cannot be read.
std::optional<Value> parseCell(ValueKind kind, const QString& text) {
    const QString t = text.trimmed();
    switch (kind) {
        case ValueKind::Text:
            // Text is kept as typed, outer blanks included; the other kinds are read from the
            // trimmed copy.
            return Value(text);
        case ValueKind::Integer: {
            bool ok = false;
            // An emptied cell means 0 and not a failure. The ok flag stays false in that case,
            // which is why the next test asks for emptiness as well.
            const qint64 v = t.isEmpty() ? 0 : t.toLongLong(&ok);
            if (!t.isEmpty() && !ok) return std::nullopt;
            return Value(v);
        }
        case ValueKind::Money:
        case ValueKind::Quantity: {
            if (t.isEmpty()) return Value(Money());
            const auto m = Money::parse(t);
            if (!m) return std::nullopt;
            return Value(*m);
        }
        case ValueKind::Date:
        case ValueKind::DateTime: {
            if (t.isEmpty()) return Value(DateTime());
            // The user's own short format is tried first and year-month-day second, so a text that
            // both could read follows the locale.
            QDate d = QLocale().toDate(t, QLocale::ShortFormat);
            if (!d.isValid()) d = QDate::fromString(t, Qt::ISODate);
            if (!d.isValid()) return std::nullopt;
            return Value(DateTime::fromDate(d));
        }
        case ValueKind::YesNo:
            return Value(t == u"是"_s || t == u"1"_s);
    }
    return std::nullopt;
}

// The number of decimals a print picture such as "99999.99" asks for; -1 without a point.
int placesOf(const QString& mask) {
    const qsizetype point = mask.indexOf(u'.');
    // "99999.99" has 8 characters and its point at 5, so 8 - 5 - 1 = 2 places. A point at the very
    // end gives 0, which still counts as a picture with a point.
    return point < 0 ? -1 : int(mask.size() - point - 1);
}

}  // namespace

// Returns the text unchanged when it fits the room in pixels. Otherwise a figure turns into a run
// of # marks, because a number with its end cut off would read as a different number, while other
// text may end in an ellipsis.
QString fittedCellText(const QString& text, bool figure, const QFontMetrics& metrics, int room) {
    if (text.isEmpty() || metrics.horizontalAdvance(text) <= room) return text;
    if (figure) {
        // At least 1 here prevents a division by zero, and at least one mark is shown however
        // narrow the cell: a room of 50 with marks 8 wide gives 6.
        const int mark = std::max(1, metrics.horizontalAdvance(u'#'));
        return QString(std::max(1, room / mark), u'#');
    }
    const QString cut = metrics.elidedText(text, Qt::ElideRight, room);
    // In a very narrow cell the elided text can come back empty; the lone ellipsis tells the cell
    // apart from one without a value.
    return cut.isEmpty() ? u"…"_s : cut;
}

// Cells draw their text through fittedCellText; the style then draws it as given, clipped to the cell.
class FittingDelegate : public QStyledItemDelegate {
  public:
    explicit FittingDelegate(XpGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base fills in text, font and features first; the steps below read all three.
        QStyledItemDelegate::initStyleOption(option, index);
        if (!(option->features & QStyleOptionViewItem::HasDisplay)) return;
        const QWidget* widget = option->widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        // The style leaves this margin on both sides of the text, hence twice below: a text area
        // of 80 with a margin of 3 leaves 74.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const int room =
            style->subElementRect(QStyle::SE_ItemViewItemText, option, widget).width() - 2 * margin;
        option->text = fittedCellText(option->text, isNumeric(grid_->gridColumn(index.column()).kind),
                                      option->fontMetrics, room);
        // The text is already fitted, so the style must not shorten it a second time.
        option->textElideMode = Qt::ElideNone;
    }

  private:
    XpGrid* grid_;
};

// The table model over the grid's view: a row of the model is a row shown.
class GridModel : public QAbstractTableModel {
  public:
    explicit GridModel(XpGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}
    // Changes to the rows are handed in as a function, so that they fall between the begin and end
    // signals. A reset also clears the current cell, so callers that care about it set it again
    // afterwards.
    void reset(const std::function<void()>& change) {
        beginResetModel();
        change();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent) const override {
        // A flat table: a valid parent is a cell, and cells have no children.
        return parent.isValid() ? 0 : int(grid_->view_.size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : grid_->columnCountDeclared();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!grid_->data_ || !index.isValid()) return {};
        const GridColumn col = grid_->gridColumn(index.column());
        if (col.check) {
            // A tick column answers for its tick alone, so no text is drawn beside the box.
            if (role != Qt::CheckStateRole) return {};
            const Value v = grid_->valueAt(index.row(), index.column());
            const auto* ticked = std::get_if<bool>(&v);
            return ticked && *ticked ? Qt::Checked : Qt::Unchecked;
        }
        switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole:
                // Editor and cell share one text, so what an editor opens with is what parseCell
                // must be able to read back.
                return cellText(col.kind, grid_->valueAt(index.row(), index.column()));
            case Qt::TextAlignmentRole:
                return int((isNumeric(col.kind) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            case Qt::BackgroundRole:
                if (grid_->rowBackground) {
                    // The callback gets the slot and not the row on screen, so a colour stays with
                    // its record through sorting and filtering.
                    const QColor c = grid_->rowBackground(grid_->slotAt(index.row()));
                    if (c.isValid()) return c;
                }
                return {};
            default:
                return {};
        }
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!grid_->data_) return false;
        const GridColumn col = grid_->gridColumn(index.column());
        if (col.check) {
            if (role != Qt::CheckStateRole) return false;
            const bool ticked = value.toInt() == Qt::Checked;
            if (!grid_->data_->setValue(grid_->slotAt(index.row()), index.column(), Value(ticked)))
                return false;
            emit dataChanged(index, index);
            return true;
        }
        if (role != Qt::EditRole) return false;
        // Input that cannot be read is refused before the data is touched, and the cell keeps its
        // old value.
        const auto parsed = parseCell(col.kind, value.toString());
        if (!parsed) return false;
        if (!grid_->data_->setValue(grid_->slotAt(index.row()), index.column(), *parsed)) return false;
        // Only the cell is repainted. The row keeps its place even if its sort key or filter value
        // has changed, until the view is rebuilt, and the totals wait for recount.
        emit dataChanged(index, index);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        const GridColumn col = grid_->gridColumn(index.column());
        // The grid, the presence of rows and the column must all allow editing. A tick column
        // becomes checkable in place of editable, so that no text editor opens over its box.
        if (grid_->cellsEditable_ && grid_->data_ && col.editable)
            f |= col.check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
        return f;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal) return {};
        if (role == Qt::DisplayRole) return grid_->gridColumn(section).caption;
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        if (role == Qt::BackgroundRole && grid_->headerBackground) {
            const QColor c = grid_->headerBackground(section);
            if (c.isValid()) return c;
            return {};
        }
        // Only the sorted column carries an arrow, and none does in natural order.
        if (role == Qt::DecorationRole && section == grid_->sortColumn_ &&
            grid_->sort_ != XpGrid::Sort::Natural)
            return picture(grid_->sort_ == XpGrid::Sort::Ascending ? u"HeaderUp"_s : u"HeaderDown"_s);
        return {};
    }
    // Without columns the last section would be -1, so the range is held at 0.
    void headerChanged() { emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount({}) - 1)); }

  private:
    XpGrid* grid_;
};

// The totals row: one row high, along the grid's bottom edge, following the columns as they are shown.
class TotalsStrip : public QWidget {
  public:
    explicit TotalsStrip(XpGrid* grid) : QWidget(grid), grid_(grid) {
        // Clicks on the strip go through to the widget below it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xF4, 0xF8, 0xFF));
        p.setPen(QColor(0xC9, 0xD8, 0xF0));
        p.drawLine(0, 0, width(), 0);
        QFont bold = font();
        bold.setBold(true);
        p.setFont(bold);
        const QHeaderView* header = grid_->horizontalHeader();
        // Walks the columns as they stand on screen, while totals, widths and kinds are looked up
        // by the declared number.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int column = header->logicalIndex(visual);
            if (header->isSectionHidden(column)) continue;
            // This position already includes the horizontal scroll, and the strip starts at the
            // viewport's left edge, so it can be used as it is.
            const int x = grid_->columnViewportPosition(column);
            const int w = grid_->columnWidth(column);
            p.setPen(QColor(0xDD, 0xE6, 0xF3));
            p.drawLine(x + w - 1, 1, x + w - 1, height());
            const QString text = grid_->totalText(column);
            if (text.isEmpty()) continue;
            p.setPen(QColor(0x1F, 0x2A, 0x3D));
            // The 合计 label may land in a numeric column that has no total. It is then treated as
            // text, to be cut with an ellipsis and not replaced by # marks.
            const bool numeric = isNumeric(grid_->gridColumn(column).kind) && grid_->gridColumn(column).total;
            const QRect cell(x + 4, 0, w - 8, height());
            p.save();
            // Leaves out the column's last pixel, where the dividing line was just drawn.
            p.setClipRect(QRect(x, 0, w - 1, height()));
            p.drawText(cell, (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                       fittedCellText(text, numeric, p.fontMetrics(), cell.width()));
            p.restore();
        }
    }

  private:
    XpGrid* grid_;
};

XpGrid::XpGrid(AppContext& app, QWidget* parent)
    : QTableView(parent), app_(app), model_(new GridModel(this)), fitting_(new FittingDelegate(this)) {
    setModel(model_);
    setItemDelegate(fitting_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells start out read-only; setCellsEditable opens them.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setMinimumSectionSize(0);  // a column of width 0 is there but never seen
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // Tested at each click, so a screen may switch sorting on or off at any time.
        if (autosort) headerclick(column);
    });
    // Both signals carry three ints, so one loop can connect them. The strip is tested on every
    // call because it is not made until the columns are declared.
    for (auto signal : {&QHeaderView::sectionResized, &QHeaderView::sectionMoved})
        connect(horizontalHeader(), signal, this, [this] {
            if (strip_) strip_->update();
        });
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // Where a double click opens an editor it must not activate the row as well. A tick cell
        // has no editor, so it activates its row even in an editable grid.
        if (index.isValid() && !(model_->flags(index) & Qt::ItemIsEditable))
            emit activatedRow(slotAt(index.row()));
    });
}

XpGrid::~XpGrid() = default;

// Sees the window's events once showEvent has installed it. Without the test on layoutLoaded_, a
// grid whose stored layout was never read would overwrite it with the declared widths.
bool XpGrid::eventFilter(QObject* watched, QEvent* event) {
    // The layout is written as the form closes, while it can still tell whether the grid is shown.
    if (watched == window() && event->type() == QEvent::Close && autosavesetting && layoutLoaded_)
        savesetting();
    return QTableView::eventFilter(watched, event);
}

// Must run before setData: rows held so far belong to the old columns and are dropped, after which
// gridColumn answers from columnInfo_. Widths and visibility go back to the declared ones.
void XpGrid::columnsChanged() {
    model_->reset([this] {
        data_.reset();
        view_.clear();
    });
    if (!centredCheck_) centredCheck_ = new CentredCheck(this);
    for (int c = 0; c < columnCountDeclared(); ++c) {
        setColumnWidth(c, gridColumn(c).width);
        setColumnHidden(c, false);
        // A null delegate hands the column back to the grid-wide fitting delegate, which matters
        // when a former tick column is declared anew.
        setItemDelegateForColumn(c, gridColumn(c).check ? centredCheck_ : nullptr);
    }
    totals_.assign(size_t(columnCountDeclared()), QString());
    if (autototal && !strip_) {
        strip_ = new TotalsStrip(this);
        strip_->show();
    }
    placeStrip();
}

void XpGrid::showEvent(QShowEvent* event) {
    // The layout is read once the grid and its form carry their names.
    if (autosavesetting && !layoutLoaded_ && columnCount_ > 0) loadsetting();
    // Done once, at the first show, so the window watched is the one the grid stands in at that
    // moment.
    if (!watchingWindow_) {
        window()->installEventFilter(this);
        watchingWindow_ = true;
    }
    QTableView::showEvent(event);
}

int XpGrid::columnCountDeclared() const {
    return columnCount_;
}

// Gives the width the column has of its own. The last visible column is stretched to fill the
// grid, and saving that figure would store the size of the window: a column set to 80 but
// stretched to 200 gives 80.
int XpGrid::chosenWidth(int column) const {
    QHeaderView* header = horizontalHeader();
    int stretched = -1;
    // Searches from the right edge and stops at the first column not hidden, which is the one
    // being stretched.
    for (int visual = header->count() - 1; visual >= 0 && stretched < 0; --visual)
        if (!header->isSectionHidden(header->logicalIndex(visual))) stretched = header->logicalIndex(visual);
    if (!header->stretchLastSection() || column != stretched) return columnWidth(column);
    // The header gives the column its own width back once it no longer stretches it.
    header->setStretchLastSection(false);
    const int width = columnWidth(column);
    header->setStretchLastSection(true);
    return width;
}

// The rows' own description wins, since it knows whether they may be edited; columnInfo_ serves
// while there are none. The column number is not checked here.
GridColumn XpGrid::gridColumn(int column) const {
    if (data_) return data_->column(column);
    return columnInfo_ ? columnInfo_(column) : GridColumn{};
}

// Position in the result is the place on screen, and the entry is the declared number. Dragging
// the last of three columns to the front gives 2, 0, 1. Hidden columns are included.
std::vector<int> XpGrid::displayOrder() const {
    std::vector<int> order;
    order.reserve(size_t(horizontalHeader()->count()));
    for (int visual = 0; visual < horizontalHeader()->count(); ++visual)
        order.push_back(horizontalHeader()->logicalIndex(visual));
    return order;
}

// Takes over the rows and forgets filter and sort, so new rows appear in slot order. The totals go
// blank until recount is called.
void XpGrid::setData(std::unique_ptr<GridData> rows) {
    model_->reset([&] {
        data_ = std::move(rows);
        narrowing_ = nullptr;
        sort_ = Sort::Natural;
        sortColumn_ = -1;
        rebuildView();
    });
    model_->headerChanged();
    totals_.assign(size_t(columnCountDeclared()), QString());
    if (strip_) strip_->update();
}

// Drops the rows but keeps the columns, whose descriptions then come from columnInfo_.
void XpGrid::clearRows() {
    model_->reset([&] {
        data_.reset();
        view_.clear();
        narrowing_ = nullptr;
        sort_ = Sort::Natural;
        sortColumn_ = -1;
    });
    model_->headerChanged();
}

void XpGrid::reload() {
    // Remembered as a slot because its row on screen may change in the rebuild. If the slot is no
    // longer shown, no cell is current afterwards.
    const int current = currentSlot();
    model_->reset([&] { rebuildView(); });
    if (current >= 0) setCurrentSlot(current);
}

// Replaces whatever narrowing was there; a filter is stored the same way, so the two do not add
// up. Null keeps every live row. The sort stays in force.
void XpGrid::setNarrowing(std::function<bool(int slot)> keep) {
    model_->reset([&] {
        narrowing_ = std::move(keep);
        rebuildView();
    });
    goFirst();
}

void XpGrid::setFilter(const GridFilter& filter) {
    if (filter.empty()) {
        setNarrowing(nullptr);
        return;
    }
    // The filter is copied into the function, because later rebuilds call it long after the dialog
    // that built it has gone.
    setNarrowing([this, filter](int slot) {
        return filter.matches([&](int column) { return data_->value(slot, column); });
    });
}

// Call it only inside a model reset. With slots 0 to 4, of which 1 is dead and 3 is refused by the
// narrowing, view_ becomes 0, 2, 4 before sorting.
void XpGrid::rebuildView() {
    view_.clear();
    if (!data_) return;
    const int n = data_->slotCount();
    view_.reserve(size_t(n));
    for (int slot = 0; slot < n; ++slot)
        if (data_->alive(slot) && (!narrowing_ || narrowing_(slot))) view_.push_back(slot);
    applySort();
}

void XpGrid::applySort() {
    if (sort_ == Sort::Natural || sortColumn_ < 0 || !data_) return;
    const ValueKind kind = gridColumn(sortColumn_).kind;
    const int c = sortColumn_;
    if (kind == ValueKind::Text) {
        // The number made from the start of the text settles most comparisons cheaply; the full
        // comparison runs only when two numbers are equal.
        struct Key {
            quint64 prefix;
            int slot;
            QString text;
        };
        std::vector<Key> keys;
        keys.reserve(view_.size());
        for (int slot : view_) {
            const Value v = data_->value(slot, c);
            const QString* s = std::get_if<QString>(&v);
            // A value that is not text sorts as empty text.
            keys.push_back({s ? gbkPrefixKey(*s) : 0, slot, s ? *s : QString()});
        }
        std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
            if (a.prefix != b.prefix) return a.prefix < b.prefix;
            const int order = compareGbk(a.text, b.text);
            if (order != 0) return order < 0;
            // std::sort does not keep equal elements in order, so the slot decides and equal texts
            // stay in natural order.
            return a.slot < b.slot;
        });
        for (size_t i = 0; i < keys.size(); ++i) view_[i] = keys[i].slot;
    } else {
        std::vector<std::pair<qint64, int>> keys;
        keys.reserve(view_.size());
        for (int slot : view_) {
            const Value v = data_->value(slot, c);
            // Missing values and null dates keep this lowest key, so they come first ascending and
            // last descending.
            qint64 key = std::numeric_limits<qint64>::min();
            if (const auto* i = std::get_if<qint64>(&v))
                key = *i;
            else if (const auto* m = std::get_if<Money>(&v))
                key = m->raw();
            else if (const auto* d = std::get_if<DateTime>(&v))
                key = d->isNull() ? key : d->secsSinceEpoch();
            else if (const auto* b = std::get_if<bool>(&v))
                key = *b ? 1 : 0;
            keys.emplace_back(key, slot);
        }
        // Pairs compare by key and then by slot, which settles ties as in the text branch. Keys 5,
        // 5, 9 in slots 0, 1, 2 give 0, 1, 2 ascending and 2, 1, 0 descending.
        std::sort(keys.begin(), keys.end());
        for (size_t i = 0; i < keys.size(); ++i) view_[i] = keys[i].second;
    }
    // Descending is the exact reverse of ascending, equal keys included.
    if (sort_ == Sort::Descending) std::reverse(view_.begin(), view_.end());
}

// Three clicks on one header go through ascending, descending and natural order; a click on
// another header starts again at ascending.
void XpGrid::headerclick(int column) {
    if (column != sortColumn_) {
        sortColumn_ = column;
        sort_ = Sort::Ascending;
    } else {
        sort_ = sort_ == Sort::Natural ? Sort::Ascending
                                       : (sort_ == Sort::Ascending ? Sort::Descending : Sort::Natural);
    }
    if (sort_ == Sort::Natural) sortColumn_ = -1;
    // Painting is held back until the end, so the rebuilt rows, the arrow and the jump to the
    // first row appear in one step.
    setUpdatesEnabled(false);
    model_->reset([&] { rebuildView(); });
    model_->headerChanged();
    goFirst();
    setFocus();
    setUpdatesEnabled(true);
}

// Returns early in natural order, which spares the reset and the loss of the current cell that
// comes with it.
void XpGrid::dropSort() {
    if (sort_ == Sort::Natural) return;
    sort_ = Sort::Natural;
    sortColumn_ = -1;
    model_->reset([&] { rebuildView(); });
    model_->headerChanged();
}

// A linear search giving the row on screen, or -1 for a slot that is dead or filtered out.
int XpGrid::viewRowOf(int slot) const {
    const auto it = std::find(view_.begin(), view_.end(), slot);
    return it == view_.end() ? -1 : int(it - view_.begin());
}

int XpGrid::currentSlot() const {
    const QModelIndex i = currentIndex();
    // The row is checked against view_ as well, since the current index may still date from a
    // longer view.
    return i.isValid() && i.row() < int(view_.size()) ? view_[size_t(i.row())] : -1;
}

// Keeps to the column the user was in. A slot that is not shown leaves the current cell alone.
void XpGrid::setCurrentSlot(int slot) {
    const int row = viewRowOf(slot);
    if (row < 0) return;
    const int column = currentIndex().isValid() ? currentIndex().column() : firstVisibleColumn();
    setCurrentIndex(model_->index(row, column));
}

int XpGrid::firstVisibleColumn() const {
    for (int c : displayOrder())
        if (!isColumnHidden(c)) return c;
    return 0;
}

// With nothing shown there is no current cell to set.
void XpGrid::goFirst() {
    if (!view_.empty()) setCurrentIndex(model_->index(0, firstVisibleColumn()));
}

Value XpGrid::valueAt(int viewRow, int column) const {
    // The row must lie within view_; only the presence of rows is tested. slotValue takes the slot
    // itself and so also reaches rows the filter hides.
    return data_ ? data_->value(view_[size_t(viewRow)], column) : Value();
}

Value XpGrid::slotValue(int slot, int column) const {
    return data_ ? data_->value(slot, column) : Value();
}

void XpGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Moving sideways within a row is not reported.
    if (current.row() != previous.row()) emit currentSlotChanged(currentSlot());
}

// Adds up the rows shown, so a filter changes the totals. Nothing calls it on a plain edit or
// reload here; the caller does so when the figures should follow.
void XpGrid::recount() {
    if (!strip_ || !data_) return;
    std::vector<int> totalColumns;
    for (int c = 0; c < columnCountDeclared(); ++c)
        if (gridColumn(c).total) totalColumns.push_back(c);
    if (totalColumns.empty()) return;
    // Sums and texts are built aside and moved into totals_ at the end, so an overflow halfway
    // cannot leave a mix of old and new totals.
    std::vector<Money> sums(totalColumns.size());
    try {
        for (int slot : view_) {
            for (size_t k = 0; k < totalColumns.size(); ++k) {
                const Value v = data_->value(slot, totalColumns[k]);
                if (const auto* m = std::get_if<Money>(&v))
                    sums[k] += *m;
                else if (const auto* i = std::get_if<qint64>(&v))
                    sums[k] += Money::fromInt(*i);
            }
        }
    } catch (const MoneyOverflow&) {
        return;  // the strip keeps what it showed
    }
    std::vector<QString> texts(static_cast<size_t>(columnCountDeclared()));
    for (size_t k = 0; k < totalColumns.size(); ++k) {
        const GridColumn col = gridColumn(totalColumns[k]);
        // A picture with a point comes before the kind: under "99999.9" even a whole-number column
        // shows one decimal.
        const int places = placesOf(col.mask);
        if (places >= 0)
            texts[size_t(totalColumns[k])] = sums[k].toString(places);
        else if (col.kind == ValueKind::Integer)
            texts[size_t(totalColumns[k])] = QString::number(sums[k].raw() / Money::kScale);
        else if (col.kind == ValueKind::Quantity)
            texts[size_t(totalColumns[k])] = sums[k].toPlainString();
        else
            texts[size_t(totalColumns[k])] = sums[k].toString(2);
    }
    // The 合计 label goes into the first column on screen that is wide enough to be seen. If that
    // column has a total of its own, the label is left out and no other column is tried.
    for (int c : displayOrder()) {
        if (isColumnHidden(c) || columnWidth(c) <= 2) continue;
        if (!gridColumn(c).total) texts[size_t(c)] = u"合计"_s;
        break;
    }
    totals_ = std::move(texts);
    strip_->update();
}

QString XpGrid::totalText(int column) const {
    return column >= 0 && size_t(column) < totals_.size() ? totals_[size_t(column)] : QString();
}

void XpGrid::setCellsEditable(bool editable) {
    cellsEditable_ = editable;
    // Editing works on single cells, reading on whole rows, so selection and triggers are switched
    // together.
    setSelectionBehavior(editable ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    setEditTriggers(editable ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    viewport()->update();
}

// The key a layout is stored under, made from the form's class and name, the parent's name and the
// grid's own. Renaming one of them loses the stored layout, and two grids under one parent need
// different names.
QString XpGrid::getid() const {
    const QWidget* form = window();
    const QString formFile = QString::fromLatin1(form->metaObject()->className()).toUpper();
    const QString parentName = parentWidget() ? parentWidget()->objectName() : QString();
    return crc32string(formFile + form->objectName() + parentName + objectName());
}

void XpGrid::loadsetting() {
    // Set before the store is looked for, so that the load is tried only once.
    layoutLoaded_ = true;
    if (!app_.layouts) return;
    app_.layouts->iniset(getid());
    for (int c = 0; c < columnCountDeclared(); ++c) {
        if (gridColumn(c).fixed) continue;
        // Entries count from 1, so column 0 is read from "1". A column without an entry keeps its
        // declared width.
        const QString entry = app_.layouts->iniread(QString::number(c + 1), QString()).trimmed().toUpper();
        if (entry.isEmpty()) continue;
        if (entry == u"HIDE"_s) {
            setColumnHidden(c, true);
            continue;
        }
        // Decimals are accepted and cut off: "80.5" gives 80.
        const auto width = Money::parse(entry);
        setColumnWidth(c, width ? int(width->raw() / Money::kScale) : 0);
    }
}

void XpGrid::savesetting() {
    // A grid that is not visible writes nothing, so its stored layout stays as it is.
    if (!app_.layouts || !isVisible()) return;
    app_.layouts->iniset(getid());
    // HIDE takes the place of the width, so a hidden column's width is not kept and it returns at
    // its declared one. The order of the columns is not stored.
    for (int c = 0; c < columnCountDeclared(); ++c)
        app_.layouts->iniwrite(QString::number(c + 1),
                               isColumnHidden(c) ? u"HIDE"_s : QString::number(chosenWidth(c)));
    // A layout that cannot be written leaves the file as it was; the grid works on with the default.
    (void)app_.layouts->sync();
}

void XpGrid::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* columns = menu.addAction(u"设置(&S)"_s);
    QAction* filter = menu.addAction(u"筛选(&F)"_s);
    // Dismissing the menu gives null, which matches neither action.
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == columns)
        openColumnDialog();
    else if (chosen == filter)
        openFilterDialog();
}

void XpGrid::openColumnDialog() {
    XpGridSet dialog(this, columnListLook);
    dialog.exec();
    // Hiding or resizing columns can move the label and the strip, so both are renewed before
    // afterDialog runs.
    placeStrip();
    recount();
    if (afterDialog) afterDialog();
}

void XpGrid::openFilterDialog() {
    XpGridFilter dialog(app_, this);
    const XpGridFilter::Outcome outcome = dialog.run();
    // Closing the dialog leaves filter and totals alone and skips afterDialog.
    if (outcome == XpGridFilter::Outcome::Closed) return;
    if (outcome == XpGridFilter::Outcome::Refused) {
        if (app_.messages) app_.messages->show(MessageIcon::Critical, u"提示"_s, u"设置筛选条件时出错"_s);
        return;
    }
    // The filter goes in before recount, which adds up the rows then shown. Discarded leaves the
    // present filter in force but still takes the steps below.
    if (outcome == XpGridFilter::Outcome::Done) setFilter(dialog.result());
    placeStrip();
    recount();
    if (afterDialog) afterDialog();
}

void XpGrid::updateGeometries() {
    QTableView::updateGeometries();
    // The header keeps the margin the table view gives it; the totals row takes one row at the bottom, so
    // the last row can always be scrolled clear of it.
    QMargins margins = viewportMargins();
    int bottom = strip_ ? totalsRowHeight() : 0;
    if (strip_) {
        // When the rows do not all fit, the view shows whole rows only and the totals row stands right
        // under the last of them, so that no line lies half hidden under it.
        const int row = model_->rowCount({}) > 0 ? rowHeight(0) : verticalHeader()->defaultSectionSize();
        // Adding the present margin back gives the same room whether or not an earlier pass has
        // already taken it, so repeated calls agree.
        const int room = viewport()->height() + margins.bottom() - bottom;
        // A room of 210 with rows of 22 holds 9 whole rows and 12 pixels over; those 12 go to the
        // margin.
        if (row > 0 && room > row && model_->rowCount({}) * row > room) bottom += room % row;
    }
    // Setting the margins resizes the viewport and leads back here; acting only on a difference
    // ends that loop.
    if (margins.bottom() != bottom) {
        margins.setBottom(bottom);
        setViewportMargins(margins);
    }
    placeStrip();
}

int XpGrid::totalsRowHeight() const {
    // Never below 0, even if the inset exceeds the row height.
    return std::max(0, verticalHeader()->defaultSectionSize() - totalsRowInset);
}

void XpGrid::placeStrip() {
    if (!strip_) return;
    const QRect vp = viewport()->geometry();
    // QRect's bottom is its last line inside, so one more is the first line below the viewport:
    // top 24 and height 200 give 223, and the strip starts at 224.
    strip_->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), totalsRowHeight());
    strip_->raise();
    strip_->update();
}

void XpGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // Only sideways scrolling moves the columns; the strip stays put when the rows scroll.
    if (strip_ && dx != 0) strip_->update();
}

}  // namespace tamsel

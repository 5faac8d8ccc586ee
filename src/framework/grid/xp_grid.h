#pragma once

#include "core/app_context.h"
#include "framework/grid/column_dialog.h"
#include "framework/grid/grid_data.h"
#include "framework/grid/grid_filter.h"

#include <QColor>
#include <QTableView>

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace tamsel {

class CentredCheck;
class FittingDelegate;
class GridModel;
class TotalsStrip;

// What a cell shows of its text in `room` pixels: the text when it fits, else a figure as "###" (as many
// marks as fit, at least one) and other text cut with an ellipsis, so that no cell shows a shorter figure
// that reads as a true one, and none that has a value is blank.
QString fittedCellText(const QString& text, bool figure, const QFontMetrics& metrics, int room);

// The grid of every list: a view of rows in memory with a three-state sort by header click, a totals row
// along its bottom edge, a layout kept from run to run, and the column and filter dialogs on its right-click
// menu. A sort or a filter belongs to the grid's view, never to the rows themselves.
class XpGrid : public QTableView {
    Q_OBJECT
  public:
    enum class Sort { Natural, Ascending, Descending };

    XpGrid(AppContext& app, QWidget* parent);
    ~XpGrid() override;

    // Switches, set before the columns.
    bool autosort = true;
    bool autototal = false;
    bool autosavesetting = true;

    template <class Row>
    void setColumns(std::vector<Column<Row>> columns) {
        auto declared = std::make_shared<const ColumnsOf<Row>>(std::move(columns));
        columns_ = declared;
        columnsType_ = &typeid(Row);
        columnCount_ = int(declared->columns().size());
        columnInfo_ = [declared](int c) { return declared->erased(c); };
        columnsChanged();
    }
    // The screen's own rows; the grid reads them where they are.
    template <class Row>
    void setRows(const std::vector<Row>& rows) {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): rows given read-only are never written
        auto* unwritten = const_cast<std::vector<Row>*>(&rows);
        setData(std::make_unique<VectorData<Row>>(columnsOf<Row>(), unwritten, false));
    }
    template <class Row>
    void setEditableRows(std::vector<Row>& rows) {
        setData(std::make_unique<VectorData<Row>>(columnsOf<Row>(), &rows, true));
    }
    // A data object's rows; edits in the grid go to its buffer.
    template <class Row>
    void setTable(Table<Row>& table) {
        setData(std::make_unique<TableData<Row>>(columnsOf<Row>(), &table));
    }
    // No rows: the sort goes back to the natural order.
    void clearRows();
    // The rows underneath changed: the view is built again with the narrowing and the sort in force.
    void reload();

    // One narrowing at a time: the class tree, a status box, the quick search and the filter dialog each
    // replace the one before. An empty predicate shows every row.
    void setNarrowing(std::function<bool(int slot)> keep);
    void setFilter(const GridFilter& filter);

    // The rows shown, in the order shown.
    int shownCount() const { return int(view_.size()); }
    int slotAt(int viewRow) const { return view_[size_t(viewRow)]; }
    int viewRowOf(int slot) const;
    int currentSlot() const;
    void setCurrentSlot(int slot);
    void goFirst();
    Value valueAt(int viewRow, int column) const;
    Value slotValue(int slot, int column) const;

    int columnCountDeclared() const;
    GridColumn gridColumn(int column) const;
    // The width the form gave a column or the office dragged it to: the last column's stretch to the
    // window's edge is not a width anyone chose.
    int chosenWidth(int column) const;
    // Columns in display order.
    std::vector<int> displayOrder() const;

    Sort sortState() const { return sort_; }
    int sortColumn() const { return sortColumn_; }
    // A header click: natural, ascending, descending, natural again.
    void headerclick(int column);
    // Back to the natural order of the rows, without a header click.
    void dropSort();

    // Fills the totals row with the sums over the rows shown.
    void recount();
    QString totalText(int column) const;
    bool hasTotalsRow() const { return strip_ != nullptr; }
    // How much lower than a row the totals row is.
    int totalsRowInset = 0;
    int totalsRowHeight() const;

    // Whether cells can be entered (the list-and-edit form's edit mode).
    void setCellsEditable(bool editable);
    bool cellsEditable() const { return cellsEditable_; }

    void loadsetting();
    void savesetting();
    QString getid() const;
    AppContext& app() const { return app_; }

    // How the column dialog reads for this grid.
    ColumnListLook columnListLook;
    void openColumnDialog();
    void openFilterDialog();
    // A row's own background, such as a mark on rows that will not be used; an invalid colour for none.
    std::function<QColor(int slot)> rowBackground;
    // A column header's own background, which a header overlay shows through its plain buttons; an invalid
    // colour for none.
    std::function<QColor(int column)> headerBackground;
    // The form that holds the grid is told after its column or filter dialog closed.
    std::function<void()> afterDialog;

  signals:
    void currentSlotChanged(int slot);
    void activatedRow(int slot);

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    friend class GridModel;
    friend class TotalsStrip;

    template <class Row>
    std::shared_ptr<const ColumnsOf<Row>> columnsOf() const {
        Q_ASSERT(columnsType_ && *columnsType_ == typeid(Row));
        return std::static_pointer_cast<const ColumnsOf<Row>>(columns_);
    }
    void columnsChanged();
    void setData(std::unique_ptr<GridData> rows);
    void rebuildView();
    void applySort();
    void updateHeaderPictures();
    void placeStrip();
    int firstVisibleColumn() const;

    AppContext& app_;
    std::shared_ptr<const void> columns_;
    const std::type_info* columnsType_ = nullptr;
    int columnCount_ = 0;
    std::function<GridColumn(int)> columnInfo_;
    std::unique_ptr<GridData> data_;
    GridModel* model_;
    TotalsStrip* strip_ = nullptr;
    CentredCheck* centredCheck_ = nullptr;
    FittingDelegate* fitting_ = nullptr;
    std::vector<int> view_;
    std::function<bool(int)> narrowing_;
    Sort sort_ = Sort::Natural;
    int sortColumn_ = -1;
    bool cellsEditable_ = false;
    bool layoutLoaded_ = false;
    bool watchingWindow_ = false;
    std::vector<QString> totals_;
};

}  // namespace tamsel

/*
 * Gives the grid one untyped face over rows of any type, so that cells are read and written by
 * slot and column number alone. ColumnsOf holds the typed declarations and is shared between
 * owners; VectorData and TableData pair it with a row store they only point at, which must
 * therefore outlive them. A read runs the column's getter on the row in the slot, a write runs its
 * setter, and a column without a setter refuses the write.
 */
#pragma once

#include "core/table.h"
#include "framework/grid/grid_column.h"

#include <memory>
#include <vector>

namespace tamsel {

// The rows under a grid, whatever their type: a data object's rows or a screen's own work rows.
class GridData {
  public:
    virtual ~GridData() = default;
    // Slots number the stored rows, dead ones included, so alive() has to be asked before a slot
    // is shown.
    virtual int slotCount() const = 0;
    virtual bool alive(int slot) const = 0;
    virtual Value value(int slot, int column) const = 0;
    virtual bool setValue(int slot, int column, const Value& value) = 0;
    virtual int columnCount() const = 0;
    virtual GridColumn column(int column) const = 0;
};

template <class Row>
class ColumnsOf {
  public:
    explicit ColumnsOf(std::vector<Column<Row>> columns) : columns_(std::move(columns)) {}
    const std::vector<Column<Row>>& columns() const { return columns_; }
    // Filled by position, so the order here must follow the members of GridColumn. Whether a
    // column is editable comes from its setter being present, not from the flags.
    GridColumn erased(int c) const {
        const Column<Row>& col = columns_[size_t(c)];
        return {col.caption,
                col.width,
                col.kind,
                (col.flags & Column<Row>::Total) != 0,
                (col.flags & Column<Row>::Fixed) != 0,
                bool(col.set),
                col.mask,
                (col.flags & Column<Row>::Unlisted) == 0,
                (col.flags & Column<Row>::Check) != 0};
    }

  private:
    std::vector<Column<Row>> columns_;
};

// Work rows held by the screen; editable when the screen hands them over as such.
template <class Row>
class VectorData final : public GridData {
  public:
    VectorData(std::shared_ptr<const ColumnsOf<Row>> columns, std::vector<Row>* rows, bool editable)
        : columns_(std::move(columns)), rows_(rows), editable_(editable) {}
    int slotCount() const override { return int(rows_->size()); }
    bool alive(int) const override { return true; }
    Value value(int slot, int c) const override {
        return columns_->columns()[size_t(c)].get((*rows_)[size_t(slot)]);
    }
    bool setValue(int slot, int c, const Value& v) override {
        const auto& col = columns_->columns()[size_t(c)];
        if (!editable_ || !col.set) return false;
        col.set((*rows_)[size_t(slot)], v);
        return true;
    }
    int columnCount() const override { return int(columns_->columns().size()); }
    GridColumn column(int c) const override {
        GridColumn g = columns_->erased(c);
        // Narrowed by the same switch that setValue tests, so no cell is offered for editing and
        // then refused.
        g.editable = g.editable && editable_;
        return g;
    }

  private:
    std::shared_ptr<const ColumnsOf<Row>> columns_;
    std::vector<Row>* rows_;
    bool editable_;
};

// A data object's rows: edits go through its buffer, with its width cutting.
template <class Row>
class TableData final : public GridData {
  public:
    TableData(std::shared_ptr<const ColumnsOf<Row>> columns, Table<Row>* table)
        : columns_(std::move(columns)), table_(table) {}
    int slotCount() const override { return int(table_->slotCount()); }
    bool alive(int slot) const override { return table_->aliveAt(size_t(slot)); }
    Value value(int slot, int c) const override {
        return columns_->columns()[size_t(c)].get(table_->atSlot(size_t(slot)));
    }
    bool setValue(int slot, int c, const Value& v) override {
        const auto& col = columns_->columns()[size_t(c)];
        if (!col.set) return false;
        // The setter runs inside modify on the row found by its key, never on the row atSlot
        // returns, so the table's buffer learns of the change.
        return table_->modify(keyOf(table_->atSlot(size_t(slot))), [&](Row& r) { col.set(r, v); });
    }
    int columnCount() const override { return int(columns_->columns().size()); }
    GridColumn column(int c) const override { return columns_->erased(c); }

  private:
    std::shared_ptr<const ColumnsOf<Row>> columns_;
    Table<Row>* table_;
};

}  // namespace tamsel

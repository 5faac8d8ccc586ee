#pragma once

#include "accounts/controls/condition.h"
#include "framework/grid/xp_grid.h"

namespace tamsel::controls {

// The grid of the accounts workspace. Sorting, the totals row, the saved layout, the export and the
// column dialog are the framework grid's; this one has a title, takes its row filter as a condition
// over named fields, and offers export and column settings on its right-click menu.
class XpGrid : public tamsel::XpGrid {
    Q_OBJECT
  public:
    XpGrid(AppContext& app, QWidget* parent);

    // The proposed export file name and the print title; empty, it takes the caption of the grid's own
    // form (not the main window's, in which the overview lies) as the grid is first shown.
    QString caption;

    // How a condition reads a row's fields.
    void setFields(std::function<QString(int slot, const QString& field)> fields);
    // Shows the rows that meet the condition (every row for an empty one) and makes the first current.
    // The totals row keeps its sums until the host recounts.
    void changefilter(const Condition& condition);

    // The visible columns in the order declared and the rows shown in their order, to a workbook.
    void excel(const QString& proposedName = {});
    void openSettings();

  signals:
    // After the grid's own export, for a host that does more on it.
    void excelRan();

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    std::function<QString(int, const QString&)> fields_;
};

}  // namespace tamsel::controls

#pragma once

#include "framework/print/print_dialog.h"

namespace tamsel::controls {

class XpGrid;

// The frame of the quick print: lines 104 units thick that stay inside the body and the bands, and a
// mark level with the title at the sheet's left edge.
void quickPrintFrame(ReportTemplate& report, const ListFrame& frame);

// The quick print takes only columns that end within the right margin, the first always.
ListStyle quickPrintStyle();

// The quick print of the accounts grid: the framework's print dialog with the quick print's layout, closed
// by its close box.
class XpGridPrint : public Print {
    Q_OBJECT
  public:
    XpGridPrint(AppContext& app, XpGrid& grid, const QString& title, QWidget* parent = nullptr);
};

// Opens the quick print over the grid, modally; it does not open when there is no printer.
void openGridPrint(AppContext& app, XpGrid& grid, const QString& title);

}  // namespace tamsel::controls

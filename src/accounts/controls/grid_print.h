#pragma once

#include "framework/print/print_dialog.h"

namespace tamsel::controls {

class XpGrid;

// The frame of the quick print: lines 104 units thick that stay inside the body and the bands, and a
// mark level with the title at the sheet's left edge.
void quickPrintFrame(ReportTemplate& report, const ListFrame& frame);

// The quick print takes columns of 10 pixels and more, and only those that end within the right margin,
// the first always.
ListStyle quickPrintStyle();

// The quick print of the accounts grid: the framework's print dialog with the quick print's layout, closed
// by its close box. Its preview stands in its place: the dialog hides while the preview shows.
class XpGridPrint : public Print {
    Q_OBJECT
  public:
    XpGridPrint(AppContext& app, XpGrid& grid, const QString& title, QWidget* parent = nullptr);

    int exec() override;

  public slots:
    void preview() override;

  private:
    std::optional<ReportDocument> pending_;
    bool running_ = false;
};

// Opens the quick print over the grid, modally; it does not open when there is no printer.
void openGridPrint(AppContext& app, XpGrid& grid, const QString& title);

}  // namespace tamsel::controls

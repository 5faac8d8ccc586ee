#pragma once

#include "core/app_context.h"
#include "framework/print/grid_report.h"
#include "platform/report/report_render.h"

#include <QDialog>
#include <QPrinter>

#include <memory>

namespace tamsel {

class PrinterCatalog;
class XpCheckBox;
class XpCommand;
class XpGrid;
class XpOptionGroup;
class XpSpinner;
class XpTextBox;

// The print dialog of every list: title, margins and options, then the grid's rows as they are shown are
// previewed or printed. The list is built afresh in memory for every print and preview.
class Print : public QDialog {
    Q_OBJECT
  public:
    Print(AppContext& app, XpGrid& grid, const QString& title, QWidget* parent = nullptr);
    ~Print() override;

    // False, after saying so, when there is no printer: the dialog then does not open.
    bool init();

    // How the list is laid out where lists differ.
    ListStyle listStyle;

    ListPrintSettings settings() const;
    PrintOptions printOptions() const;
    // The list for the current printer, paper and choices; nothing, after the message, when it cannot be.
    std::optional<ReportDocument> buildReport();
    QPrinter& printer() { return printer_; }

    XpTextBox* titleCaption;
    XpSpinner* bodyLeft;
    XpSpinner* bodyRight;
    XpSpinner* bodytop;
    XpSpinner* bodybot;
    XpCheckBox* printTime;
    XpCheckBox* printPage;
    XpCheckBox* printSum;
    XpSpinner* copies;
    XpOptionGroup* pageChoice;
    XpSpinner* fromPage;
    XpSpinner* toPage;
    XpCommand* printButton;
    XpCommand* setupButton;
    XpCommand* previewButton;
    XpCommand* exitButton;

  public slots:
    void printList();
    void pageSetup();
    // Shows the list as it prints; the dialog stays open for another print or preview.
    virtual void preview();

  protected:
    void showPreview(ReportDocument doc);

  private:
    void fail(const QString& title, const QString& text);

    AppContext& app_;
    XpGrid& grid_;
    std::unique_ptr<PrinterCatalog> ownPrinters_;
    QPrinter printer_{QPrinter::HighResolution};
};

// Opens the print dialog over a list screen's grid.
void openPrint(AppContext& app, XpGrid& grid, const QString& title);

}  // namespace tamsel

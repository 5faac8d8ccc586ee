#pragma once

#include "fees/rules/fee_statistics.h"
#include "framework/xp_form.h"

class QSplitter;

namespace tamsel {

class XpCommand;
class ReportBar;
class ReportDate;
class XpGrid;

// The shell of the fee statistics: a date range and refresh over a class grid and a grid of details
// beside it, with export, print and exit. A click on a class row (or Enter on it) narrows the details to
// that class; moving through the rows does not.
class FeeTotalsForm : public ReportForm {
    Q_OBJECT
  public:
    FeeTotalsForm(AppContext& app, QWidget* parent, QString module, const QString& caption);
    bool init() override;

    ReportDate* reportDate = nullptr;
    XpGrid* classGrid = nullptr;
    XpGrid* detailGrid = nullptr;
    XpCommand* refButton = nullptr;
    XpCommand* excel = nullptr;
    XpCommand* printer = nullptr;

    const std::vector<FeeClassTotal>& classes() const { return classes_; }

  public slots:
    // Both grids anew for the dates as they stand.
    void ref();

  protected:
    // The detail grid's columns; the class grid's.
    virtual void declareGrids() = 0;
    // The details of the period, of one class when given.
    virtual void queryDetails(const ReceiptPeriod& period, std::optional<int> childTypeId) = 0;
    // The grid that export and print take, and their default name and title.
    virtual XpGrid* exportedGrid() const = 0;
    virtual QString exportName() const = 0;
    // A screen's own controls on the bar above the grids, after the date range; made before the grids so
    // that Tab reaches them first.
    virtual void addToolControls(ReportBar&) {}
    ReceiptPeriod period() const;
    // Runs a query with the wait notice up and the screen frozen.
    void whileWaiting(const std::function<void()>& step);

    std::vector<FeeClassTotal> classes_;
    QSplitter* split_ = nullptr;

  private:
    void classChosen();
    ReportBar* toolBar_ = nullptr;
};

}  // namespace tamsel

#pragma once

#include "fees/rules/fee_statistics.h"
#include "framework/xp_form.h"

class QHBoxLayout;
class QSplitter;

namespace tamsel {

class Excel;
class Exit;
class Printer;
class Ref;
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
    Ref* refButton = nullptr;
    Excel* excel = nullptr;
    Printer* printer = nullptr;
    Exit* exit = nullptr;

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
    // Where a screen puts its own controls: the bar above the grids.
    QHBoxLayout* toolBar() const { return toolBar_; }
    ReceiptPeriod period() const;
    // Runs a query with the wait notice up and the screen frozen.
    void whileWaiting(const std::function<void()>& step);

    std::vector<FeeClassTotal> classes_;
    QSplitter* split_ = nullptr;

  private:
    void classChosen();
    QHBoxLayout* toolBar_ = nullptr;
};

}  // namespace tamsel

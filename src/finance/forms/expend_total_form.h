/*
 * Declares the report of item totals over a period, in which ref() refills the rows that rows()
 * exposes.
 */
#pragma once

#include "finance/rules/expend_reports.h"
#include "framework/xp_form.h"

namespace tamsel {

class ReportDate;
class XpCommand;
class XpGrid;
class XpTextBox;

// The net of every income and expense item over a period.
class ExpendTotalForm : public ReportForm {
    Q_OBJECT
  public:
    ExpendTotalForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    // The widget pointers are null until init() creates them, so ref() must not run earlier.
    ReportDate* reportDate = nullptr;
    XpCommand* refButton = nullptr;
    XpTextBox* search = nullptr;
    XpGrid* grid = nullptr;
    XpCommand* excel = nullptr;
    XpCommand* printer = nullptr;

    const std::vector<ItemTotal>& rows() const { return rows_; }

  public slots:
    void ref();

  private:
    std::vector<ItemTotal> rows_;
};

}  // namespace tamsel

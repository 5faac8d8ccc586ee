#pragma once

#include "finance/rules/expend_reports.h"
#include "framework/xp_form.h"

namespace tamsel {

class XpCommand;
class XpComboBox;
class XpGrid;

// Income, expense and net of every month of a range of years.
class OperateTotalForm : public ReportForm {
    Q_OBJECT
  public:
    OperateTotalForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    XpComboBox* startYear = nullptr;
    XpComboBox* endYear = nullptr;
    XpCommand* refButton = nullptr;
    XpGrid* grid = nullptr;
    XpCommand* excel = nullptr;
    XpCommand* printer = nullptr;

    const std::vector<MonthTotal>& rows() const { return rows_; }

  public slots:
    void ref();

  private:
    std::vector<MonthTotal> rows_;
};

}  // namespace tamsel

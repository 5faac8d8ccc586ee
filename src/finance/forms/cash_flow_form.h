#pragma once

#include "framework/xp_form.h"

namespace tamsel {

class ReportDate;
class XpCommand;
class XpComboBox;
class XpGrid;
class XpTextBox;

// The cash-flow journal: every movement of money of a period, with its net total.
class CashFlowForm : public ReportForm {
    Q_OBJECT
  public:
    CashFlowForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    ReportDate* reportDate = nullptr;
    XpCommand* refButton = nullptr;
    XpComboBox* mode = nullptr;
    XpTextBox* search = nullptr;
    XpGrid* grid = nullptr;
    XpCommand* excel = nullptr;
    XpCommand* printer = nullptr;

    const std::vector<CashFlow>& rows() const { return rows_; }

  public slots:
    void ref();
    void chooseMode(const QString& name);

  private:
    void show(std::vector<CashFlow> rows);
    std::vector<CashFlow> rows_;
};

}  // namespace tamsel

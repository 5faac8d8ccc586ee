#pragma once

#include "fees/rules/child_fee_table.h"
#include "framework/xp_form.h"

namespace tamsel {

class ReportDate;
class XpCommand;
class XpComboBox;
class XpGrid;
class XpTextBox;

// What each child of one class was charged in a period, one column per fee item in use of one fee level.
class ChargeTotalChildForm : public ReportForm {
    Q_OBJECT
  public:
    ChargeTotalChildForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    XpComboBox* childTypeId = nullptr;
    XpComboBox* chargeLevelId = nullptr;
    ReportDate* reportDate = nullptr;
    XpCommand* refButton = nullptr;
    XpTextBox* cFilter = nullptr;
    XpGrid* grid = nullptr;
    XpCommand* excel = nullptr;
    XpCommand* printer = nullptr;

    const ChildFeeTable& table() const { return table_; }

  public slots:
    void ref();

  private:
    ChildFeeTable table_;
};

}  // namespace tamsel

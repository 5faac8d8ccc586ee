#pragma once

#include "fees/forms/money_move_form.h"

namespace tamsel {

class XpCommand;
class XpComboBox;
class XpLabel;
class XpTextBox;
class Price;

// A prepayment deposit: raises the child's balance and adds a row to the cash journal.
class PrepaymentForm : public MoneyMoveForm {
    Q_OBJECT
  public:
    PrepaymentForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    XpComboBox* childBox = nullptr;
    XpCommand* selectChild = nullptr;
    XpTextBox* className = nullptr;
    Price* balance = nullptr;
    Price* payment = nullptr;
    Price* balanceAfter = nullptr;
    XpLabel* notice = nullptr;
    XpCommand* newButton = nullptr;

    int childId() const;
    void chooseChild(int id);
    void saveDeposit();
    void printDeposit();
    void startNew();

  private:
    void recompute();
};

}  // namespace tamsel

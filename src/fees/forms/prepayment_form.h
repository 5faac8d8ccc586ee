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

    XpComboBox* childBox;
    XpCommand* selectChild;
    XpTextBox* className;
    Price* balance;
    Price* payment;
    Price* balanceAfter;
    XpLabel* notice;
    XpCommand* newButton;

    int childId() const;
    void chooseChild(int id);
    void saveDeposit();
    void printDeposit();
    void startNew();

  private:
    void recompute();
};

}  // namespace tamsel

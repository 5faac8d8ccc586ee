#pragma once

#include "framework/xp_form.h"

class QDateEdit;

namespace tamsel {

class XpCommand;
class XpComboBox;
class XpLabel;
class XpTextBox;
class Price;

// A prepayment deposit: raises the child's balance and adds a row to the cash journal.
class PrepaymentForm : public OperationForm {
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
    XpComboBox* mode;
    XpComboBox* handle;
    QDateEdit* date;
    XpLabel* notice;
    XpCommand* save;
    XpCommand* printer;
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

#pragma once

#include "fees/forms/money_move_form.h"

class QLabel;

namespace tamsel {

class Price;

// A payment against the arrears of one receipt.
class OweReturnForm : public MoneyMoveForm {
    Q_OBJECT
  public:
    // args: the child's name, the receipt's TransId and its arrears as listed.
    OweReturnForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    QLabel* childName = nullptr;
    Price* owing = nullptr;
    Price* payment = nullptr;
    Price* left = nullptr;

    void saveCollection();
    void printCollection();

  private:
    QString name_;
    Id transId_ = 0;
};

}  // namespace tamsel

#pragma once

#include "fees/forms/receipt_form.h"

namespace tamsel {

class Amount;
class ChargeItemEntry;

// The default charging form: fee items are picked one at a time (F12), given a quantity and added ("+").
class Charge2Form : public ReceiptForm {
    Q_OBJECT
  public:
    Charge2Form(AppContext& app, QWidget* parent, const QVariantList& args = {});

    ChargeItemEntry* entry = nullptr;
    XpCommand* selectChargeItem = nullptr;
    XpTextBox* chargeName = nullptr;
    XpTextBox* chargeUnit = nullptr;
    Price* chargePrice = nullptr;
    Amount* chargeCount = nullptr;
    Price* count = nullptr;
    XpTextBox* listMemo = nullptr;
    XpCommand* add = nullptr;
    XpCommand* deleteLine = nullptr;

    void pickChargeItem();
    void addLine();
    void removeLine();

  protected:
    QWidget* buildLineEntry() override;
    void gridReady() override;
    void plusKey() override;
    void f12Key() override;
};

}  // namespace tamsel

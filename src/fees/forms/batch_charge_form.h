#pragma once

#include "fees/rules/receipt_save.h"
#include "framework/xp_form.h"

class QDateEdit;

namespace tamsel {

class ChargeItemEntry;
class XpCommand;
class XpComboBox;
class XpGrid;

// One list of fee items charged at once to every child of a class, each on a receipt of its own.
class BatchChargeForm : public OperationForm {
    Q_OBJECT
  public:
    BatchChargeForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    bool saved() const { return saved_; }
    const std::vector<ReceiptLine>& lines() const { return lines_; }

    XpComboBox* childType = nullptr;
    XpComboBox* chargeLevel = nullptr;
    XpComboBox* transHandle = nullptr;
    QDateEdit* transDate = nullptr;
    ChargeItemEntry* entry = nullptr;
    XpGrid* grid = nullptr;
    XpCommand* save = nullptr;

    void saveBatch();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void linesChanged();
    std::vector<ReceiptLine> lines_;
    bool saved_ = false;
};

}  // namespace tamsel

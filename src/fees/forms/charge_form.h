#pragma once

#include "fees/forms/receipt_form.h"

namespace tamsel {

class Amount;

// Charging form one and the receipt editor: the list holds every fee item of the fee level; a row is
// clicked, given a quantity and saved ("+"). Rows left at quantity 0 are not charged.
class ChargeForm : public ReceiptForm {
    Q_OBJECT
  public:
    ChargeForm(AppContext& app, QWidget* parent, const QVariantList& args = {});

    bool init() override;

    XpLabel* instruction = nullptr;  // form one only; the new-entrant form has a heading instead
    XpTextBox* chargeName = nullptr;
    Amount* chargeCount = nullptr;
    Price* chargePrice = nullptr;
    Price* count = nullptr;
    XpTextBox* listMemo = nullptr;
    XpCommand* add = nullptr;

    // Every fee item of the level shown, at quantity 0, in place of the rows there were.
    void fillLevel();
    // A row of the list into the line entry.
    void loadRow(int slot);
    void saveLine();

  protected:
    ChargeForm(AppContext& app, QWidget* parent, const QVariantList& args, QString screenName,
               const QString& title, Payer payer);
    QWidget* buildLineEntry() override;
    bool entryBesideList() const override { return true; }
    QLabel* buildListHeading() override;
    void childChosen() override { fillLevel(); }
    void levelChosen() override { fillLevel(); }
    void plusKey() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The order in which Tab and Enter walk the form, from the child to the list and its entry.
    virtual std::vector<QWidget*> tabOrder() const;
    // The places before the point of the line amount.
    virtual int amountPlaces() const { return 6; }

  private:
    void clearEntry();
    void computeAmount();
    int entrySlot_ = -1;  // the row the entry was loaded from
};

}  // namespace tamsel

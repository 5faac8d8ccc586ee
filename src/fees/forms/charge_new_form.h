#pragma once

#include "fees/forms/charge_form.h"

namespace tamsel {

// New-entrant charging: the child is typed by name, and the save enrols it together with its first
// receipt. Class and fee level start from the settings for new entrants.
class ChargeNewForm : public ChargeForm {
    Q_OBJECT
  public:
    ChargeNewForm(AppContext& app, QWidget* parent, const QVariantList& args = {});

    bool init() override;

  protected:
    std::vector<QWidget*> tabOrder() const override;
    // A new entrant's list has the plain title, not the charge screen's instruction.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    QLabel* buildListHeading() override { return ReceiptForm::buildListHeading(); }
    int amountPlaces() const override { return 5; }
};

}  // namespace tamsel

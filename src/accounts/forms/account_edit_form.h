#pragma once

#include "accounts/forms/field_card_form.h"

#include <QPointer>
#include <QVariantList>

namespace tamsel {

namespace controls {
class Exit;
class Save;
class SaveAdd;
class TreeBox;
class XpComboBox;
class XpGrid;
class XpTextBox;
}  // namespace controls

// Adds an account or changes one. Parameters: the list's grid, refreshed after each save, and the id of the
// account to change; without an id it adds. After every save it is ready for the next new account.
class AccountEditForm : public FieldCardForm {
    Q_OBJECT
  public:
    AccountEditForm(AppContext& app, QWidget* parent, const QVariantList& args);
    bool init() override;

    bool saveadd() override;
    bool adding() const { return accountId_.isEmpty(); }

    controls::XpTextBox* accountName;
    controls::TreeBox* accountTypeId;
    controls::XpComboBox* accountHuman;
    controls::XpTextBox* accountMoney;
    controls::XpTextBox* accountMemo;
    controls::SaveAdd* saveaddButton;
    controls::Save* saveButton;
    controls::Exit* exit;

  private:
    void readOwners();

    QPointer<controls::XpGrid> listGrid_;
    QString accountId_;
};

}  // namespace tamsel

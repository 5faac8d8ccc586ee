#pragma once

#include "accounts/controls/xp_form.h"

#include <QPointer>
#include <QVariantList>

namespace tamsel {

struct Refusal;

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
class AccountEditForm : public controls::XpForm {
    Q_OBJECT
  public:
    AccountEditForm(AppContext& app, QWidget* parent, const QVariantList& args);
    bool init() override;

    // Saves and prepares the next account; false when it stopped.
    bool saveadd();
    void save();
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
    void showRefusal(const Refusal& refusal);

    QPointer<controls::XpGrid> listGrid_;
    QString accountId_;
};

}  // namespace tamsel

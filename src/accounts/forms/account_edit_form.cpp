/*
 * Collects the fields of one account and saves it as new or changed, depending on whether
 * accountId_ is empty. init fills the fields from the stored account when there is an id. saveadd
 * passes the texts to saveAccount, reports a refusal or failure, and on success updates the list
 * grid and the wizard, then clears the form for the next account. Clearing accountId_ is what
 * turns a form opened for a change into one that adds.
 */
#include "accounts/forms/account_edit_form.h"

#include "accounts/controls/controls.h"
#include "accounts/controls/tree_box.h"
#include "accounts/controls/xp_grid.h"
#include "accounts/forms/account_types.h"
#include "accounts/forms/wizard_form.h"
#include "accounts/rules/account_save.h"

using namespace Qt::StringLiterals;

namespace tamsel {

AccountEditForm::AccountEditForm(AppContext& app, QWidget* parent, const QVariantList& args)
    : FieldCardForm(app, parent, u"帐户"_s) {
    // Both arguments may be missing: the grid is then null and the id empty, which means adding.
    // The grid is held in a QPointer, so a list destroyed while this form is open reads as null in
    // saveadd.
    listGrid_ = qobject_cast<controls::XpGrid*>(args.value(0).value<QObject*>());
    accountId_ = args.value(1).toString().trimmed();

    accountName = new controls::XpTextBox(this);
    accountName->setObjectName(u"AccountName"_s);
    accountTypeId = new controls::TreeBox(this);
    accountTypeId->setObjectName(u"AccountTypeId"_s);
    // The types are fetched at each use, not once here, so the drop-down shows them as they are
    // when it opens.
    accountTypeId->fieldtable = [this] { return accountTypeRows(app_); };
    accountHuman = new controls::XpComboBox(this);
    accountHuman->setObjectName(u"AccountHuman"_s);
    accountHuman->setEditable(true);
    accountMoney = new controls::XpTextBox(this);
    accountMoney->setObjectName(u"AccountMoney"_s);
    accountMoney->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    accountMoney->setText(u"0.00"_s);
    accountMemo = new controls::XpTextBox(this);
    accountMemo->setObjectName(u"AccountMemo"_s);

    const Buttons buttons = layOut({{u"帐户名称："_s, accountName},
                                    {u"所属类别："_s, accountTypeId},
                                    {u"所 有 人："_s, accountHuman},
                                    {u"当前余额："_s, accountMoney},
                                    {u"备注："_s, accountMemo}});
    saveaddButton = buttons.saveAdd;
    saveButton = buttons.save;
    exit = buttons.exit;
}

bool AccountEditForm::init() {
    readOwners();
    if (!accountId_.isEmpty()) {
        const Account* a = app_.account.find(accountId_);
        if (!a) {
            app_.messages->show(MessageIcon::Critical, u"提示"_s, u"数据错误"_s);
            // An id that is no longer in the table keeps the form from opening, so it cannot be
            // taken for a new account.
            return false;
        }
        accountName->setText(a->accountName.trimmed());
        accountMemo->setText(a->accountMemo.trimmed());
        accountHuman->setCurrentText(a->accountHuman.trimmed());
        accountMoney->setText(a->accountMoney.toString(2));
        // The balance moves only by entries; shown, not changed.
        accountMoney->setEnabled(false);
        accountTypeId->setValue(a->accountTypeId);
    }
    accountName->setFocus();
    return true;
}

void AccountEditForm::readOwners() {
    QStringList owners;
    for (const Account& a : app_.account) {
        const QString owner = a.accountHuman.trimmed();
        // Blank owners are skipped and a repeated one is listed once, in the order of first
        // appearance.
        if (!owner.isEmpty() && !owners.contains(owner)) owners << owner;
    }
    // clear() also empties the editable text, so what the user typed is kept aside and put back
    // after the list is filled.
    const QString typed = accountHuman->currentText();
    accountHuman->clear();
    accountHuman->addItems(owners);
    accountHuman->setCurrentText(typed);
}

bool AccountEditForm::saveadd() {
    // Remembers the mode for the wizard below; once accountId_ has been cleared, adding() answers
    // true whichever kind of save this was.
    const bool wasAdding = adding();
    const AccountOutcome out =
        saveAccount(app_, {accountId_, accountTypeId->value(), accountName->text(),
                           accountHuman->currentText(), accountMemo->text(), accountMoney->text()});
    // A refusal or a failure returns before anything is cleared, so the fields and the id stay as
    // they were for another try.
    if (out.refused) {
        showRefusal(*out.refused);
        return false;
    }
    if (out.failed) {
        dataErr(app_, *out.failed);
        return false;
    }
    if (listGrid_) listGrid_->reload();
    if (WizardForm* wizard = openWizard(app_)) {
        if (wasAdding)
            wizard->onaddaccount(out.accountId);
        else
            wizard->onrefreshaccount(out.accountId);
    }
    // Ready for the next account, of the same type; it starts at no balance of its own.
    accountId_.clear();
    accountName->clear();
    accountMemo->clear();
    // init disables the balance for an existing account, so it must be enabled again for a new
    // one.
    accountMoney->setEnabled(true);
    accountMoney->setText(u"0.00"_s);
    // Reads the owners again so that one first used in this save can be offered, and keeps the
    // current owner in the field.
    readOwners();
    accountName->setFocus();
    return true;
}

}  // namespace tamsel

/*
 * Collects one income or expense from the form's fields and passes it to saveMoneyEntry, which
 * decides whether it stands. The constructor only builds the fields; init must load the books
 * before it can fill the choices. After a successful save the open overview and account list are
 * brought up to date, and the form is readied for another entry.
 */
#include "accounts/forms/money_edit_form.h"

#include "accounts/controls/controls.h"
#include "accounts/controls/date_pickers.h"
#include "accounts/controls/xp_grid.h"
#include "accounts/forms/account_form.h"
#include "accounts/forms/choice_box.h"
#include "accounts/forms/wizard_form.h"
#include "accounts/rules/account_books.h"
#include "accounts/rules/money_entry.h"

using namespace Qt::StringLiterals;

namespace tamsel {

MoneyEditForm::MoneyEditForm(AppContext& app, QWidget* parent, const QVariantList&)
    : FieldCardForm(app, parent, u"收支"_s) {
    date = new controls::DatePicker(app.clock, this);
    date->setObjectName(u"date"_s);
    accountId = new ChoiceBox(this);
    accountId->setObjectName(u"AccountId"_s);
    money = new controls::XpTextBox(this);
    money->setObjectName(u"Money"_s);
    money->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    money->setText(u"0.00"_s);
    capitalTypeId = new ChoiceBox(this);
    capitalTypeId->setObjectName(u"CapitalTypeId"_s);
    xpcombobox3 = new controls::XpComboBox(this);
    xpcombobox3->setObjectName(u"Xpcombobox3"_s);
    xpcombobox3->setEditable(true);
    xptextbox2 = new controls::XpTextBox(this);
    xptextbox2->setObjectName(u"Xptextbox2"_s);

    // The suffix makes the button names "Saveadd1", "Save1" and "Exit1".
    const Buttons buttons = layOut({{u"收支日期："_s, date},
                                    {u"收支帐户："_s, accountId},
                                    {u"金额："_s, money},
                                    {u"收支项目："_s, capitalTypeId},
                                    {u"人员："_s, xpcombobox3},
                                    {u"备注："_s, xptextbox2}},
                                   u"1"_s);
    saveadd1 = buttons.saveAdd;
    save1 = buttons.save;
    exit1 = buttons.exit;
}

bool MoneyEditForm::init() {
    // The books are opened first because the choices below are drawn from app_; on failure the
    // error is told and the form does not open.
    if (auto r = openAccountBooks(app_); !r) {
        dataErr(app_, r.error());
        return false;
    }
    accountId->setLines(accountChoices(app_));
    capitalTypeId->setLines(itemChoices(app_));
    for (const Handle& h : app_.handle) xpcombobox3->addItem(h.handleName.trimmed());
    // Adding items to an empty combo box selects the first one, so the choice is cleared and no
    // person is preset.
    xpcombobox3->setCurrentIndex(-1);
    date->setFocus();
    return true;
}

bool MoneyEditForm::saveadd() {
    MoneyEntry entry;
    const QDate day = date->value();
    // An invalid day is passed on as an empty DateTime, so the judgement is left to
    // saveMoneyEntry, like that of the other fields.
    entry.date = day.isValid() ? DateTime::fromDate(day) : DateTime();
    entry.accountId = accountId->value();
    entry.amount = money->text();
    entry.capitalTypeId = capitalTypeId->value();
    entry.human = xpcombobox3->currentText();
    entry.memo = xptextbox2->text();
    const EntryOutcome out = saveMoneyEntry(app_, entry);
    // A refusal concerns what was typed and moves the focus to the field at issue; a failure is
    // reported as a data error. Both return before the fields are reset.
    if (out.refused) {
        showRefusal(*out.refused);
        return false;
    }
    if (out.failed) {
        dataErr(app_, *out.failed);
        return false;
    }
    if (WizardForm* wizard = openWizard(app_)) {
        wizard->onrefreshaccount(entry.accountId);
        wizard->refreshJournal();
    }
    // The account list shows the new balance as the tile does.
    if (AccountForm* list = openAccountList(parentWidget())) list->grid->reload();
    // The next entry keeps the date, account, item and person.
    money->setText(u"0.00"_s);
    xptextbox2->clear();
    money->setFocus();
    return true;
}

}  // namespace tamsel

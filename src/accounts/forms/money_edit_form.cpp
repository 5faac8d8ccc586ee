#include "accounts/forms/money_edit_form.h"

#include "accounts/controls/base_buttons.h"
#include "accounts/controls/cnt_account.h"
#include "accounts/controls/controls.h"
#include "accounts/controls/date_pickers.h"
#include "accounts/forms/choice_box.h"
#include "accounts/forms/wizard_form.h"
#include "accounts/rules/account_books.h"
#include "accounts/rules/money_entry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

MoneyEditForm::MoneyEditForm(AppContext& app, QWidget* parent, const QVariantList&)
    : controls::XpForm(app, parent) {
    setWindowTitle(u"收支"_s);
    setWindowFlags(windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    new controls::FormThems(this);
    setEnterMovesFocus(true);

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

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(18, 16, 18, 14);
    root->setSpacing(14);
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->setVerticalSpacing(10);
    const std::pair<QString, QWidget*> rows[] = {{u"收支日期："_s, date},    {u"收支帐户："_s, accountId},
                                                 {u"金额："_s, money},       {u"收支项目："_s, capitalTypeId},
                                                 {u"人员："_s, xpcombobox3}, {u"备注："_s, xptextbox2}};
    int r = 0;
    for (const auto& [caption, field] : rows) {
        auto* label = new QLabel(caption, this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(field);
        field->setAccessibleName(caption.chopped(1));
        field->setMinimumWidth(260);
        fields->addWidget(label, r, 0);
        fields->addWidget(field, r, 1);
        ++r;
    }
    root->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    saveadd1 = new controls::SaveAdd(this);
    saveadd1->setObjectName(u"Saveadd1"_s);
    save1 = new controls::Save(this);
    save1->setObjectName(u"Save1"_s);
    exit1 = new controls::Exit(this);
    exit1->setObjectName(u"Exit1"_s);
    buttons->addStretch(1);
    buttons->addWidget(saveadd1);
    buttons->addWidget(save1);
    buttons->addWidget(exit1);
    root->addLayout(buttons);
    QWidget* order[] = {date,       accountId, money, capitalTypeId, xpcombobox3,
                        xptextbox2, saveadd1,  save1, exit1};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    connect(saveadd1, &QPushButton::clicked, this, [this] { saveadd(); });
    connect(save1, &QPushButton::clicked, this, &MoneyEditForm::save);
}

bool MoneyEditForm::init() {
    if (auto r = openAccountBooks(app_); !r) {
        dataErr(app_, r.error());
        return false;
    }
    accountId->setLines(accountChoices(app_));
    capitalTypeId->setLines(itemChoices(app_));
    for (const Handle& h : app_.handle) xpcombobox3->addItem(h.handleName.trimmed());
    xpcombobox3->setCurrentIndex(-1);
    date->setFocus();
    return true;
}

void MoneyEditForm::showRefusal(const Refusal& refusal) {
    app_.messages->show(refusal.icon, refusal.title, refusal.message);
    if (auto* field = findChild<QWidget*>(refusal.field)) field->setFocus();
}

bool MoneyEditForm::saveadd() {
    MoneyEntry entry;
    const QDate day = date->value();
    entry.date = day.isValid() ? DateTime::fromDate(day) : DateTime();
    entry.accountId = accountId->value();
    entry.amount = money->text();
    entry.capitalTypeId = capitalTypeId->value();
    entry.human = xpcombobox3->currentText();
    entry.memo = xptextbox2->text();
    const EntryOutcome out = saveMoneyEntry(app_, entry);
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
    // The next entry keeps the date, account, item and person.
    money->setText(u"0.00"_s);
    xptextbox2->clear();
    money->setFocus();
    return true;
}

void MoneyEditForm::save() {
    if (saveadd()) close();
}

}  // namespace tamsel

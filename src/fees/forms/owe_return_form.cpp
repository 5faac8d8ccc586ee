/*
 * Takes a payment against the arrears of one receipt. init() reads the receipt again, shows what
 * is owed and keeps the remainder in step with the amount typed. saveCollection() passes the boxes
 * to the booking function and closes the form on success; printCollection() prints from the same
 * boxes.
 */
#include "fees/forms/owe_return_form.h"

#include "accounts/controls/controls.h"
#include "fees/forms/receipt_print.h"
#include "fees/rules/receipt_templates.h"
#include "framework/text_boxes.h"

#include <QDateEdit>

using namespace Qt::StringLiterals;

namespace tamsel {

OweReturnForm::OweReturnForm(AppContext& app, QWidget* parent, const QVariantList& args)
    : MoneyMoveForm(app, parent, {}, u"欠费收款"_s),
      name_(args.value(0).toString()),
      transId_(args.value(1).toInt()) {}

bool OweReturnForm::init() {
    if (!MoneyMoveForm::init()) return false;
    childName = new controls::XpLabel(name_.trimmed());
    childName->setObjectName(u"childName"_s);
    owing = new Price;
    owing->setEnabled(false);
    payment = new Price;
    payment->setObjectName(u"Price2"_s);
    left = new Price;
    left->setEnabled(false);
    addField(u"幼儿姓名"_s, childName);
    addField(u"当前欠费"_s, owing);
    addField(u"本次收费"_s, payment);
    addField(u"本次余额"_s, left);
    finishCard();

    // The arrears as they stand now, not as the list last showed them.
    if (auto r = app_.trans.refreshRow(transId_); !r) {
        // A failed read ends init() with false, so that no payment is entered against an unknown
        // balance.
        dataErr(app_, r.error());
        return false;
    }
    if (const Trans* t = app_.trans.find(transId_)) owing->setValue(t->transArrears);
    left->setValue(owing->value());
    // With 300.00 owed, typing 120.00 leaves 180.00. The signal follows each change of the text,
    // so the remainder does not wait until the box loses the focus.
    connect(payment, &QLineEdit::textChanged, this,
            [this] { left->setValue(owing->value() - payment->value()); });
    connect(save, &QPushButton::clicked, this, &OweReturnForm::saveCollection);
    connect(printer, &QPushButton::clicked, this, &OweReturnForm::printCollection);
    payment->setFocus();
    resize(460, 400);
    return true;
}

void OweReturnForm::saveCollection() {
    Money after;
    // The prefix is needed: inside the class the plain name finds this member function, which
    // hides the free function of the same name.
    const MoveOutcome out = tamsel::saveCollection(app_,
                                                   {transId_, name_, payment->value(), mode->currentText(),
                                                    handle->currentText(), DateTime::fromDate(date->date())},
                                                   &after);
    if (!reportOutcome(out)) {
        // A refusal sends the user back to the amount; after a failure the form just stays open
        // with everything as typed.
        if (out.refused) payment->setFocus();
        return;
    }
    close();
}

void OweReturnForm::printCollection() {
    showReceiptReport(app_, this, u"charge4"_s,
                      collectionReceiptData(app_, DateTime::fromDate(date->date()), name_,
                                            handle->currentText(), payment->value(), left->value()));
}

}  // namespace tamsel

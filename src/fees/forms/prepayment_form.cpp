/*
 * Books a deposit to a child's prepaid balance, or a refund when the amount is negative. The box
 * and the picker both lead to chooseChild(), which loads the class, the balance and the arrears
 * notice; recompute() then shows the balance after the payment. saveDeposit() books it, puts a
 * question to the user when the booking function raises one, and locks the form. A booked form is
 * not used again: startNew() opens another in its place.
 */
#include "fees/forms/prepayment_form.h"

#include "fees/forms/receipt_print.h"
#include "fees/rules/cash_flow.h"
#include "fees/rules/receipt_templates.h"
#include "framework/buttons.h"
#include "framework/labels.h"
#include "framework/text_boxes.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

PrepaymentForm::PrepaymentForm(AppContext& app, QWidget* parent, const QVariantList&)
    : MoneyMoveForm(app, parent, u"预缴款登记"_s, u"预缴款登记"_s) {}

bool PrepaymentForm::init() {
    if (!MoneyMoveForm::init()) return false;
    childBox = new XpComboBox;
    // A child whose class is not found is left out. chooseChild() makes the same test, because it
    // reads the class record without a further check.
    for (const Child& c : app_.child)
        if (app_.childType.find(c.childTypeId)) childBox->addItem(c.childName.trimmed(), qint64(c.childId));
    // Nobody is chosen at first, and childId() then gives 0.
    childBox->setCurrentIndex(-1);
    selectChild = new Select;
    className = new XpTextBox;
    className->setEnabled(false);
    balance = new Price;
    balance->setEnabled(false);
    payment = new Price;
    payment->setObjectName(u"payment"_s);
    balanceAfter = new Price;
    balanceAfter->setEnabled(false);
    notice = new XpLabel;
    notice->setProperty("warning", true);
    notice->hide();

    addField(u"缴费幼儿"_s, childBox, selectChild);
    addField(u"所在班级"_s, className);
    addField(u"当前余额"_s, balance);
    addField(u"本次缴费"_s, payment);
    addField(u"缴后余额"_s, balanceAfter);
    QHBoxLayout* buttons = finishCard(notice);
    newButton = new XpCommand(u" 新开单"_s, u"add"_s);
    newButton->setAccessibleName(u"新开单"_s);
    buttons->addWidget(newButton);

    connect(childBox, &QComboBox::activated, this, [this](int) { chooseChild(childId()); });
    connect(selectChild, &QPushButton::clicked, this, [this] {
        const int picked = app_.screens->pick(u"selectchild"_s).toInt();
        // A pick that converts to 0 counts as no choice and leaves the form as it is.
        if (picked != 0) chooseChild(picked);
    });
    connect(payment, &QLineEdit::textChanged, this, &PrepaymentForm::recompute);
    connect(save, &QPushButton::clicked, this, &PrepaymentForm::saveDeposit);
    connect(printer, &QPushButton::clicked, this, &PrepaymentForm::printDeposit);
    connect(newButton, &QPushButton::clicked, this, &PrepaymentForm::startNew);
    childBox->setFocus();
    resize(520, 460);
    return true;
}

int PrepaymentForm::childId() const {
    return childBox->currentIndex() < 0 ? 0 : childBox->currentData().toInt();
}

void PrepaymentForm::chooseChild(int id) {
    const Child* c = app_.child.find(id);
    if (!c || !app_.childType.find(c->childTypeId)) return;
    // Setting the index in code does not emit activated, so this does not lead back into
    // chooseChild().
    childBox->setCurrentIndex(childBox->findData(qint64(id)));
    className->setText(app_.childType.find(c->childTypeId)->childTypeName.trimmed());
    balance->setValue(c->prepayment);
    const Money owing = childArrears(app_, id);
    notice->setText(u"注：当前宝宝有"_s + QString::number(owing.wholeRounded()) + u"元欠费还没有处理！"_s);
    // The test uses the exact arrears, the text a rounded amount: 120.30 reads as 120.
    notice->setVisible(owing > Money());
    recompute();
    payment->setFocus();
}

// With a balance of 200.00, a payment of 50.00 gives 250.00 and one of -50.00 gives 150.00. A sum
// too large for Money leaves the box empty.
void PrepaymentForm::recompute() {
    try {
        balanceAfter->setValue(balance->value() + payment->value());
    } catch (const MoneyOverflow&) {
        balanceAfter->clear();
    }
}

void PrepaymentForm::saveDeposit() {
    Money after;
    Deposit d{childId(),           childBox->currentText(), payment->value(),
              mode->currentText(), handle->currentText(),   DateTime::fromDate(date->date())};
    MoveOutcome out = tamsel::saveDeposit(app_, d, &after);
    // A refund beyond the balance is booked only once the office has said yes to its question.
    if (out.refused && out.refused->icon == MessageIcon::Question) {
        if (!app_.messages->ask(out.refused->title, out.refused->message)) {
            payment->setFocus();
            return;
        }
        // The same deposit goes in again with the consent noted. This second outcome can also be a
        // refusal or a failure, so it passes through the checks below like the first.
        d.belowZeroAgreed = true;
        out = tamsel::saveDeposit(app_, d, &after);
    }
    if (!reportOutcome(out)) {
        if (out.refused && out.refused->field == u"ChildId"_s) childBox->setFocus();
        return;
    }
    // The balance as booked, which a save elsewhere since the child was chosen may have moved.
    balanceAfter->setValue(after);
    // Locks the inputs, so that a booked deposit can be neither changed nor saved twice.
    // startNew() takes the disabled save button as the sign that nothing is left unsaved.
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w))
            w->setEnabled(false);
    printer->setEnabled(true);
    newButton->setEnabled(true);
}

void PrepaymentForm::printDeposit() {
    showReceiptReport(
        app_, this, u"charge3"_s,
        depositReceiptData(app_, DateTime::fromDate(date->date()), childBox->currentText(), className->text(),
                           handle->currentText(), payment->value(), balanceAfter->value()));
}

void PrepaymentForm::startNew() {
    if (save->isEnabled() && !app_.messages->ask(u"提示"_s, u"当前单据尚未保存，是否新开单？"_s)) return;
    hide();
    app_.screens->open(u"prepayment"_s);
    close();
    // This runs inside a click signal of the form's own button, so the deletion waits for the
    // event loop.
    deleteLater();
}

}  // namespace tamsel

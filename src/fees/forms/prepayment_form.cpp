#include "fees/forms/prepayment_form.h"

#include "fees/forms/receipt_print.h"
#include "fees/rules/cash_flow.h"
#include "fees/rules/money_moves.h"
#include "fees/rules/receipt_templates.h"
#include "framework/buttons.h"
#include "framework/labels.h"
#include "framework/shapes.h"
#include "framework/text_boxes.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

PrepaymentForm::PrepaymentForm(AppContext& app, QWidget* parent, const QVariantList&)
    : OperationForm(app, parent, u"预缴款登记"_s, u"预缴款登记"_s) {
    setWindowTitle(u"预缴款登记"_s);
    setEnterMovesFocus(true);
}

bool PrepaymentForm::init() {
    if (!OperationForm::init()) return false;
    auto* card = new XpShape;
    auto* g = new QGridLayout(card);
    childBox = new XpComboBox;
    for (const Child& c : app_.child)
        if (app_.childType.find(c.childTypeId)) childBox->addItem(c.childName.trimmed(), qint64(c.childId));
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
    mode = new XpComboBox;
    for (const PayMode& p : app_.payMode) mode->addItem(p.payModeName.trimmed());
    mode->setCurrentText(u"现金"_s);
    handle = new XpComboBox;
    handle->addItem(QString());
    for (const Handle& h : app_.handle) handle->addItem(h.handleName.trimmed());
    date = new QDateEdit(app_.clock->today().date());
    date->setCalendarPopup(true);
    date->setDisplayFormat(u"yyyy/MM/dd"_s);
    notice = new XpLabel;
    notice->setProperty("warning", true);
    notice->hide();

    int row = 0;
    auto put = [&](const QString& caption, QWidget* w, QWidget* beside = nullptr) {
        auto* label = new XpLabel(caption);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(w);
        w->setAccessibleName(QString(caption).remove(u' '));
        g->addWidget(label, row, 0);
        if (beside) {
            auto* h = new QHBoxLayout;
            h->addWidget(w, 1);
            h->addWidget(beside);
            g->addLayout(h, row, 1);
        } else {
            g->addWidget(w, row, 1);
        }
        ++row;
    };
    put(u"缴费幼儿"_s, childBox, selectChild);
    put(u"所在班级"_s, className);
    put(u"当前余额"_s, balance);
    put(u"本次缴费"_s, payment);
    put(u"缴后余额"_s, balanceAfter);
    put(u"收款方式"_s, mode);
    put(u"经 手 人"_s, handle);
    put(u"收费日期"_s, date);
    g->addWidget(notice, row, 0, 1, 2);
    g->setColumnStretch(1, 1);
    body()->addWidget(card);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    save = new Save;
    save->setCaption(u"保存(&S)"_s);
    save->setPrimary(true);
    printer = new Printer;
    newButton = new XpCommand(u" 新开单"_s, u"add"_s);
    newButton->setAccessibleName(u"新开单"_s);
    buttons->addWidget(save);
    buttons->addWidget(printer);
    buttons->addWidget(newButton);
    body()->addLayout(buttons);

    connect(childBox, &QComboBox::activated, this, [this](int) { chooseChild(childId()); });
    connect(selectChild, &QPushButton::clicked, this, [this] {
        const int picked = app_.screens->pick(u"selectchild"_s).toInt();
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
    childBox->setCurrentIndex(childBox->findData(qint64(id)));
    className->setText(app_.childType.find(c->childTypeId)->childTypeName.trimmed());
    balance->setValue(c->prepayment);
    const Money owing = childArrears(app_, id);
    notice->setText(u"注：当前宝宝有"_s + QString::number(owing.wholeRounded()) + u"元欠费还没有处理！"_s);
    notice->setVisible(owing > Money());
    recompute();
    payment->setFocus();
}

void PrepaymentForm::recompute() {
    try {
        balanceAfter->setValue(balance->value() + payment->value());
    } catch (const MoneyOverflow&) {
        balanceAfter->clear();
    }
}

void PrepaymentForm::saveDeposit() {
    Money after;
    const MoveOutcome out =
        tamsel::saveDeposit(app_,
                            {childId(), childBox->currentText(), payment->value(), mode->currentText(),
                             handle->currentText(), DateTime::fromDate(date->date())},
                            &after);
    if (out.refused) {
        app_.messages->show(out.refused->icon, out.refused->title, out.refused->message);
        if (out.refused->field == u"ChildId"_s) childBox->setFocus();
        return;
    }
    if (out.failed) {
        dataErr(app_, *out.failed);
        app_.messages->error(u"错误"_s, u"保存失败！"_s);
        return;
    }
    // The balance as booked, which a save elsewhere since the child was chosen may have moved.
    balanceAfter->setValue(after);
    app_.messages->information(u"提示"_s, u"数据保存成功！"_s);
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
    deleteLater();
}

}  // namespace tamsel

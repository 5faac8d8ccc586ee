#include "fees/forms/owe_return_form.h"

#include "accounts/controls/controls.h"
#include "fees/forms/receipt_print.h"
#include "fees/rules/money_moves.h"
#include "fees/rules/receipt_templates.h"
#include "framework/buttons.h"
#include "framework/labels.h"
#include "framework/shapes.h"
#include "framework/text_boxes.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

OweReturnForm::OweReturnForm(AppContext& app, QWidget* parent, const QVariantList& args)
    : OperationForm(app, parent, {}, u"欠费收款"_s),
      name_(args.value(0).toString()),
      transId_(args.value(1).toInt()) {
    setWindowTitle(u"欠费收款"_s);
    setEnterMovesFocus(true);
}

bool OweReturnForm::init() {
    if (!OperationForm::init()) return false;
    auto* card = new XpShape;
    auto* g = new QGridLayout(card);
    childName = new controls::XpLabel(name_.trimmed());
    childName->setObjectName(u"childName"_s);
    owing = new Price;
    owing->setEnabled(false);
    payment = new Price;
    payment->setObjectName(u"Price2"_s);
    left = new Price;
    left->setEnabled(false);
    mode = new XpComboBox;
    for (const PayMode& p : app_.payMode) mode->addItem(p.payModeName.trimmed());
    mode->setCurrentText(u"现金"_s);
    handle = new XpComboBox;
    handle->addItem(QString());
    for (const Handle& h : app_.handle) handle->addItem(h.handleName.trimmed());
    date = new QDateEdit(app_.clock->today().date());
    date->setCalendarPopup(true);
    date->setDisplayFormat(u"yyyy/MM/dd"_s);
    int row = 0;
    for (auto [caption, w] : std::initializer_list<std::pair<QString, QWidget*>>{{u"幼儿姓名"_s, childName},
                                                                                 {u"当前欠费"_s, owing},
                                                                                 {u"本次收费"_s, payment},
                                                                                 {u"本次余额"_s, left},
                                                                                 {u"收款方式"_s, mode},
                                                                                 {u"经 手 人"_s, handle},
                                                                                 {u"收费日期"_s, date}}) {
        auto* label = new XpLabel(caption);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(w);
        w->setAccessibleName(QString(caption).remove(u' '));
        g->addWidget(label, row, 0);
        g->addWidget(w, row++, 1);
    }
    g->setColumnStretch(1, 1);
    body()->addWidget(card);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    save = new Save;
    save->setPrimary(true);
    printer = new Printer;
    buttons->addWidget(save);
    buttons->addWidget(printer);
    body()->addLayout(buttons);

    // The arrears as they stand now, not as the list last showed them.
    if (auto r = app_.trans.refreshRow(transId_); !r) {
        dataErr(app_, r.error());
        return false;
    }
    if (const Trans* t = app_.trans.find(transId_)) owing->setValue(t->transArrears);
    left->setValue(owing->value());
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
    const MoveOutcome out = tamsel::saveCollection(app_,
                                                   {transId_, name_, payment->value(), mode->currentText(),
                                                    handle->currentText(), DateTime::fromDate(date->date())},
                                                   &after);
    if (out.refused) {
        app_.messages->show(out.refused->icon, out.refused->title, out.refused->message);
        payment->setFocus();
        return;
    }
    if (out.failed) {
        dataErr(app_, *out.failed);
        app_.messages->error(u"错误"_s, u"保存失败！"_s);
        return;
    }
    app_.messages->information(u"提示"_s, u"数据保存成功！"_s);
    close();
}

void OweReturnForm::printCollection() {
    showReceiptReport(app_, this, u"charge4"_s,
                      collectionReceiptData(app_, DateTime::fromDate(date->date()), name_,
                                            handle->currentText(), payment->value(), left->value()));
}

}  // namespace tamsel

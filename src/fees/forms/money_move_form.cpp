/*
 * Lays out what forms that book a single payment have in common. A subclass runs init(), adds its
 * own rows with addField() and ends with finishCard(), which places the boxes that init() only
 * creates; until then they belong to no layout. After a save the subclass hands the outcome to
 * reportOutcome() and treats the payment as booked only when that gives true.
 */
#include "fees/forms/money_move_form.h"

#include "framework/buttons.h"
#include "framework/date_box.h"
#include "framework/labels.h"
#include "framework/shapes.h"
#include "framework/text_boxes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

MoneyMoveForm::MoneyMoveForm(AppContext& app, QWidget* parent, QString module, const QString& title)
    : OperationForm(app, parent, std::move(module), title) {
    setWindowTitle(title);
    setEnterMovesFocus(true);
}

bool MoneyMoveForm::init() {
    if (!OperationForm::init()) return false;
    auto* card = new XpShape;
    grid_ = new QGridLayout(card);
    grid_->setColumnStretch(1, 1);
    body()->addWidget(card);
    mode = new XpComboBox;
    for (const PayMode& p : app_.payMode) mode->addItem(p.payModeName.trimmed());
    mode->setCurrentText(u"现金"_s);
    handle = new XpComboBox;
    // The first entry is blank, so no handler is named until the user picks one.
    handle->addItem(QString());
    for (const Handle& h : app_.handle) handle->addItem(h.handleName.trimmed());
    date = new DateBox(app_.clock->today().date());
    save = new Save;
    save->setPrimary(true);
    printer = new Printer;
    return true;
}

// Fills row row_ and moves on, so the order of the calls is the order on the card. The accessible
// name drops the blanks that pad a caption: “经 手 人” becomes “经手人”.
void MoneyMoveForm::addField(const QString& caption, QWidget* field, QWidget* beside) {
    auto* label = new XpLabel(caption);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(field);
    // A box is known by its caption; a label that shows a value keeps that value as its name.
    if (!qobject_cast<QLabel*>(field)) field->setAccessibleName(QString(caption).remove(u' '));
    grid_->addWidget(label, row_, 0);
    if (beside) {
        auto* h = new QHBoxLayout;
        h->addWidget(field, 1);
        h->addWidget(beside);
        grid_->addLayout(h, row_, 1);
    } else {
        grid_->addWidget(field, row_, 1);
    }
    ++row_;
}

QHBoxLayout* MoneyMoveForm::finishCard(QWidget* note) {
    addField(u"收款方式"_s, mode);
    addField(u"经 手 人"_s, handle);
    addField(u"收费日期"_s, date);
    // After four fields of a subclass, the three rows above take 4 to 6 and a note takes row 7
    // across both columns.
    if (note) grid_->addWidget(note, row_++, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(printer);
    body()->addLayout(buttons);
    return buttons;
}

// Success is reported only when the outcome holds neither a refusal nor a failure; a refusal
// brings its own icon, title and text.
bool MoneyMoveForm::reportOutcome(const MoveOutcome& out) {
    if (out.refused) {
        app_.messages->show(out.refused->icon, out.refused->title, out.refused->message);
        return false;
    }
    if (out.failed) {
        dataErr(app_, *out.failed);
        app_.messages->error(u"错误"_s, u"保存失败！"_s);
        return false;
    }
    app_.messages->information(u"提示"_s, u"数据保存成功！"_s);
    return true;
}

}  // namespace tamsel

/*
 * Supplies the shared frame of a record form: a derived constructor passes its fields to layOut,
 * which places them, adds the three buttons and wires the saving ones. Both of these end in the
 * derived saveadd, whose result tells save whether to close. Refusals find their field by object
 * name, so derived forms must name their fields as the rules do.
 */
#include "accounts/forms/field_card_form.h"

#include "accounts/controls/base_buttons.h"
#include "accounts/controls/cnt_account.h"
#include "core/refusal.h"
#include "framework/xp_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <vector>

using namespace Qt::StringLiterals;

namespace tamsel {

FieldCardForm::FieldCardForm(AppContext& app, QWidget* parent, const QString& title)
    : controls::XpForm(app, parent) {
    setWindowTitle(title);
    setTitleButtons(*this, TitleButtons::CloseOnly);
    new controls::FormThems(this);
    setEnterMovesFocus(true);
}

FieldCardForm::Buttons FieldCardForm::layOut(std::initializer_list<std::pair<QString, QWidget*>> rows,
                                             const QString& nameSuffix) {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(18, 16, 18, 14);
    root->setSpacing(14);
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->setVerticalSpacing(10);
    std::vector<QWidget*> order;
    int r = 0;
    for (const auto& [caption, field] : rows) {
        auto* label = new QLabel(caption, this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(field);
        // The accessible name drops the caption's last character, so "金额：" is announced as "金额"; a
        // caption therefore needs at least one character.
        field->setAccessibleName(caption.chopped(1));
        field->setMinimumWidth(260);
        fields->addWidget(label, r, 0);
        fields->addWidget(field, r, 1);
        order.push_back(field);
        ++r;
    }
    root->addLayout(fields);

    const Buttons made{new controls::SaveAdd(this), new controls::Save(this), new controls::Exit(this)};
    made.saveAdd->setObjectName(u"Saveadd"_s + nameSuffix);
    made.save->setObjectName(u"Save"_s + nameSuffix);
    made.exit->setObjectName(u"Exit"_s + nameSuffix);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QWidget* b : {static_cast<QWidget*>(made.saveAdd), static_cast<QWidget*>(made.save),
                       static_cast<QWidget*>(made.exit)}) {
        buttons->addWidget(b);
        order.push_back(b);
    }
    root->addLayout(buttons);
    // Qt links the tab order in pairs, so the chain runs through the fields first and then through
    // the buttons, in the order they were collected.
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    connect(made.saveAdd, &QPushButton::clicked, this, [this] { saveadd(); });
    connect(made.save, &QPushButton::clicked, this, &FieldCardForm::save);
    return made;
}

void FieldCardForm::save() {
    // A refused or failed save leaves the form open with what was typed.
    if (saveadd()) close();
}

void FieldCardForm::showRefusal(const Refusal& refusal) {
    app_.messages->show(refusal.icon, refusal.title, refusal.message);
    if (auto* field = findChild<QWidget*>(refusal.field)) field->setFocus();
}

}  // namespace tamsel

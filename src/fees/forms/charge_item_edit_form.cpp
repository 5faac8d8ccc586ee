/*
 * Edits one fee item in a dialog, either a new one or one already stored. The constructor reads
 * the mode and id from the arguments and builds the controls, init fills them, and save hands the
 * input to saveChargeItem and closes the dialog only on success. editedId_ carries the mode
 * throughout: zero means adding.
 */
#include "fees/forms/charge_item_edit_form.h"

#include "fees/rules/fee_schedule.h"
#include "framework/buttons.h"
#include "framework/labels.h"
#include "framework/shapes.h"
#include "framework/text_boxes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

ChargeItemEditForm::ChargeItemEditForm(AppContext& app, QWidget* parent, const QVariantList& args)
    : OperationForm(app, parent, QString(), u"收费项目登记"_s) {
    bool numeric = false;
    // The arguments are a mode and an id whose meaning depends on it: {2, 17} edits item 17, {1,
    // 5} adds an item with level 5 preset. Missing arguments read as 0, so an empty list adds an
    // item with preset level 0.
    const int mode = args.value(0).toInt(&numeric);
    const bool editing = numeric && mode == 2;
    const int id = args.value(1).toInt();
    if (editing)
        editedId_ = id;
    else
        presetLevel_ = id;
    setWindowTitle(editing ? u"收费项目编辑"_s : u"收费项目登记"_s);
    titleBand()->setTitle(windowTitle());
    setTitleButtons(*this, TitleButtons::CloseOnly);
    setEnterMovesFocus(true);
    setFocusFollowsLayout(true);

    auto* card = new XpShape(this);
    auto* fields = new QGridLayout(card);
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(8);
    int row = 0;
    // Each field takes two grid columns, caption then control: column 1 here means grid columns 2
    // and 3. The row is captured by reference, so ++row between calls moves the next fields down.
    const auto place = [&](const QString& caption, QWidget* control, int column) {
        auto* label = new XpLabel(caption, card);
        label->setBuddy(control);
        control->setAccessibleName(caption);
        fields->addWidget(label, row, column * 2, Qt::AlignRight);
        fields->addWidget(control, row, column * 2 + 1);
    };
    level = new XpComboBox(card);
    level->setObjectName(u"chargeLevelId"_s);
    for (const ChargeLevel& l : app_.chargeLevel)
        level->addItem(l.chargeLevelName.trimmed(), qint64(l.chargeLevelId));
    level->setCurrentIndex(-1);
    place(u"收费标准"_s, level, 0);
    invalid = new XpComboBox(card);
    invalid->setObjectName(u"chargeInvalid"_s);
    invalid->addItems({u"是"_s, u"否"_s});
    place(u"项目停用"_s, invalid, 1);
    ++row;
    name = new XpTextBox(card);
    name->setObjectName(u"chargeName"_s);
    place(u"收费项目"_s, name, 0);
    unit = new XpTextBox(card);
    unit->setObjectName(u"chargeUnit"_s);
    place(u"单位"_s, unit, 1);
    ++row;
    price = new Price(card);
    price->setObjectName(u"chargeMoney"_s);
    place(u"金额"_s, price, 0);
    ++row;
    memo = new XpTextBox(card);
    memo->setObjectName(u"chargeMemo"_s);
    place(u"备注"_s, memo, 0);
    // Placing the memo again replaces its single cell with a span over grid columns 1 to 3, the
    // full width beside its caption.
    fields->addWidget(memo, row, 1, 1, 3);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    body()->addWidget(card);
    body()->addStretch(1);

    auto* buttons = new QHBoxLayout;
    std::tie(over, cancel) = addDoneDiscard(buttons, this);
    body()->addLayout(buttons);
    connect(over, &QPushButton::clicked, this, &ChargeItemEditForm::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 280);
}

bool ChargeItemEditForm::init() {
    if (!OperationForm::init()) return false;
    if (adding()) {
        // findData gives -1 for a level that is not in the list, which leaves the box without a
        // selection.
        level->setCurrentIndex(level->findData(qint64(presetLevel_)));
        invalid->setCurrentText(u"否"_s);
        price->setValue(Money());
    } else {
        // The row is read afresh before it is looked up, so the fields start from what is stored
        // now and not from an older copy in memory.
        if (auto read = app_.chargeItem.refreshRow(editedId_); !read) {
            dataErr(app_, read.error());
            return false;
        }
        const ChargeItem* item = app_.chargeItem.find(editedId_);
        // The refresh itself succeeded, so a missing item is reported as deleted and not as a data
        // error.
        if (!item) {
            app_.messages->error(u"错误"_s, u"数据可能已被删除！"_s);
            return false;
        }
        level->setCurrentIndex(level->findData(qint64(item->chargeLevelId)));
        name->setText(item->chargeName);
        unit->setText(item->chargeUnit);
        price->setValue(item->chargeMoney);
        memo->setText(item->chargeMemo);
        // The flag is kept exactly as stored, while the lookup below uses it trimmed: "是 " still
        // selects "是". Any text other than the two offered gives -1, and save then falls back on
        // this copy.
        storedInvalid_ = item->chargeInvalid;
        invalid->setCurrentIndex(invalid->findText(item->chargeInvalid.trimmed()));
    }
    return true;
}

void ChargeItemEditForm::save() {
    ChargeItemInput entry;
    // No selection is passed on as level 0.
    entry.levelId = level->currentIndex() >= 0 ? level->currentData().toInt() : 0;
    entry.name = name->text().trimmed();
    entry.unit = unit->text().trimmed();
    entry.price = price->value();
    entry.memo = memo->text().trimmed();
    // A flag the list does not offer stays as stored unless one is picked.
    entry.invalid = invalid->currentIndex() >= 0 ? invalid->currentText() : storedInvalid_;
    // editedId_ is 0 for a new item, so the one call serves both adding and editing.
    const MoveOutcome out = saveChargeItem(app_, editedId_, entry);
    // A refusal or a failure leaves the dialog open with the input intact. Only the name and the
    // level have a focus jump; a refusal naming another field just shows its message.
    if (out.refused) {
        app_.messages->show(out.refused->icon, out.refused->title, out.refused->message);
        if (out.refused->field == u"chargeName"_s) name->setFocus();
        if (out.refused->field == u"chargeLevelId"_s) level->setFocus();
        return;
    }
    if (out.failed) {
        app_.messages->error(u"错误"_s, u"数据保存失败！"_s);
        return;
    }
    app_.messages->information(u"提示"_s, u"数据保存成功！"_s);
    // Reached only after a successful save, so an accepted dialog tells the caller that the item
    // was stored.
    accept();
}

}  // namespace tamsel

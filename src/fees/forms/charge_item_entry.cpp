/*
 * Lets the user pick a fee item, set its price, quantity, amount and memo, and add it to a list
 * owned by the form around it. The path is pickChargeItem, computeAmount, addLine; pickedItem_
 * carries the choice between them, with 0 for none. Changes to the list are announced through
 * linesChanged, and showing them is left to the owner. The owner supplies levelToOffer to choose
 * the fee level or stop the pick, and setGrid so that removeLine knows the current row.
 */
#include "fees/forms/charge_item_entry.h"

#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/text_boxes.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tamsel {

QLabel* fieldCaption(const QString& text, QWidget* buddy, Qt::Alignment alignment) {
    auto* l = new XpLabel(text);
    l->setAlignment(alignment | Qt::AlignVCenter);
    l->setBuddy(buddy);
    buddy->setAccessibleName(QString(text).remove(u' ').remove(u'\u3000'));
    return l;
}

// Every column is read-only, so lines change through the entry controls and not in the cells.
// Quantity and amount are totalled; the unit price is not.
XpGrid* lineGrid(AppContext& app, QWidget* parent, const std::vector<ReceiptLine>& lines,
                 const QString& accessibleName, int memoWidth) {
    auto* grid = new XpGrid(app, parent);
    grid->setObjectName(u"Xpgrid1"_s);
    grid->setAccessibleName(accessibleName);
    grid->autototal = true;
    grid->autosort = false;
    grid->setContextMenuPolicy(Qt::NoContextMenu);
    using C = Column<ReceiptLine>;
    grid->setColumns<ReceiptLine>({
        {u"收费项目"_s, 220, &ReceiptLine::name, C::ReadOnly},
        {u"单位"_s, 70, &ReceiptLine::unit, C::ReadOnly},
        {u"数量"_s, 80, &ReceiptLine::count, C::Quantity | C::Total | C::ReadOnly},
        {u"单价"_s, 110, &ReceiptLine::price, C::ReadOnly},
        {u"金额"_s, 120, &ReceiptLine::total, C::Total | C::ReadOnly},
        {u"备注"_s, memoWidth, &ReceiptLine::memo, C::ReadOnly},
    });
    grid->setRows(lines);
    return grid;
}

// The list is taken by reference and edited in place, so it must outlive the entry.
ChargeItemEntry::ChargeItemEntry(AppContext& app, std::vector<ReceiptLine>& lines, const Captions& captions,
                                 QWidget* parent)
    : XpShape(parent), app_(app), lines_(lines) {
    auto* g = new QGridLayout(this);
    selectChargeItem = new XpCommand(captions.pick, u"search"_s);
    selectChargeItem->setObjectName(u"SelectChargeItem"_s);
    selectChargeItem->setAccessibleName(u"选择收费项目"_s);
    selectChargeItem->setToolTip(u"快速选择收费项目\n快捷键：F12"_s);
    chargeName = new XpTextBox;
    chargeName->setObjectName(u"chargeName"_s);
    chargeName->setReadOnly(true);
    // Shown, and clicked to pick; the keyboard picks with F12.
    chargeName->setFocusPolicy(Qt::NoFocus);
    // A read-only box gives no click signal of its own, so eventFilter watches for the mouse.
    chargeName->installEventFilter(this);
    chargeUnit = new XpTextBox;
    chargeUnit->setObjectName(u"chargeUnit"_s);
    chargeUnit->setReadOnly(true);
    chargeUnit->setFocusPolicy(Qt::NoFocus);
    chargePrice = new Price;
    chargePrice->setObjectName(u"chargePrice"_s);
    chargeCount = new Amount(nullptr, 70);
    chargeCount->setObjectName(u"chargeCount"_s);
    count = new Price;
    count->setObjectName(u"Count"_s);
    listMemo = new XpTextBox;
    listMemo->setObjectName(u"ListMemo"_s);
    listMemo->setMaxLength(100);
    add = new Add;
    add->setCaption(captions.add);
    add->setObjectName(u"Add"_s);
    add->setToolTip(u"快捷键：+号键(配合编号，可以利用小键盘快速输入)"_s);
    deleteLine = new DeleteButton;
    deleteLine->setCaption(captions.remove);
    deleteLine->setObjectName(u"Delete"_s);

    g->addWidget(selectChargeItem, 0, 0, 1, 2);
    g->addWidget(fieldCaption(u"收费项目"_s, chargeName), 0, 2);
    g->addWidget(chargeName, 0, 3);
    g->addWidget(fieldCaption(u"单\u3000\u3000位"_s, chargeUnit), 0, 4);
    g->addWidget(chargeUnit, 0, 5);
    g->addWidget(fieldCaption(u"备    注"_s, listMemo), 0, 6);
    g->addWidget(listMemo, 0, 7);
    g->addWidget(fieldCaption(u"单\u3000\u3000价"_s, chargePrice), 1, 0);
    g->addWidget(chargePrice, 1, 1);
    g->addWidget(fieldCaption(u"数\u3000\u3000量"_s, chargeCount), 1, 2);
    g->addWidget(chargeCount, 1, 3);
    g->addWidget(fieldCaption(u"金\u3000\u3000额"_s, count), 1, 4);
    g->addWidget(count, 1, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(add);
    buttons->addWidget(deleteLine);
    g->addLayout(buttons, 1, 6, 1, 2);
    for (int c : {1, 3, 5, 7}) g->setColumnStretch(c, 1);
    // The order of entering a line, not of the two rows: price, quantity and amount before the memo.
    setTabOrder(selectChargeItem, chargePrice);
    setTabOrder(chargePrice, chargeCount);
    setTabOrder(chargeCount, count);
    setTabOrder(count, listMemo);
    setTabOrder(listMemo, add);
    setTabOrder(add, deleteLine);

    connect(selectChargeItem, &QPushButton::clicked, this, &ChargeItemEntry::pickChargeItem);
    // Only typing triggers these. Code that sets the price or quantity has to call computeAmount
    // itself, as pickChargeItem does.
    connect(chargePrice, &QLineEdit::textEdited, this, &ChargeItemEntry::computeAmount);
    connect(chargeCount, &QLineEdit::textEdited, this, &ChargeItemEntry::computeAmount);
    connect(add, &QPushButton::clicked, this, &ChargeItemEntry::addLine);
    connect(deleteLine, &QPushButton::clicked, this, &ChargeItemEntry::removeLine);
    clear();
}

// Forgetting the picked item matters as much as emptying the boxes: with pickedItem_ at 0, addLine
// asks for an item first.
void ChargeItemEntry::clear() {
    chargeName->clear();
    chargeUnit->clear();
    chargePrice->setValue(Money());
    count->setValue(Money());
    chargeCount->setValue(1);
    listMemo->clear();
    pickedItem_ = 0;
}

// Overwrites the amount, including one typed by hand, whenever price or quantity is edited. A
// product that overflows Money is shown as zero.
void ChargeItemEntry::computeAmount() {
    try {
        count->setValue(chargePrice->value().times(chargeCount->value()));
    } catch (const MoneyOverflow&) {
        count->setValue(Money());
    }
}

void ChargeItemEntry::pickChargeItem() {
    if (!selectChargeItem->isEnabled()) return;
    // An owner that sets no levelToOffer gets level 0. A nullopt means the owner has refused the
    // pick, so nothing more is shown here.
    const std::optional<int> level = levelToOffer ? levelToOffer() : std::optional<int>(0);
    if (!level) return;
    const int picked = app_.screens->pick(u"selectchargeitem"_s, {*level}).toInt();
    // A result that is no number also converts to 0; the entry then keeps whatever it held.
    if (picked == 0) return;
    // The item's latest price and unit.
    if (auto r = app_.chargeItem.refreshRow(picked); !r) {
        dataErr(app_, r.error());
        return;
    }
    // Looked up after the refresh, so the price and unit below are the ones just read. If the item
    // is gone, the earlier pick stays.
    const ChargeItem* item = app_.chargeItem.find(picked);
    if (!item) return;
    chargeName->setText(item->chargeName.trimmed());
    chargeUnit->setText(item->chargeUnit.trimmed());
    chargePrice->setValue(item->chargeMoney);
    // Set only once every step has succeeded, so the id always belongs to the name and price on
    // show.
    pickedItem_ = picked;
    // Needed because setting the price by program does not fire textEdited. With a price of 20.00
    // and the default quantity 1 the amount becomes 20.00.
    computeAmount();
    chargeCount->setFocus();
    chargeCount->selectAll();
}

void ChargeItemEntry::addLine() {
    if (!add->isEnabled()) return;
    // Only the id is held between picking and adding, so the item is looked up again here.
    const ChargeItem* item = pickedItem_ ? app_.chargeItem.find(pickedItem_) : nullptr;
    if (!item) {
        app_.messages->information(u"提示"_s, u"请选择收费项目！"_s);
        selectChargeItem->setFocus();
        return;
    }
    if (chargeCount->value() == 0) {
        app_.messages->information(u"提示"_s, u"请输入数量！"_s);
        chargeCount->setFocus();
        return;
    }
    // Lines are compared by item id alone, so the same item at another price still counts as a
    // duplicate.
    const bool already = std::any_of(lines_.begin(), lines_.end(),
                                     [&](const ReceiptLine& l) { return l.chargeId == pickedItem_; });
    if (already) {
        app_.messages->information(u"提醒"_s, u"列表中已经存在此收费项目，请不要重复添加！"_s);
    } else {
        // Name and unit come from the item, but price, quantity and amount come from the boxes,
        // where the user may have changed them. An amount that cannot be read is stored as zero.
        lines_.push_back({pickedItem_, item->chargeName, item->chargeUnit,
                          Money::fromInt(chargeCount->value()), chargePrice->value(),
                          Money::parse(count->text()).value_or(Money()), listMemo->text()});
    }
    // Runs after a refused duplicate too, so that input is discarded and the next pick starts from
    // an empty entry. It must follow the push_back, which still needs pickedItem_ and the boxes.
    clear();
    emit linesChanged();
    selectChargeItem->setFocus();
}

// The slot is used directly as an index into lines_, hence the range check; without a current row,
// or with an empty list, nothing is asked or removed.
void ChargeItemEntry::removeLine() {
    if (!deleteLine->isEnabled() || !grid_) return;
    const int slot = grid_->currentSlot();
    if (slot < 0 || slot >= int(lines_.size())) return;
    if (!app_.messages->show(MessageIcon::Question, u"提示"_s, u"确定要删除此行吗？"_s,
                             MessageButtons::YesNo))
        return;
    lines_.erase(lines_.begin() + slot);
    emit linesChanged();
}

void ChargeItemEntry::plusKey() {
    if (add->isEnabled()) addLine();
}

void ChargeItemEntry::f12Key() {
    if (selectChargeItem->isEnabled()) pickChargeItem();
}

// The release is consumed, so the text box does not handle it as well. A disabled name box opens
// no picker.
bool ChargeItemEntry::eventFilter(QObject* watched, QEvent* event) {
    // A click on the item's name opens the picker too.
    if (watched == chargeName && event->type() == QEvent::MouseButtonRelease && chargeName->isEnabled()) {
        pickChargeItem();
        return true;
    }
    return XpShape::eventFilter(watched, event);
}

}  // namespace tamsel

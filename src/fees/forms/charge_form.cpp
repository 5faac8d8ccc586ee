/*
 * Charges from a list that already holds every item of the chosen fee level. fillLevel rebuilds
 * lines_ with zero quantities, a click or Enter brings one row into the entry through loadRow, and
 * saveLine writes the entry back to that same row. entrySlot_ ties the two together: it is the
 * index of the loaded row, or -1 when the entry is empty, and it has to be reset whenever the list
 * is replaced.
 */
#include "fees/forms/charge_form.h"

#include "fees/forms/charge_item_entry.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/shapes.h"
#include "framework/text_boxes.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

ChargeForm::ChargeForm(AppContext& app, QWidget* parent, const QVariantList& args)
    : ChargeForm(app, parent, args, u"charge"_s, u"收费登记"_s, Payer::Chosen) {}

ChargeForm::ChargeForm(AppContext& app, QWidget* parent, const QVariantList& args, QString screenName,
                       const QString& title, Payer payer)
    : ReceiptForm(app, parent, args, std::move(screenName), title, u"收费单据修改"_s, payer) {}

bool ChargeForm::init() {
    if (!ReceiptForm::init()) return false;
    // Connected after the base init, because the grid must exist by then. The clicked row is
    // translated to a slot, the index into lines_ that loadRow expects.
    connect(grid, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) loadRow(grid->slotAt(index.row()));
    });
    std::vector<QWidget*> order = tabOrder();
    // Nulls are dropped before the pairs are linked, so a control a form does not have leaves no
    // gap: A, null, B links A directly to B.
    std::erase(order, nullptr);
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    return true;
}

std::vector<QWidget*> ChargeForm::tabOrder() const {
    return {pinYin,    childBox,    grid,        chargeCount,   chargePrice,  count,     listMemo,
            add,       selectChild, chargeLevel, arrearsSwitch, transArrears, save1,     printer,
            newButton, transCode,   transDate,   transMode,     transHandle,  transMemo, pinYin};
}

QLabel* ChargeForm::buildListHeading() {
    instruction = new XpLabel(
        u"点击下方列表中需要使用的收费项目，在右侧录入数量和单价再保存即可。（本次不收费的项目无需要更改保持不动）"_s);
    instruction->setObjectName(u"instruction"_s);
    instruction->setWordWrap(true);
    return instruction;
}

namespace {

// The entry's captions stand in a column, lined up on their first character: the spaced-out memo is narrower.
constexpr Qt::Alignment kColumn = Qt::AlignLeft;

}  // namespace

QWidget* ChargeForm::buildLineEntry() {
    auto* card = new XpShape;
    auto* g = new QGridLayout(card);
    chargeName = new XpTextBox;
    chargeName->setObjectName(u"chargeName"_s);
    chargeName->setReadOnly(true);
    chargeName->setFocusPolicy(Qt::NoFocus);
    chargeCount = new Amount(nullptr, 70);
    chargeCount->setObjectName(u"chargeCount"_s);
    chargePrice = new Price;
    chargePrice->setObjectName(u"chargePrice"_s);
    // The width comes from a virtual, so a derived form can allow larger or smaller line amounts.
    count = new Price(nullptr, amountPlaces());
    count->setObjectName(u"Count"_s);
    listMemo = new XpTextBox;
    listMemo->setObjectName(u"ListMemo"_s);
    listMemo->setMaxLength(100);
    add = new Add;
    add->setCaption(u"保存修改(&A)"_s);
    add->setObjectName(u"Add"_s);
    add->setToolTip(u"快捷键：+号键(配合编号，可以利用小键盘快速输入)"_s);

    g->addWidget(fieldCaption(u"收费项目"_s, chargeName, kColumn), 0, 0);
    g->addWidget(chargeName, 0, 1);
    g->addWidget(fieldCaption(u"数\u3000\u3000量"_s, chargeCount, kColumn), 1, 0);
    g->addWidget(chargeCount, 1, 1);
    g->addWidget(fieldCaption(u"单\u3000\u3000价"_s, chargePrice, kColumn), 2, 0);
    g->addWidget(chargePrice, 2, 1);
    g->addWidget(fieldCaption(u"金\u3000\u3000额"_s, count, kColumn), 3, 0);
    g->addWidget(count, 3, 1);
    g->addWidget(fieldCaption(u"备    注"_s, listMemo, kColumn), 4, 0);
    g->addWidget(listMemo, 4, 1);
    g->addWidget(add, 5, 1, Qt::AlignRight);
    g->setRowStretch(6, 1);
    g->setColumnStretch(1, 1);

    // textEdited fires for typing and not for text set by the program, so loadRow can show a
    // stored amount without it being worked out anew. The amount box itself is not connected: an
    // amount typed there stands until the price or quantity is next edited.
    connect(chargePrice, &QLineEdit::textEdited, this, &ChargeForm::computeAmount);
    connect(chargeCount, &QLineEdit::textEdited, this, &ChargeForm::computeAmount);
    connect(add, &QPushButton::clicked, this, &ChargeForm::saveLine);
    clearEntry();
    return card;
}

// An empty entry shows quantity 1 but belongs to no row, so saveLine refuses it.
void ChargeForm::clearEntry() {
    chargeName->clear();
    chargePrice->setValue(Money());
    count->setValue(Money());
    chargeCount->setValue(1);
    listMemo->clear();
    entrySlot_ = -1;
}

// Price times quantity, for example 12.50 times 3 gives 37.50. A product too large for Money shows
// as zero instead of letting the exception leave the slot.
void ChargeForm::computeAmount() {
    try {
        count->setValue(chargePrice->value().times(chargeCount->value()));
    } catch (const MoneyOverflow&) {
        count->setValue(Money());
    }
}

// Runs when a child is chosen as well as when the level changes, and both times discards the
// quantities, prices and memos entered so far.
void ChargeForm::fillLevel() {
    const int level = levelId();
    lines_.clear();
    // Withdrawn items are listed too: the picker hides them, this list does not.
    for (const ChargeItem& i : app_.chargeItem)
        if (i.chargeLevelId == level)
            lines_.push_back(
                {int(i.chargeId), i.chargeName, i.chargeUnit, Money(), i.chargeMoney, Money(), {}});
    // The entry may hold a row of the old list, so its slot is dropped before anything can save
    // into the new one.
    clearEntry();
    linesChanged();
    grid->goFirst();
}

// Slots outside the list are ignored, and after the receipt is saved no row can be loaded any
// more.
void ChargeForm::loadRow(int slot) {
    if (saved() || slot < 0 || slot >= int(lines_.size())) return;
    const ReceiptLine& l = lines_[size_t(slot)];
    chargeName->setText(l.name.trimmed());
    // A row not yet charged brings in quantity 0 in place of the default 1, so saveLine asks for a
    // quantity until one is typed.
    chargeCount->setValue(l.count.wholeRounded());
    chargePrice->setValue(l.price);
    count->setValue(l.total);
    listMemo->setText(l.memo);
    entrySlot_ = slot;
}

// Writes the entry back over the loaded row; no row is added, so the list keeps its length and
// order.
void ChargeForm::saveLine() {
    if (!add->isEnabled()) return;
    if (chargeName->text().isEmpty() || entrySlot_ < 0 || entrySlot_ >= int(lines_.size())) {
        app_.messages->information(u"提示"_s, u"请在左边表格选择需要使用的收费项目！"_s);
        grid->setFocus();
        return;
    }
    if (chargeCount->value() == 0) {
        app_.messages->information(u"提示"_s, u"请输入数量！"_s);
        chargeCount->setFocus();
        return;
    }
    ReceiptLine& l = lines_[size_t(entrySlot_)];
    l.price = chargePrice->value();
    l.count = Money::fromInt(chargeCount->value());
    // The amount is taken as shown, not recalculated: with price 12.50 and quantity 3, an amount
    // changed by hand from 37.50 to 35.00 is stored as 35.00.
    l.total = count->value();
    l.memo = listMemo->text();
    // Kept aside because clearEntry sets entrySlot_ to -1, and the same row is to be current again
    // after the list is redrawn.
    const int slot = entrySlot_;
    clearEntry();
    linesChanged();
    grid->setCurrentSlot(slot);
    grid->setFocus();
}

void ChargeForm::plusKey() {
    if (add->isEnabled()) saveLine();
}

// The viewport is a widget of its own inside the grid, so both are tested. Without a current row,
// or once saved, Enter goes on to the base filter.
bool ChargeForm::eventFilter(QObject* watched, QEvent* event) {
    // Enter on a row of the list takes it into the entry, as a click does.
    if (event->type() == QEvent::KeyPress && (watched == grid || watched == grid->viewport())) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && grid->currentSlot() >= 0 && !saved()) {
            loadRow(grid->currentSlot());
            chargeCount->setFocus();
            chargeCount->selectAll();
            return true;
        }
    }
    return ReceiptForm::eventFilter(watched, event);
}

}  // namespace tamsel

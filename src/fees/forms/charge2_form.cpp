/*
 * Fits the shared line entry into the receipt form: the entry edits the receipt's own lines_, its
 * signal leads to linesChanged, and the keys and line actions are passed straight on to it.
 */
#include "fees/forms/charge2_form.h"

#include "fees/forms/charge_item_entry.h"
#include "framework/buttons.h"
#include "framework/text_boxes.h"

using namespace Qt::StringLiterals;

namespace tamsel {

Charge2Form::Charge2Form(AppContext& app, QWidget* parent, const QVariantList& args)
    : ReceiptForm(app, parent, args, u"charge2"_s, u"收费登记"_s, u"收费单据修改"_s) {}

QWidget* Charge2Form::buildLineEntry() {
    entry = new ChargeItemEntry(app_, lines_, {u" 选择收费项目（F12）"_s, u"添加"_s, u"删除"_s});
    // The entry calls this each time the picker is asked for. Without a child it returns nullopt,
    // which cancels the pick after the user has been told why.
    entry->levelToOffer = [this]() -> std::optional<int> {
        if (childId() < 1) {
            app_.messages->information(u"【小Tamsel提示】"_s,
                                       u"先选择需要缴费的宝宝，才能在这里添加收费项目的哦（^_^）。。。"_s);
            selectChild->setFocus();
            return std::nullopt;
        }
        return levelId();
    };
    connect(entry, &ChargeItemEntry::linesChanged, this, [this] { linesChanged(); });
    // These pointers are shortcuts to controls that belong to the entry; they are valid only as
    // long as it is.
    selectChargeItem = entry->selectChargeItem;
    chargeName = entry->chargeName;
    chargeUnit = entry->chargeUnit;
    chargePrice = entry->chargePrice;
    chargeCount = entry->chargeCount;
    count = entry->count;
    listMemo = entry->listMemo;
    add = entry->add;
    deleteLine = entry->deleteLine;
    return entry;
}

// Until the entry has its grid, removeLine has no current row to go by and does nothing.
void Charge2Form::gridReady() {
    entry->setGrid(grid);
}

void Charge2Form::pickChargeItem() {
    entry->pickChargeItem();
}

void Charge2Form::addLine() {
    entry->addLine();
}

void Charge2Form::removeLine() {
    entry->removeLine();
}

void Charge2Form::plusKey() {
    entry->plusKey();
}

void Charge2Form::f12Key() {
    entry->f12Key();
}

}  // namespace tamsel

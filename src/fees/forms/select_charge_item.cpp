/*
 * Sets up a picker over the fee items held in memory, with four read-only columns. Two callbacks
 * given to the picker work on slots of the table: one decides whether a slot is listed, the other
 * gives the id that the slot stands for.
 */
#include "fees/forms/select_charge_item.h"

#include "core/quick_search.h"
#include "framework/grid/xp_grid.h"

using namespace Qt::StringLiterals;

namespace tamsel {

SelectChargeItem::SelectChargeItem(AppContext& app, QWidget* parent, const QVariantList& args)
    : PickerForm(app, parent, u"选择"_s) {
    // Without an argument the level becomes 0, because value() returns an invalid variant and
    // toInt() turns that into 0.
    level_ = args.value(0).toInt();
}

bool SelectChargeItem::init() {
    if (!XpForm::init()) return false;
    grid->setAccessibleName(u"收费项目"_s);
    using C = Column<ChargeItem>;
    grid->setColumns<ChargeItem>({
        {u"收费项目"_s, 200, &ChargeItem::chargeName, C::ReadOnly},
        {u"单位"_s, 60, &ChargeItem::chargeUnit, C::ReadOnly},
        {u"金额"_s, 100, &ChargeItem::chargeMoney, C::ReadOnly},
        {u"收费项目说明"_s, 220, &ChargeItem::chargeMemo, C::ReadOnly},
    });
    grid->setTable(app_.chargeItem);
    buildPicker(
        u"您知道吗？ >>  可以用键盘上下键选择收费项目，选定收费项目后可以按回车键直接返回收费窗口。"_s,
        [this](int slot, const QuickSearch& q) {
            const ChargeItem& i = app_.chargeItem.atSlot(size_t(slot));
            // An empty search lists every item in use of the level; a search text narrows the list
            // by name alone, not by unit or memo.
            return i.chargeLevelId == level_ && i.chargeInvalid.trimmed() == u"否"_s &&
                   (q.empty() || q.matches(i.chargeName));
        },
        [this](int slot) { return QVariant(qint64(app_.chargeItem.atSlot(size_t(slot)).chargeId)); });
    resize(640, 420);
    return true;
}

}  // namespace tamsel

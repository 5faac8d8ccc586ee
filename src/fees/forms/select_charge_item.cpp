#include "fees/forms/select_charge_item.h"

#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"

using namespace Qt::StringLiterals;

namespace tamsel {

SelectChargeItem::SelectChargeItem(AppContext& app, QWidget* parent, const QVariantList& args)
    : PickerForm(
          app, parent, u"选择"_s,
          u"您知道吗？ >>  可以用键盘上下键选择收费项目，选定收费项目后可以按回车键直接返回收费窗口。"_s) {
    level_ = args.value(0).toInt();
    discard->setCaption(u"放弃"_s);
    searchBy(QString(),
             [this](int slot, const QuickSearch& q) { return q.matches(items_[size_t(slot)].chargeName); });
    grid()->setObjectName(u"grid"_s);
    grid()->setAccessibleName(u"收费项目"_s);
    using C = Column<ChargeItem>;
    grid()->setColumns(std::vector<C>{
        {u"收费项目"_s, 200, &ChargeItem::chargeName},
        {u"单位"_s, 60, &ChargeItem::chargeUnit},
        {u"金额"_s, 100, &ChargeItem::chargeMoney},
        {u"收费项目说明"_s, 220, &ChargeItem::chargeMemo},
    });
    resize(640, 420);
}

bool SelectChargeItem::init() {
    if (!XpForm::init()) return false;
    for (const ChargeItem& i : app_.chargeItem)
        if (i.chargeLevelId == level_ && i.chargeInvalid.trimmed() == u"否"_s) items_.push_back(i);
    grid()->setRows(items_);
    grid()->goFirst();
    grid()->setFocus();
    return true;
}

}  // namespace tamsel

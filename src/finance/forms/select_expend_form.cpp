/*
 * Lets the user pick one income or expense item from the shared table, optionally of one type
 * only. init() gives the picker two functions that work on table slots: one decides whether an
 * item is listed, the other turns the chosen slot into the item's id.
 */
#include "finance/forms/select_expend_form.h"

#include "core/quick_search.h"
#include "framework/grid/xp_grid.h"

using namespace Qt::StringLiterals;

namespace tamsel {

SelectExpendForm::SelectExpendForm(AppContext& app, QWidget* parent, const QVariantList& args)
    : PickerForm(app, parent, u"选择收支项目"_s), type_(args.value(0).toString().trimmed()) {}

bool SelectExpendForm::init() {
    if (!XpForm::init()) return false;
    grid->setAccessibleName(u"收支项目"_s);
    using C = Column<ExpendItem>;
    grid->setColumns<ExpendItem>({
        {u"内部ID"_s, 60, &ExpendItem::itemId, C::ReadOnly},
        {u"收支类型"_s, 70, &ExpendItem::itemType, C::ReadOnly},
        {u"收支项目"_s, 200, &ExpendItem::itemName, C::ReadOnly},
        {u"收支项目说明"_s, 240, &ExpendItem::itemMemo, C::ReadOnly},
    });
    grid->setTable(app_.expendItem);
    buildPicker(
        u"您知道吗？ >>  可以用键盘上下键选择收支项目，选定后可以按回车键直接返回上一层调用窗口。"_s,
        [this](int slot, const QuickSearch& q) {
            const ExpendItem& item = app_.expendItem.atSlot(size_t(slot));
            // Type and search text must both agree, and either one lets every item through when it
            // is empty.
            return (type_.isEmpty() || item.itemType.trimmed() == type_) &&
                   (q.empty() || q.matches(item.itemName));
        },
        [this](int slot) { return QVariant(qint64(app_.expendItem.atSlot(size_t(slot)).itemId)); });
    resize(640, 420);
    return true;
}

}  // namespace tamsel

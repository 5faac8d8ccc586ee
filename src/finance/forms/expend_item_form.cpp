/*
 * Shows the income and expense items in a read-only grid and sends adding, editing and deleting
 * through a separate editor and the item rules. rows_ is a copy of the shared item table, so a
 * change to that table appears here only after refresh() has rebuilt the copy and reloaded the
 * grid.
 */
#include "finance/forms/expend_item_form.h"

#include "finance/rules/expend_items.h"
#include "framework/shapes.h"

using namespace Qt::StringLiterals;

namespace tamsel {

ExpendItemForm::ExpendItemForm(AppContext& app, QWidget* parent, const QVariantList&)
    : EditForm(app, parent, u"收支项目设置"_s, u"收支项目设置"_s) {
    titleBand()->setTitle(u"收支项目设置"_s);
    titleBand()->setSubtitle(u"这里用来设置供各支出费用项目及其它附营业务收入"_s);
    using C = Column<ExpendItem>;
    listRows(rows_,
             std::vector<C>{
                 {u"收支类型"_s, 80, &ExpendItem::itemType, C::ReadOnly},
                 {u"收支项目名称"_s, 220, &ExpendItem::itemName, C::ReadOnly},
                 {u"收支项目说明"_s, 360, &ExpendItem::itemMemo, C::ReadOnly},
             },
             &ExpendItem::itemId);
    useSeparateEditor();
    // Done and discard stand on this list, disabled for its whole life: nothing is edited in the grid.
    over->show();
    cancel->show();
    exportAs(u"收支项目"_s);
    connect(ref, &QPushButton::clicked, this, &ExpendItemForm::refresh);
    resize(760, 520);
}

bool ExpendItemForm::init() {
    if (!EditForm::init()) return false;
    refresh();
    return true;
}

// Takes the current id before rows_ is cleared, because grid slots index that vector, and then
// returns to the same item at whatever slot it now has.
void ExpendItemForm::refresh() {
    const Id current = currentId();
    rows_.clear();
    for (const ExpendItem& item : app_.expendItem) rows_.push_back(item);
    xpgrid1->reload();
    moveTo(current);
}

// Falls back to the first row when the id is not listed, as after a deletion or with id 0.
void ExpendItemForm::moveTo(Id id) {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].itemId == id) {
            xpgrid1->setCurrentSlot(int(i));
            return;
        }
    xpgrid1->goFirst();
}

void ExpendItemForm::showRefused(const Refusal& refused) {
    app_.messages->show(refused.icon, refused.title, refused.message);
}

void ExpendItemForm::onAdd() {
    app_.screens->pick(u"expenditemedit"_s, {1});
    refresh();
}

void ExpendItemForm::onEdit() {
    const Id id = currentId();
    if (id == 0) return;
    if (auto refused = itemEditable(app_, id)) {
        showRefused(*refused);
        return;
    }
    app_.screens->pick(u"expenditemedit"_s, {2, qint64(id)});
    refresh();
    moveTo(id);
}

void ExpendItemForm::onDelete() {
    const Id id = currentId();
    if (id == 0) return;
    // Asked before the confirmation, so nobody confirms a deletion that is then refused.
    if (auto refused = itemDeletable(app_, id)) {
        showRefused(*refused);
        return;
    }
    if (!app_.messages->show(MessageIcon::Information, u"删除提示"_s, u"确定要删除此数据吗？"_s,
                             MessageButtons::YesNo))
        return;
    const Outcome out = deleteItem(app_, id);
    if (out.failed) {
        app_.messages->error(u"错误"_s, u"删除失败！"_s);
        return;
    }
    // A failed reread is reported, but the list is still rebuilt from what the table holds.
    if (auto read = app_.expendItem.fill(); !read) dataErr(app_, read.error());
    refresh();
    xpgrid1->setFocus();
}

}  // namespace tamsel

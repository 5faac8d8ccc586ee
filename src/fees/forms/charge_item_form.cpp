/*
 * Shows the fee items of all levels in a grid beside a list of levels, and hands adding and
 * editing to a separate editor screen. refresh() joins the shared item and level tables into
 * rows_, and the level narrowing and the quick search look their rows up there by slot. So rows_
 * and the grid have to change together: whatever alters the one reloads or resets the other.
 * Deletion first asks whether the item is in use, then takes its row out without reading the file
 * again.
 */
#include "fees/forms/charge_item_form.h"

#include "core/quick_search.h"
#include "fees/rules/fee_schedule.h"
#include "framework/labels.h"
#include "framework/shapes.h"
#include "framework/text_boxes.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

ChargeItemForm::ChargeItemForm(AppContext& app, QWidget* parent, const QVariantList&)
    : EditForm(app, parent, u"收费项目设置"_s, u"收费项目管理"_s) {
    titleBand()->setTitle(u"收费项目管理"_s);
    titleBand()->setSubtitle(u"这里设置幼儿园所有的收费项目，可以按照不同的条件自由定义收费标准"_s);
    using C = Column<ChargeItemRow>;
    listRows(rows_,
             std::vector<C>{
                 {u"所属收费标准"_s, 110, &ChargeItemRow::levelName},
                 {u"收费项目名"_s, 160, &ChargeItemRow::chargeName},
                 {u"单位"_s, 60, &ChargeItemRow::chargeUnit},
                 {u"金额"_s, 96, &ChargeItemRow::chargeMoney},
                 {u"是否停用"_s, 70, &ChargeItemRow::chargeInvalid},
                 {u"收费项目说明"_s, 220, &ChargeItemRow::chargeMemo},
             },
             &ChargeItemRow::chargeId);
    useSeparateEditor();
    edit->setCaption(u"修改(&M)"_s);
    exportAs(u"收费项目管理"_s);

    auto* panel = new QWidget(this);
    auto* side = new QVBoxLayout(panel);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(4);
    auto* heading = new XpLabel(u"收费标准"_s, panel);
    levels_ = new XpList(panel);
    levels_->setObjectName(u"levels"_s);
    levels_->setAccessibleName(u"收费标准"_s);
    heading->setBuddy(levels_);
    for (const ChargeLevel& l : app_.chargeLevel) {
        auto* item = new QListWidgetItem(l.chargeLevelName.trimmed(), levels_);
        // The id travels with the entry, so narrowing does not depend on the trimmed name on
        // display.
        item->setData(Qt::UserRole, qint64(l.chargeLevelId));
    }
    side->addWidget(heading);
    side->addWidget(levels_, 1);
    panel->setMinimumWidth(150);
    panel->setMaximumWidth(220);
    addBeside(panel);
    const auto narrowTo = [this](QListWidgetItem* item) {
        // currentItemChanged passes null when the list is left without a current item.
        if (!item) return;
        const int level = item->data(Qt::UserRole).toInt();
        // The level is copied into the test but rows_ is read when the test runs, so it still fits
        // after onDelete() has erased a row.
        xpgrid1->setNarrowing([this, level](int slot) { return rows_[size_t(slot)].chargeLevelId == level; });
        xpgrid1->goFirst();
    };
    // A level is chosen by a click, or from the keyboard by moving onto it.
    connect(levels_, &QListWidget::itemClicked, this, narrowTo);
    // A click on another level fires both signals and narrows twice to the same result. A click on
    // the level that is already current fires itemClicked alone, which narrows again after
    // refresh() has listed everything.
    connect(levels_, &QListWidget::currentItemChanged, this, narrowTo);
    search_ = addQuickSearch(u"可以使用“收费项目名”、“收费项目说明”进行快速查询"_s,
                             [this](int slot, const QuickSearch& q) {
                                 const ChargeItemRow& r = rows_[size_t(slot)];
                                 return q.matches(r.chargeName) || q.matches(r.chargeMemo);
                             });
    connect(ref, &QPushButton::clicked, this, [this] { refresh(); });
    // Search, levels, list, then the buttons.
    setTabOrder(search_, levels_);
    setTabOrder(levels_, xpgrid1);
    setTabOrder(xpgrid1, add);
    resize(1000, 600);
}

bool ChargeItemForm::init() {
    if (!EditForm::init()) return false;
    refresh();
    xpgrid1->setFocus();
    return true;
}

int ChargeItemForm::chosenLevel() const {
    const QListWidgetItem* item = levels_->currentItem();
    // Qt can keep a current item that is no longer selected, so both are tested before its level
    // counts as chosen.
    return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : 0;
}

void ChargeItemForm::refresh() {
    showWait(app_);
    // On a failed read rows_ and the grid stay as they were, and the wait notice is closed before
    // the error appears.
    if (auto read = app_.chargeItem.fill(); !read) {
        clearwait(app_);
        dataErr(app_, read.error());
        return;
    }
    std::vector<ChargeItemRow> rows;
    rows.reserve(size_t(app_.chargeItem.count()));
    for (const ChargeItem& i : app_.chargeItem) {
        const ChargeLevel* level = app_.chargeLevel.find(i.chargeLevelId);
        // An item whose level id is not in the level table has no name to show and is left out.
        if (!level) continue;
        rows.push_back({level->chargeLevelName, i.chargeName, i.chargeUnit, i.chargeMoney, i.chargeInvalid,
                        i.chargeMemo, i.chargeId, i.chargeLevelId});
    }
    rows_ = std::move(rows);
    xpgrid1->dropSort();
    xpgrid1->setNarrowing({});
    xpgrid1->goFirst();
    clearwait(app_);
}

void ChargeItemForm::onAdd() {
    // The first argument is 1 for a new item, followed by the level to start from (0 for none),
    // and 2 for an edit, followed by the item's id. The list is read again however the editor
    // ended.
    app_.screens->pick(u"chargeitemedit"_s, {1, chosenLevel()});
    refresh();
}

void ChargeItemForm::onEdit() {
    const Id id = currentId();
    if (id == 0) return;
    app_.screens->pick(u"chargeitemedit"_s, {2, qint64(id)});
    refresh();
}

void ChargeItemForm::onDelete() {
    const Id id = currentId();
    if (id == 0) return;
    auto used = chargeItemInUse(app_, id);
    if (!used) {
        dataErr(app_, used.error());
        return;
    }
    // The result itself tells whether the check ran, the value inside it whether the item is in
    // use.
    if (*used) {
        app_.messages->error(u"错误"_s, u"此收费项目已经被使用，不能删除！"_s);
        return;
    }
    if (!app_.messages->show(MessageIcon::Information, u"提示"_s, u"确定要删除此数据吗？"_s,
                             MessageButtons::YesNo))
        return;
    if (auto gone = deleteChargeItem(app_, id); !gone) {
        app_.messages->error(u"错误"_s, u"删除失败！"_s);
        return;
    }
    // Taken before the row goes, so that the cursor can stay in place. With five rows shown and
    // the last (row 4) deleted, four remain and min(4, 3) picks row 3. slotAt() then turns the
    // shown row into an index of rows_, since sorting and narrowing make the two differ.
    const int row = xpgrid1->currentIndex().row();
    std::erase_if(rows_, [id](const ChargeItemRow& r) { return r.chargeId == id; });
    xpgrid1->reload();
    if (xpgrid1->shownCount() > 0)
        xpgrid1->setCurrentSlot(xpgrid1->slotAt(std::min(row, xpgrid1->shownCount() - 1)));
    xpgrid1->setFocus();
}

}  // namespace tamsel

/*
 * Edits the fee levels in a grid laid directly over app_.chargeLevel, the table other screens read
 * too. Changes therefore show in shared memory before they are stored, which is why deletion
 * undoes a failed write and closing reads the table again.
 */
#include "fees/forms/charge_level_form.h"

#include "framework/grid/xp_grid.h"
#include "framework/shapes.h"

#include <QCloseEvent>

using namespace Qt::StringLiterals;

namespace tamsel {

ChargeLevelForm::ChargeLevelForm(AppContext& app, QWidget* parent, const QVariantList&)
    : EditForm(app, parent, u"收费标准设置"_s, u"收费标准设置"_s) {
    titleBand()->setTitle(u"收费标准设置"_s);
    titleBand()->setSubtitle(u"这里用来设置幼儿园对不同年级或不同生源的在学幼儿的收费标准等级。"_s);
    // The id is what fee items and children point to, so it is not edited.
    editTable(app.chargeLevel, std::vector<Column<ChargeLevel>>{
                                   {u"内部ID"_s, 70, &ChargeLevel::chargeLevelId, Column<ChargeLevel>::Key},
                                   {u"收费标准"_s, 160, &ChargeLevel::chargeLevelName},
                                   {u"收费标准说明"_s, 360, &ChargeLevel::chargeLevelMemo},
                               });
    resize(680, 480);
}

void ChargeLevelForm::onAdd() {
    auto id = app_.store.getNextId(u"ChargeLevel"_s);
    if (!id) {
        dataErr(app_, id.error());
        return;
    }
    // Column 0 holds the key, so typing starts in column 1, the name.
    if (appendRow(*id)) focusColumn(1);
}

void ChargeLevelForm::onOver() {
    // Rows with a blank name, such as one added and never filled in, go before the base class
    // finishes the editing.
    app_.chargeLevel.removeIf([](const ChargeLevel& l) { return l.chargeLevelName.trimmed().isEmpty(); });
    xpgrid1->reload();
    xpgrid1->goFirst();
    EditForm::onOver();
}

void ChargeLevelForm::onDelete() {
    const Id id = currentId();
    if (id == 0) return;
    // One item is enough to block the deletion, hence LIMIT 1.
    auto used =
        app_.conn.query(u"SELECT chargeId FROM ChargeItem WHERE chargeLevelId=? LIMIT 1"_s, {qint64(id)});
    if (!used) {
        dataErr(app_, used.error());
        return;
    }
    if (!used->empty()) {
        app_.messages->error(u"错误"_s, u"此收费标准已经使用，请先删除相关业务记录再执行此操作！"_s);
        return;
    }
    if (!app_.messages->show(MessageIcon::Information, u"提示"_s, u"确定要删除此数据吗？"_s,
                             MessageButtons::YesNo))
        return;
    app_.chargeLevel.remove(id);
    // The level leaves memory first and the file second; if the write fails, revertRow() undoes
    // the removal. The grid is reloaded either way.
    if (auto written = app_.chargeLevel.writeBackRow(id); !written) {
        app_.chargeLevel.revertRow(id);
        app_.messages->error(u"错误"_s, u"删除失败！"_s);
    }
    xpgrid1->reload();
    xpgrid1->setFocus();
}

void ChargeLevelForm::closeEvent(QCloseEvent* event) {
    // The base class decides whether the form may close. If it refuses, the table is not read
    // again and the edits in it survive.
    EditForm::closeEvent(event);
    // Every other screen then sees exactly what is stored.
    if (event->isAccepted())
        if (auto r = app_.chargeLevel.fill(); !r) dataErr(app_, r.error());
}

}  // namespace tamsel

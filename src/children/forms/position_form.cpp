/*
 * Binds the position table to an editable grid, where a new row gets its id from the store and a
 * deleted one is written back straight away. Both handlers work on the grid's current row and
 * leave the focus in the grid for further keyboard work.
 */
#include "children/forms/position_form.h"

#include "framework/shapes.h"

using namespace Qt::StringLiterals;

namespace tamsel {

PositionForm::PositionForm(AppContext& app, QWidget* parent, const QVariantList&)
    : EditForm(app, parent, u"职务设置"_s, u"职务设置"_s) {
    titleBand()->setTitle(u"职务设置"_s);
    titleBand()->setSubtitle(u"这里用来设置教职员工所担任的职务"_s);
    editTable(app.position, std::vector<Column<Position>>{
                                {u"编号"_s, 0, &Position::id, Column<Position>::Key},
                                {u"职务名称"_s, 200, &Position::positionName},
                                {u"备注"_s, 300, &Position::positionMemo},
                            });
    resize(620, 480);
}

void PositionForm::onAdd() {
    auto id = app_.store.getNextId(u"position"_s);
    if (!id) {
        dataErr(app_, id.error());
        return;
    }
    if (appendRow(*id)) focusColumn(1);
}

void PositionForm::onDelete() {
    // Without a question, and written at once whatever the mode; other pending changes stay pending.
    if (xpgrid1->currentSlot() < 0) {
        // With rows shown but none current, this press just selects the last shown row; deleting
        // it takes another press.
        if (xpgrid1->shownCount() > 0) xpgrid1->setCurrentSlot(xpgrid1->slotAt(xpgrid1->shownCount() - 1));
        return;
    }
    const Id id = currentId();
    const int row = xpgrid1->currentIndex().row();
    app_.position.remove(id);
    if (auto written = app_.position.writeBackRow(id); !written) {
        app_.messages->error(u"错误"_s, u"删除失败！"_s);
    }
    xpgrid1->reload();
    // The row number was taken before the removal, so the selection stays near it: deleting row 4
    // of rows 0 to 4 leaves four, and min(4, 3) selects row 3.
    if (xpgrid1->shownCount() > 0)
        xpgrid1->setCurrentSlot(xpgrid1->slotAt(std::min(row, xpgrid1->shownCount() - 1)));
    xpgrid1->setFocus();
}

}  // namespace tamsel

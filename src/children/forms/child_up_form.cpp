/*
 * Moves a whole class of children into another class. Picking the source class fills the grid, and
 * the confirm button sends the ids listed there, together with the target class, to
 * promoteChildren. What gets promoted is therefore the list as last shown, not a new lookup by
 * class.
 */
#include "children/forms/child_up_form.h"

#include "children/rules/class_moves.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/text_boxes.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

ChildUpForm::ChildUpForm(AppContext& app, QWidget* parent, const QVariantList&)
    : ClassListForm(app, parent, u"宝宝升级"_s, u"宝宝升级"_s,
                    u"此功能用于将整班的孩子一次性升级到更高年级。如小一班到中一班。"_s, u" 确定升级"_s) {
    source_ = addClassChoice(u"选择需要升级的班级"_s);
    choices()->addSpacing(16);
    target_ = addClassChoice(u"选择升级到班级"_s);
    choices()->addStretch(1);
    grid()->setColumns(classListColumns());
    grid()->setRows(rows_);
    // activated fires for a user's pick only, so setting the box from code lists nothing.
    connect(source_, &QComboBox::activated, this, [this] { showClass(chosenClass(source_)); });
    connect(confirm(), &QPushButton::clicked, this, [this] { promote(); });
}

void ChildUpForm::promote() {
    if (chosenClass(source_) == 0 || chosenClass(target_) == 0) {
        app_.messages->show(MessageIcon::Critical, u"提醒"_s, u"请选择相应的班级！"_s);
        return;
    }
    if (!app_.messages->show(MessageIcon::Question, u"升级提醒"_s, u"您确定要开始进行整班升级吗？"_s,
                             MessageButtons::OkCancel))
        return;
    if (auto done = promoteChildren(app_, shownIds(), chosenClass(target_)); !done) {
        app_.messages->error(u"错误"_s, u"升级数据保存失败！"_s);
        return;
    }
    app_.messages->information(u"恭喜"_s, u"升级成功！"_s);
    // Empties the list, so a second confirm cannot send the same ids again; both boxes keep their
    // choice.
    showClass(0);
}

}  // namespace tamsel

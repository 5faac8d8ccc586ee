/*
 * Graduates the ticked children of one class. Choosing a class fills rows_ and sets the first
 * ticks, the grid edits those ticks in place, and graduate collects the ids from the same rows.
 */
#include "children/forms/child_leave_form.h"

#include "children/rules/class_moves.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/text_boxes.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

ChildLeaveForm::ChildLeaveForm(AppContext& app, QWidget* parent, const QVariantList&)
    : ClassListForm(
          app, parent, u"宝宝毕业"_s, u"宝宝毕业"_s,
          u"此功能用于将整班的宝宝一次性做毕业处理，做完毕业处理的宝宝不显示在在园宝宝中，只显示在专门的模块里。"_s,
          u" 确定毕业"_s) {
    class_ = addClassChoice(u"选择需要毕业的班级"_s);
    choices()->addSpacing(16);
    all_ = new XpCheckBox(u"全选"_s, this);
    all_->setAccessibleName(u"全选"_s);
    choices()->addWidget(all_);
    choices()->addStretch(1);

    // A plain list: the order is the class's, and the ticks are the only thing the operator changes.
    grid()->autosort = false;
    grid()->autototal = false;
    grid()->autosavesetting = false;
    auto columns = classListColumns();
    columns.emplace_back(u"选中"_s, 50, &ClassListRow::ticked, Column<ClassListRow>::Check);
    grid()->setColumns(std::move(columns));
    grid()->setEditableRows(rows_);
    grid()->setCellsEditable(true);

    // activated fires when the operator picks an entry, not when code changes the index. The ticks
    // are set after showClass has filled rows_, hence the reload. A child not found in app_.child
    // stays unticked.
    connect(class_, &QComboBox::activated, this, [this] {
        showClass(chosenClass(class_));
        for (ClassListRow& r : rows_) {
            const Child* c = app_.child.find(r.childId);
            r.ticked = c && ticksForGraduation(*c);
        }
        grid()->reload();
    });
    connect(all_, &QCheckBox::clicked, this, [this](bool on) {
        if (rows_.empty()) return;
        for (ClassListRow& r : rows_) r.ticked = on;
        grid()->reload();
    });
    connect(confirm(), &QPushButton::clicked, this, [this] { graduate(); });
}

// Class 0 means that none is chosen. The ticks are read only after the operator agrees, and a
// failed save leaves rows and ticks in place for another try.
void ChildLeaveForm::graduate() {
    if (chosenClass(class_) == 0) {
        app_.messages->show(MessageIcon::Critical, u"提醒"_s, u"请选择相应的班级！"_s);
        return;
    }
    if (!app_.messages->show(MessageIcon::Question, u"提醒"_s, u"您确定要对所有选中的宝宝进行毕业处理吗？"_s,
                             MessageButtons::OkCancel))
        return;
    std::vector<Id> ticked;
    for (const ClassListRow& r : rows_)
        if (r.ticked) ticked.push_back(r.childId);
    if (auto done = graduateChildren(app_, ticked, app_.clock->today()); !done) {
        app_.messages->error(u"错误"_s, u"数据保存失败！"_s);
        return;
    }
    app_.messages->information(u"恭喜"_s, u"毕业处理成功！"_s);
    // Going back to no class takes the children just graduated off the list.
    showClass(0);
}

}  // namespace tamsel

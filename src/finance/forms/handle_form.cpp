/*
 * Maintains two short lists, the handlers and the ways of payment, in grids bound to the shared
 * tables. Both forms use the same helpers: addRow() draws an id before a row is appended, and
 * deleteAtOnce() writes a deletion without waiting for a save of the form. The payment list also
 * guards its built-in entry, in onDelete() against removal and in validate() against a change of
 * name or place.
 */
#include "finance/forms/handle_form.h"

#include "framework/grid/xp_grid.h"
#include "framework/shapes.h"

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// Position of the name in both column lists, where the id takes 0; added and edited rows put the
// focus there.
constexpr int kNameColumn = 1;

// Deletes the current row at once, whatever the mode; other pending changes stay pending.
template <class Row>
void deleteAtOnce(AppContext& app, EditForm& form, Table<Row>& table) {
    // Callers have already returned on id 0, so a row is current here.
    const Id id = form.currentId();
    if (!app.messages->show(MessageIcon::Information, u"删除提示"_s, u"确定要删除此数据吗？"_s,
                            MessageButtons::YesNo))
        return;
    table.remove(id);
    if (auto written = table.writeBackRow(id); !written) {
        // Takes the deletion back in the shared table, where it would otherwise stay pending
        // although the user was told it failed.
        table.revertRow(id);
        app.messages->error(u"错误"_s, u"删除失败！"_s);
    }
    form.grid()->reload();
    form.grid()->setFocus();
}

// Draws the id outside any span: a row added and discarded leaves a gap.
void addRow(AppContext& app, const QString& counter, const std::function<bool(Id)>& append) {
    auto id = app.store.getNextId(counter);
    if (!id) {
        dataErr(app, id.error());
        return;
    }
    append(*id);
}

}  // namespace

HandleForm::HandleForm(AppContext& app, QWidget* parent, const QVariantList&)
    : EditForm(app, parent, u"经手人"_s, u"经手人"_s) {
    titleBand()->setTitle(u"经手人设置"_s);
    titleBand()->setSubtitle(u"这里用来设置供各类业务单据调用的经手人资料"_s);
    editTable(app.handle, std::vector<Column<Handle>>{
                              {u"编号"_s, 60, &Handle::id, Column<Handle>::Key},
                              {u"经手人姓名"_s, 160, &Handle::handleName},
                              {u"备注"_s, 320, &Handle::handleMemo},
                          });
    resize(620, 460);
}

void HandleForm::onAdd() {
    addRow(app_, u"Handle"_s, [this](Id id) {
        // The focus moves only if the row was appended; otherwise it would land in some other row.
        if (!appendRow(id)) return false;
        focusColumn(kNameColumn);
        return true;
    });
}

void HandleForm::onEdit() {
    EditForm::onEdit();
    focusColumn(kNameColumn);
}

void HandleForm::onDelete() {
    if (currentId() == 0) return;
    deleteAtOnce(app_, *this, app_.handle);
}

PayModeForm::PayModeForm(AppContext& app, QWidget* parent, const QVariantList&)
    : EditForm(app, parent, u"收付款方式"_s, u"收付款方式"_s) {
    titleBand()->setTitle(u"收付款方式"_s);
    titleBand()->setSubtitle(u"这里用来设置供收支录入调用的收（付）款方式 "_s);
    editTable(app.payMode, std::vector<Column<PayMode>>{
                               {u"编号"_s, 60, &PayMode::id, Column<PayMode>::Key},
                               {u"收付款方式 "_s, 240, &PayMode::payModeName},
                           });
    resize(520, 460);
}

void PayModeForm::onAdd() {
    addRow(app_, u"PayMode"_s, [this](Id id) {
        if (!appendRow(id)) return false;
        focusColumn(kNameColumn);
        return true;
    });
}

void PayModeForm::onEdit() {
    EditForm::onEdit();
    focusColumn(kNameColumn);
}

void PayModeForm::onDelete() {
    const Id id = currentId();
    if (id == 0) return;
    // Tests the prefix, so a name such as 现金支票 is protected along with 现金 itself.
    if (app_.payMode.find(id)->payModeName.trimmed().startsWith(u"现金"_s)) {
        app_.messages->error(u"错误"_s, u"对不起，此项为系统内置数据，不允许删除！"_s);
        return;
    }
    deleteAtOnce(app_, *this, app_.payMode);
}

// Compares the whole trimmed name, unlike the prefix test in onDelete(): 现金 with trailing spaces
// passes, 现金支票 in first place is refused. An empty list passes.
Verdict PayModeForm::validate() {
    // The first row as the list shows it, sorted or not.
    if (xpgrid1->shownCount() > 0) {
        const PayMode& first = app_.payMode.atSlot(size_t(xpgrid1->slotAt(0)));
        if (first.payModeName.trimmed() != u"现金"_s)
            return Refusal{u"对不起，第一项“现金”为系统内置项目，不允许修改！"_s,
                           u"错误"_s,
                           MessageIcon::Critical,
                           {},
                           0};
    }
    return std::nullopt;
}

}  // namespace tamsel

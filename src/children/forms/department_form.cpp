/*
 * Edits the departments directly in the grid, over the shared department table. New rows get their
 * id from the store before they are appended, deletion first asks the database whether a teacher
 * still belongs to the department, and validate hands the names to the department rules.
 */
#include "children/forms/department_form.h"

#include "children/rules/department_rules.h"
#include "framework/shapes.h"

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {
// Zero-based position in the column list built by the constructor: 0 is the id, 1 the parent id, 2
// the name.
constexpr int kNameColumn = 2;
}

DepartmentForm::DepartmentForm(AppContext& app, QWidget* parent, const QVariantList&)
    : EditForm(app, parent, u"部门设置"_s, u"部门设置"_s) {
    titleBand()->setTitle(u"幼儿园部门设置"_s);
    titleBand()->setSubtitle(u"在这里设置幼儿园的各个部门信息。"_s);
    editTable(app.department, std::vector<Column<Department>>{
                                  {u"内部编号"_s, 0, &Department::depaId, Column<Department>::Key},
                                  {u"上级编号"_s, 0, &Department::depaParentId, Column<Department>::ReadOnly},
                                  {u"部门名称"_s, 260, &Department::depaName},
                              });
    resize(560, 480);
}

void DepartmentForm::onAdd() {
    auto id = app_.store.getNextId(u"Department"_s);
    if (!id) {
        dataErr(app_, id.error());
        return;
    }
    if (appendRow(*id)) focusColumn(kNameColumn);
}

void DepartmentForm::onDelete() {
    const Id id = currentId();
    if (id == 0) return;
    // One matching teacher is enough to refuse, hence LIMIT 1. A failed query also stops the
    // deletion, since use could not be ruled out.
    auto used = app_.conn.query(u"SELECT TeacId FROM Teacher WHERE DepaId=? LIMIT 1"_s, {qint64(id)});
    if (!used) {
        dataErr(app_, used.error());
        return;
    }
    if (!used->empty()) {
        app_.messages->error(u"错误"_s, u"此部门已经被使用，无法删除！"_s);
        return;
    }
    EditForm::onDelete();
}

Verdict DepartmentForm::validate() {
    std::vector<std::pair<Id, QString>> names;
    // Each name goes with its id, which tells apart rows that carry the same name.
    for (const Department& d : app_.department) names.emplace_back(d.depaId, d.depaName);
    return checkDepartmentNames(names);
}

}  // namespace tamsel

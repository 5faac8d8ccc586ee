#include "children/rules/department_rules.h"

#include "children/rules/list_names.h"

using namespace Qt::StringLiterals;

namespace tamsel {

Verdict checkDepartmentNames(const std::vector<std::pair<Id, QString>>& departments) {
    return checkListNames(departments, u"部门名称不能为空！"_s, u"DepaName"_s);
}

}  // namespace tamsel

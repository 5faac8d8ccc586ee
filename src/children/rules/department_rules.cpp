#include "children/rules/department_rules.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

QString withoutTrailingBlanks(QString s) {
    while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
    return s;
}

}  // namespace

Verdict checkDepartmentNames(const std::vector<std::pair<Id, QString>>& departments) {
    QSet<QString> seen;
    for (const auto& [id, name] : departments) {
        const QString key = withoutTrailingBlanks(name);
        if (seen.contains(key))
            return Refusal{u"名称“"_s + name.trimmed() + u"”重复！"_s, u"提示"_s, MessageIcon::Information,
                           u"DepaName"_s, id};
        seen.insert(key);
    }
    for (const auto& [id, name] : departments)
        if (name.trimmed().isEmpty())
            return Refusal{u"部门名称不能为空！"_s, u"提示"_s, MessageIcon::Information, u"DepaName"_s, id};
    return std::nullopt;
}

}  // namespace tamsel

#include "children/rules/class_rules.h"

#include "children/rules/list_names.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace tamsel {

Verdict checkClassNames(const std::vector<std::pair<Id, QString>>& classes) {
    return checkListNames(classes, u"类别名称不能为空！"_s, u"ChildTypeName"_s);
}

Verdict checkClassMove(const std::function<std::optional<Id>(Id)>& parentOf, Id moved, Id target) {
    const Refusal refused{u"逻辑错误!不能将父分类移动到子分类下!"_s, u"错误"_s, MessageIcon::Critical};
    if (target == moved) return refused;
    QSet<Id> seen;  // a loop in stored parents ends the walk rather than the program
    for (Id at = target; at != 0 && !seen.contains(at);) {
        seen.insert(at);
        const std::optional<Id> parent = parentOf(at);
        if (!parent || *parent == 0) break;
        if (*parent == moved) return refused;
        at = *parent;
    }
    return std::nullopt;
}

}  // namespace tamsel

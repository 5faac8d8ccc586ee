#include "children/rules/list_names.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

QString withoutTrailingBlanks(QString s) {
    while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
    return s;
}

}  // namespace

Verdict checkListNames(const std::vector<std::pair<Id, QString>>& rows, const QString& emptyMessage,
                       const QString& field) {
    QSet<QString> seen;
    for (const auto& [id, name] : rows) {
        const QString key = withoutTrailingBlanks(name);
        if (seen.contains(key))
            return Refusal{u"名称“"_s + name.trimmed() + u"”重复！"_s, u"提示"_s, MessageIcon::Information,
                           field, id};
        seen.insert(key);
    }
    for (const auto& [id, name] : rows)
        if (name.trimmed().isEmpty())
            return Refusal{emptyMessage, u"提示"_s, MessageIcon::Information, field, id};
    return std::nullopt;
}

}  // namespace tamsel

#include "children/rules/id_number.h"

using namespace Qt::StringLiterals;

namespace tamsel {

Verdict checkIdNumber(const QString& number, const QString& field) {
    const qsizetype length = number.trimmed().size();
    if (length != 0 && length != 15 && length != 18)
        return Refusal{u"身份证号长度不正确！"_s, u"提示"_s, MessageIcon::Information, field};
    return std::nullopt;
}

}  // namespace tamsel

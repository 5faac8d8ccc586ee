#pragma once

#include "platform/gbk.h"

#include <QString>

namespace tamsel {

// Narrowing a list by way of payment. Documents copy the name cut to their field's width, so a stored name
// matches when it begins with the chosen name, or when it is the chosen name cut to that width.
inline bool payModeMatches(const QString& stored, const QString& chosen, int width) {
    const QString s = stored.trimmed();
    const QString c = chosen.trimmed();
    if (s.startsWith(c)) return true;
    return !s.isEmpty() && gbkLength(c) > width && cutToGbk(c, width).trimmed() == s;
}

}  // namespace tamsel

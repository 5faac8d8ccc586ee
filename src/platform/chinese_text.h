#pragma once

#include "platform/money.h"
#include "platform/value.h"

#include <QString>

namespace tamsel {

// Pinyin initials: one capital per Chinese character by its Mandarin reading, the first character read as a
// surname (单 -> S); a character without a reading and everything else are kept as they are. 张三 -> ZS.
QString topy(const QString& text);
// An amount in capital numerals as written on a bill: 1001 -> 壹仟零壹元; 0 gives the empty text.
QString numtomoney(Money amount);
// The same for a template's value; anything but a number gives "不是数值！".
QString numtomoney(const Value& value);
// A number without trailing zeros: 12.50 -> "12.5"; an empty value gives "0".
QString qdl(const Value& value);
// Whether a text is a plain decimal number.
bool isnum(const QString& text);

}  // namespace tamsel

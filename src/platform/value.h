#pragma once

#include "platform/date_time.h"
#include "platform/money.h"

#include <QString>

#include <variant>

namespace tamsel {

// One cell of a list, a report or a spreadsheet: nothing, a yes/no, a whole number, an amount, a date-time
// or a text.
using Value = std::variant<std::monostate, bool, qint64, Money, DateTime, QString>;

inline bool isEmptyValue(const Value& v) {
    if (std::holds_alternative<std::monostate>(v)) return true;
    if (const auto* s = std::get_if<QString>(&v)) return s->isEmpty();
    if (const auto* d = std::get_if<DateTime>(&v)) return d->isNull();
    return false;
}

// How a value reads on screen: amounts with two decimals, a date at midnight as a date.
QString displayText(const Value& v, int moneyPlaces = 2);
// Quantities lose trailing zeros.
QString quantityText(const Value& v);
// Orders values of one kind: texts by their GBK bytes, the rest by value; nothing comes first.
int compareValues(const Value& a, const Value& b);

}  // namespace tamsel

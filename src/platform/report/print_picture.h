#pragma once

#include "platform/report/report_template.h"
#include "platform/value.h"

#include <QString>

namespace tamsel {

// A number laid out by a print picture: "9" and "#" are digit places, "." the decimal point, "," a
// thousands separator, and anything before or after the digit places is printed as it stands. The
// decimals follow the picture, rounding halves away from zero. A number with more digits than the picture
// has places is printed whole: a cut-off amount would be a wrong amount.
QString applyPicture(const Value& number, const QString& picture);

// What a field shows for a value: the function first, then the picture, which only numbers take. Without
// a picture a value reads as it does on screen.
QString formatValue(const Value& value, ValueFunction apply, const QString& picture);

}  // namespace tamsel

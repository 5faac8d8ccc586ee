#pragma once

#include "core/refusal.h"

namespace tamsel {

// An ID-card number is empty or of 15 or 18 characters once trimmed.
Verdict checkIdNumber(const QString& number, const QString& field);

}  // namespace tamsel

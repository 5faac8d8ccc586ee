#pragma once

#include "core/app_context.h"

#include <vector>

namespace tamsel {

// Moves the children into the target class in one transaction: all of them or none.
Result<void> promoteChildren(AppContext& app, const std::vector<Id>& children, int targetClass);

// Marks the children graduated on the day given, in one transaction. A child who graduated before keeps
// the day it graduated on.
Result<void> graduateChildren(AppContext& app, const std::vector<Id>& children, DateTime today);

// Whether a child starts ticked on the graduation list: one who left keeps a leaving record that a
// graduation would strand, so it is ticked only on purpose.
bool ticksForGraduation(const Child& child);

}  // namespace tamsel

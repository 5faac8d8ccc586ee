#pragma once

#include "core/app_context.h"

namespace tamsel {

// Deletes a child with its receipts and their lines (and its guardians when asked) in one transaction;
// on failure nothing is deleted, in the database or in memory. Cash flow, collections of arrears and
// leaving records stay.
Result<void> deleteChildWithRecords(AppContext& app, Id childId, bool withGuardians);
// The same removals in the buffers only, for a save that writes more under its own transaction.
void removeChildRecords(AppContext& app, Id childId, bool withGuardians);

// The children as the class lists show them: the class's name, empty without one.
QString classNameOf(const AppContext& app, int childTypeId);

}  // namespace tamsel

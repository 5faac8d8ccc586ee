#pragma once

#include "core/app_context.h"

#include <vector>

namespace tamsel {

// What the leaving form records about a child who leaves.
struct LeavingEntry {
    Id childId = 0;
    QString mode;
    DateTime date;
    QString reason;
    QString memo;
};

// The amounts still owed on the child's receipts.
Money arrearsOf(const AppContext& app, Id childId);
// The note under the form when something is owed, empty when nothing is.
QString arrearsNote(Money arrears);

// The leaving record of a child as it is filled from the child and its first guardian.
Leave leavingRecord(const AppContext& app, const Child& child, const LeavingEntry& entry);
// Marks the child "离园" and adds its leaving record, in one transaction.
Result<void> recordLeaving(AppContext& app, const LeavingEntry& entry);

// The left child a leaving record belongs to, 0 when there is none. A record that names its child takes
// that one, if it still bears the record's name and has left; an older record, known by name only, needs
// the name to fit exactly one left child.
Id childOfRecord(const AppContext& app, const Leave& record);
// The leaving records of a left child: those naming it, and older ones known by its name when no other
// left child bears that name.
std::vector<Id> recordsOfChild(const AppContext& app, Id childId);

// Takes the child back ("在校") and removes its leaving records, in one transaction.
Result<void> takeBack(AppContext& app, Id childId);
// Deletes the left child with its receipts and their lines, its guardians and its leaving records, in one
// transaction. Cash flow and collections of arrears stay.
Result<void> deleteLeftChild(AppContext& app, Id childId);

}  // namespace tamsel

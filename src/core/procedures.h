#pragma once

#include "core/app_context.h"

#include <QString>

namespace tamsel {

class BookCheck;

// Runs the schema upgrade, makes the stored pinyin initials of an older book again (once), and fills one
// data object per table, in the start's order. A table that cannot be read is reported once and refuses
// writes for the run; the others are filled all the same. False only when the upgrade failed on a book that
// is not damaged. With the check of the book's pages running beside it, a failure waits for the verdict, so
// that a damaged book is told first and opens for its restore; it is told at the end in any case.
bool openData(AppContext& app, BookCheck* check = nullptr);
// The damage message, once for the run; true when the book is damaged. Waits for the check's verdict.
bool tellDamage(AppContext& app, BookCheck& check);

// The charging form that the setting ChargeMode names: charge, charge2 or chargenew.
QString chargeFormName(const QString& chargeModeSetting);
// Opens that form for a new receipt.
void chargeMode(AppContext& app);

// A child known so far by its name alone, as an import or a new entrant brings it: the name trimmed, its
// pinyin initials and the status "在校"; the child editor completes the rest.
Child childByName(const QString& name);

enum class Gate { Open, Refused, Failed };
// Whether the current operator may open a screen of the module. An unknown module and the built-in
// administrator always pass.
Gate permissionGate(AppContext& app, const QString& module, Error* error = nullptr);

}  // namespace tamsel

#pragma once

#include "core/app_context.h"

#include <QString>

namespace tamsel {

// Runs the schema upgrade, makes the stored pinyin initials of an older book again (once), and fills one
// data object per table, in the start's order. A table that cannot be read is reported once and refuses
// writes for the run; the others are filled all the same. False only when the upgrade failed.
bool openData(AppContext& app);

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

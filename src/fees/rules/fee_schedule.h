#pragma once

#include "core/app_context.h"
#include "fees/rules/money_moves.h"

namespace tamsel {

// What the fee-item editor saves.
struct ChargeItemInput {
    int levelId = 0;
    QString name;
    QString unit;
    Money price;
    QString memo;
    QString invalid;  // "是" withdrawn, "否" in use
};

// The editor's checks, in order: a name, then a fee level.
Verdict checkChargeItem(const ChargeItemInput& entry);

// Adds the item (editedId 0) or writes the entry over the stored one, as it stands in the file, in one
// transaction; an item deleted meanwhile is refused. On success gives the item's id.
MoveOutcome saveChargeItem(AppContext& app, Id editedId, const ChargeItemInput& entry, Id* savedId = nullptr);

// Whether a receipt line refers to the item.
Result<bool> chargeItemInUse(AppContext& app, Id chargeId);

// Deletes the item's row at once; on failure the row stays, in memory as in the file.
Result<void> deleteChargeItem(AppContext& app, Id chargeId);

}  // namespace tamsel

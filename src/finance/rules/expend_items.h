#pragma once

#include "core/app_context.h"
#include "core/refusal.h"

namespace tamsel {

// An item whose memo begins with the mark is the system's own: it is neither edited nor deleted.
bool isBuiltInItem(const ExpendItem& item);

// What the item editor holds; itemId 0 adds an item.
struct ItemDraft {
    Id itemId = 0;
    QString type;
    QString name;
    QString memo;
};

// Writes one item at once under its own transaction. Gives the item's id.
Outcome saveItem(AppContext& app, const ItemDraft& draft, Id* savedId = nullptr);

// Why the item may not be edited, if it may not.
Verdict itemEditable(const AppContext& app, Id itemId);
// Why the item may not be deleted: built in, or named by a record.
Verdict itemDeletable(const AppContext& app, Id itemId);
// Deletes the item in the file at once; on failure the item is back as it was.
Outcome deleteItem(AppContext& app, Id itemId);

}  // namespace tamsel

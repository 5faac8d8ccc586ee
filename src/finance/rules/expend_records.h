#pragma once

#include "core/app_context.h"
#include "core/refusal.h"

namespace tamsel {

// What the entry form holds. The amount is typed without a sign; the type gives it.
struct ExpendDraft {
    Id listId = 0;  // 0: a new record
    bool income = false;
    int itemId = 0;
    Money amount;
    DateTime date;
    QString code;
    QString invoice;
    QString mode;
    QString handle;
    QString memo;
};

// The memo of a record's cash-flow row.
QString expendCashMemo(bool income, const QString& itemName);

// Writes the record and its one cash-flow row in one transaction. A record gone from the file, or an item
// deleted since the form was filled, is refused and nothing is written. Gives the record's id.
Outcome saveRecord(AppContext& app, const ExpendDraft& draft, Id* savedId = nullptr);

// Deletes the record and its cash-flow row together, or neither.
Outcome deleteRecord(AppContext& app, Id listId);

}  // namespace tamsel

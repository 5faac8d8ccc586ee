#pragma once

#include "core/app_context.h"

#include <QStringList>

#include <vector>

namespace tamsel {

// One child's row of the per-child fee table.
struct ChildFeeRow {
    QString childName;
    Money total;               // every line of the child in the period, of any fee item
    std::vector<Money> items;  // one sum per item column
    int childId = 0;
};

struct ChildFeeTable {
    // The fee items in use of the level, in the order of the fee items, with their trimmed names.
    std::vector<Id> itemIds;
    QStringList captions;
    std::vector<ChildFeeRow> rows;
};

// What each child placed directly in the class was charged, item by item, on receipts dated from `from` to
// `to`, both days included. A child whose lines add up to 0 has no row.
ChildFeeTable childFeeTable(const AppContext& app, int classId, int levelId, QDate from, QDate to);

}  // namespace tamsel

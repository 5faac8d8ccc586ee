/*
 * Builds the table in three passes: the fee items give the columns, the receipt lines are added up
 * per child in a map, and the children are walked again to turn the sums into rows. The last pass
 * is needed because the map has no order of its own; it makes the rows follow the child table.
 */
#include "fees/rules/child_fee_table.h"

#include <unordered_map>

using namespace Qt::StringLiterals;

namespace tamsel {

ChildFeeTable childFeeTable(const AppContext& app, int classId, int levelId, QDate from, QDate to) {
    ChildFeeTable table;
    std::unordered_map<Id, size_t> column;
    for (const ChargeItem& item : app.chargeItem) {
        if (item.chargeLevelId != levelId || item.chargeInvalid.trimmed() != u"否"_s) continue;
        // The size before the push is the index of the new column, so itemIds, captions and a
        // row's items share one index.
        column.emplace(item.chargeId, table.itemIds.size());
        table.itemIds.push_back(item.chargeId);
        table.captions << item.chargeName.trimmed();
    }

    // Only the class's children are summed, so the lines of everyone else cost a lookup each.
    std::unordered_map<int, ChildFeeRow> sums;
    for (const Child& c : app.child)
        if (c.childTypeId == classId) sums.emplace(int(c.childId), ChildFeeRow{});
    // A class without children still returns its columns, only with no rows.
    if (sums.empty()) return table;
    const DateTime first = DateTime::fromDate(from);
    const DateTime last = DateTime::fromDate(to);
    for (const ChargeList& line : app.chargeList) {
        const Trans* t = app.trans.find(line.transId);
        if (!t) continue;
        const auto child = sums.find(t->childId);
        if (child == sums.end()) continue;
        const DateTime day = t->transDate.dateOnly();
        if (day < first || day > last) continue;
        ChildFeeRow& row = child->second;
        // The total grows before the column is looked up, so a line for an item without a column
        // counts here alone: 100 on a listed item and 30 on a withdrawn one give a total of 130
        // and a column of 100.
        row.total += line.listTotal;
        if (const auto c = column.find(line.chargeId); c != column.end()) {
            row.items.resize(table.itemIds.size());
            row.items[c->second] += line.listTotal;
        }
    }
    for (const Child& c : app.child) {
        if (c.childTypeId != classId) continue;
        ChildFeeRow& row = sums[int(c.childId)];
        // Lines of 100 and -100 cancel out and drop the row, even when they belong to different
        // items.
        if (row.total.isZero()) continue;
        row.childName = c.childName;
        row.childId = int(c.childId);
        // A child charged only for items without a column has no sums yet; this gives the row its
        // full width of zero amounts.
        row.items.resize(table.itemIds.size());
        table.rows.push_back(std::move(row));
    }
    return table;
}

}  // namespace tamsel

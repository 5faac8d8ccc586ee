/*
 * Answers two questions from the tables in memory: which receipts still have money owing in a
 * period, and what was collected on one receipt. Both scan a whole table, copy the matches and
 * sort the copies by id, so the result does not depend on the order of the table.
 */
#include "fees/rules/arrears_list.h"

#include <algorithm>

namespace tamsel {

std::vector<OweRow> arrearsRows(const AppContext& app, DateTime from, DateTime to) {
    std::vector<OweRow> rows;
    // Bounds and receipt dates are all cut to the day, so a receipt of 15:30 on the last day still
    // counts.
    const DateTime first = from.dateOnly();
    const DateTime last = to.dateOnly();
    for (const Trans& t : app.trans) {
        if (t.transArrears <= Money()) continue;
        const DateTime day = t.transDate.dateOnly();
        if (day < first || day > last) continue;
        const Child* c = app.child.find(t.childId);
        // A missing child leaves ct null too, so the single test below covers both and c can be
        // dereferenced after it.
        const ChildType* ct = c ? app.childType.find(c->childTypeId) : nullptr;
        if (!ct) continue;
        // The received amount is derived here: a sum of 500 with arrears of 200 gives 300.
        rows.push_back({t.transDate, t.transCode, c->childName, ct->childTypeName, t.transSum,
                        t.transSum - t.transArrears, t.transArrears, t.transHandle, t.transMemo, t.transId,
                        int(ct->childTypeId), c->childPinYin});
    }
    std::sort(rows.begin(), rows.end(),
              [](const OweRow& a, const OweRow& b) { return a.transId < b.transId; });
    return rows;
}

std::vector<OweList> collectionHistory(const AppContext& app, Id transId) {
    std::vector<OweList> rows;
    for (const OweList& o : app.oweList)
        if (o.transId == int(transId)) rows.push_back(o);
    std::sort(rows.begin(), rows.end(),
              [](const OweList& a, const OweList& b) { return a.oweListId < b.oweListId; });
    return rows;
}

}  // namespace tamsel

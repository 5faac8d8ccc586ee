/*
 * Joins stored receipt lines in memory with their receipt, child, class and fee item into flat
 * rows for display.
 */
#include "fees/rules/ledger.h"

#include <algorithm>
#include <tuple>

namespace tamsel {

std::vector<LedgerLine> ledgerLines(const AppContext& app, const std::function<bool(const Trans&)>& keep) {
    std::vector<LedgerLine> rows;
    for (const ChargeList& l : app.chargeList) {
        const Trans* t = app.trans.find(l.transId);
        // The filter runs per line, not per receipt, so a receipt of three lines is tested three
        // times.
        if (!t || !keep(*t)) continue;
        const Child* c = app.child.find(t->childId);
        const ChildType* ct = c ? app.childType.find(c->childTypeId) : nullptr;
        const ChargeItem* item = app.chargeItem.find(l.chargeId);
        if (!c || !ct || !item) continue;
        rows.push_back({t->transDate, t->transCode, c->childName, ct->childTypeName, item->chargeName,
                        l.listUnit, l.listCount, l.listPrice, l.listTotal, l.listMemo, t->transHandle,
                        t->transMode, c->childId, c->childTypeId, c->childPinYin, l.listId, t->transId});
    }
    // std::sort is not stable; the line id keeps lines of one date in a repeatable order.
    std::sort(rows.begin(), rows.end(), [](const LedgerLine& a, const LedgerLine& b) {
        return std::tie(a.transDate, a.listId) < std::tie(b.transDate, b.listId);
    });
    return rows;
}

}  // namespace tamsel

/*
 * Adds up charges over a period, grouped by class, by item and class, by item for one child, or by
 * child. Class and child totals read the sums on the receipts, which also carry the arrears; item
 * totals read the receipt lines, which give counts and amounts per item. Two shared walkers apply
 * the period and skip receipts whose child is gone, and each function supplies the grouping as a
 * callback. The class is the one on the child's record now, so earlier receipts of a child who
 * changed class count under the present class.
 */
#include "fees/rules/fee_statistics.h"

#include "platform/gbk.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace tamsel {

namespace {

// Names and units compare as the fixed-width fields they are stored in: trailing blanks do not count.
QString unpadded(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1].isSpace()) --n;
    return text.left(n);
}

// Packs two ids into one key, the first in the upper 32 bits: 7 and 3 give 7 * 2^32 + 3 =
// 30064771075. The step through quint32 matters for a negative b, whose sign bits would otherwise
// fill the upper half and wipe out a.
quint64 pairKey(int a, int b) {
    return (quint64(quint32(a)) << 32) | quint32(b);
}

// Calls back each line of a receipt in the period whose child exists, with the receipt and the child.
template <class F>
void eachLine(const AppContext& app, const ReceiptPeriod& period, F&& f) {
    for (const ChargeList& l : app.chargeList) {
        const Trans* t = app.trans.find(l.transId);
        if (!t || !period.contains(t->transDate)) continue;
        const Child* c = app.child.find(t->childId);
        if (!c) continue;
        f(l, *t, *c);
    }
}

// Calls back each receipt of the period whose child exists, with the child.
template <class F>
void eachReceipt(const AppContext& app, const ReceiptPeriod& period, F&& f) {
    for (const Trans& t : app.trans) {
        if (!period.contains(t.transDate)) continue;
        if (const Child* c = app.child.find(t.childId)) f(t, *c);
    }
}

// Received is what was charged less what is still owed.
template <class Row>
std::vector<Row> withReceived(std::map<int, Row>& groups) {
    // Runs once all receipts are added up, since the difference needs final sums: 500 charged and
    // 120 owed give 380. The map hands the rows over by ascending id, so no sort is needed. The
    // rows are moved out, which leaves the groups spent.
    std::vector<Row> rows;
    rows.reserve(groups.size());
    for (auto& [id, row] : groups) {
        row.received = row.charged - row.owed;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

std::vector<FeeClassTotal> classTotals(const AppContext& app, const ReceiptPeriod& period) {
    std::map<int, FeeClassTotal> byClass;
    eachReceipt(app, period, [&](const Trans& t, const Child& c) {
        // A child whose class no longer exists is left out, so these totals can be lower than the
        // sum over all receipts of the period.
        const ChildType* ct = app.childType.find(c.childTypeId);
        if (!ct) return;
        FeeClassTotal& row = byClass[c.childTypeId];
        row.childTypeId = c.childTypeId;
        row.childTypeName = ct->childTypeName;
        row.charged += t.transSum;
        row.owed += t.transArrears;
    });
    return withReceived(byClass);
}

std::vector<FeeItemTotal> itemTotals(const AppContext& app, const ReceiptPeriod& period,
                                     std::optional<int> childTypeId) {
    std::unordered_map<quint64, FeeItemTotal> groups;
    eachLine(app, period, [&](const ChargeList& l, const Trans&, const Child& c) {
        if (childTypeId && c.childTypeId != *childTypeId) return;
        // The key joins item and class, so item 4 charged in classes 1 and 2 gives two rows even
        // when no class filter is set.
        auto [it, added] = groups.try_emplace(pairKey(l.chargeId, c.childTypeId));
        FeeItemTotal& row = it->second;
        if (added) {
            const ChargeItem* item = app.chargeItem.find(l.chargeId);
            if (!item) {
                // try_emplace has already put in an empty row, which would otherwise show up as a
                // nameless result. The erase leaves row dangling, so the callback has to return at
                // once.
                groups.erase(it);
                return;
            }
            row.chargeName = item->chargeName;
            row.chargeUnit = item->chargeUnit;
            row.chargeId = l.chargeId;
            row.childTypeId = c.childTypeId;
        }
        row.count += l.listCount;
        row.total += l.listTotal;
    });
    std::vector<FeeItemTotal> rows;
    rows.reserve(groups.size());
    for (auto& [key, row] : groups) rows.push_back(std::move(row));
    // The hash map yields its rows in no fixed order; sorting by item and then class gives (4,1),
    // (4,2), (5,1).
    std::sort(rows.begin(), rows.end(), [](const FeeItemTotal& a, const FeeItemTotal& b) {
        return std::pair(a.chargeId, a.childTypeId) < std::pair(b.chargeId, b.childTypeId);
    });
    return rows;
}

std::vector<FeeItemTotal> childItemTotals(const AppContext& app, const ReceiptPeriod& period, int childId) {
    std::vector<FeeItemTotal> rows;
    // Holds positions in rows rather than pointers, because a growing vector may move its
    // elements.
    std::unordered_map<QString, size_t> byNameAndUnit;
    eachLine(app, period, [&](const ChargeList& l, const Trans& t, const Child& c) {
        if (t.childId != childId) return;
        const ChargeItem* item = app.chargeItem.find(l.chargeId);
        if (!item) return;
        const QString name = unpadded(item->chargeName);
        const QString unit = unpadded(item->chargeUnit);
        // A name holds no line break, so the pair is told apart by one.
        auto [it, added] = byNameAndUnit.try_emplace(name + u'\n' + unit, rows.size());
        // Items with different ids but the same name and unit share a row, which keeps the id of
        // the first line met. The size passed to try_emplace was taken before this push, so it is
        // the position of the new row.
        if (added) rows.push_back({name, unit, {}, {}, l.chargeId, c.childTypeId});
        FeeItemTotal& row = rows[it->second];
        row.count += l.listCount;
        row.total += l.listTotal;
    });
    // Sorting has to wait until every line is added, as it makes the stored positions invalid. The
    // unit decides only between equal names.
    std::sort(rows.begin(), rows.end(), [](const FeeItemTotal& a, const FeeItemTotal& b) {
        if (const int byName = compareGbk(a.chargeName, b.chargeName)) return byName < 0;
        return compareGbk(a.chargeUnit, b.chargeUnit) < 0;
    });
    return rows;
}

std::vector<FeeChildTotal> childTotals(const AppContext& app, const ReceiptPeriod& period,
                                       std::optional<int> childTypeId) {
    std::map<int, FeeChildTotal> byChild;
    eachReceipt(app, period, [&](const Trans& t, const Child& c) {
        // Children with class id 0 are left out even without a class filter, and asking for class
        // 0 therefore gives an empty list.
        if (c.childTypeId == 0 || (childTypeId && c.childTypeId != *childTypeId)) return;
        FeeChildTotal& row = byChild[int(c.childId)];
        row.childId = c.childId;
        row.childTypeId = c.childTypeId;
        row.childName = c.childName;
        row.charged += t.transSum;
        row.owed += t.transArrears;
    });
    return withReceived(byChild);
}

}  // namespace tamsel

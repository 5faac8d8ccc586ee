/*
 * Turns the records and cash-flow rows held in the AppContext into report rows: a journal, totals
 * per item, totals per month and a cash-flow list. Each report scans its table once, changes
 * nothing in it and returns new rows. The journal and the item totals leave out a record whose
 * item is not found, while the monthly totals count it.
 */
#include "finance/rules/expend_reports.h"

#include "core/pay_mode_match.h"

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace tamsel {

// Compares day numbers, not the full values. A null date lies in no period, and a start after the
// end lets nothing through.
bool inPeriod(DateTime day, DateTime from, DateTime to) {
    if (day.isNull()) return false;
    const qint64 d = day.dayNumber();
    return d >= from.dayNumber() && d <= to.dayNumber();
}

std::vector<JournalLine> journalLines(const AppContext& app, DateTime from, DateTime to,
                                      const QString* itemName) {
    std::vector<JournalLine> lines;
    for (const ExpendList& r : app.expendList) {
        if (!inPeriod(r.listDate, from, to)) continue;
        const ExpendItem* item = app.expendItem.find(r.listItemId);
        // A null itemName means no filter; a pointer to an empty string still filters, on items
        // with an empty name.
        if (!item || (itemName && item->itemName != *itemName)) continue;
        lines.push_back({r.listDate, item->itemType, item->itemName, r.listMoney, r.listMemo, r.listHandle,
                         r.listMode, r.listInvoice, r.listCode, r.listId, r.listItemId});
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const JournalLine& a, const JournalLine& b) { return a.listId < b.listId; });
    return lines;
}

std::vector<ItemTotal> itemTotals(const AppContext& app, DateTime from, DateTime to) {
    // Keyed by item id, so the rows come out in id order and two items of the same name stay two
    // rows.
    std::map<Id, Money> sums;
    for (const ExpendList& r : app.expendList)
        if (inPeriod(r.listDate, from, to) && app.expendItem.contains(r.listItemId))
            sums[r.listItemId] += r.listMoney;
    std::vector<ItemTotal> totals;
    totals.reserve(sums.size());
    for (const auto& [id, sum] : sums) {
        // Needs no null test: only ids that contains() accepted above have a sum.
        const ExpendItem* item = app.expendItem.find(id);
        totals.push_back({item->itemName, sum, item->itemType, id});
    }
    return totals;
}

std::vector<MonthTotal> monthlyTotals(const AppContext& app, int firstYear, int lastYear) {
    std::vector<MonthTotal> months;
    if (firstYear > lastYear) return months;
    months.resize(size_t(lastYear - firstYear + 1) * 12);
    for (const ExpendList& r : app.expendList) {
        if (r.listDate.isNull()) continue;
        const int year = r.listDate.year();
        if (year < firstYear || year > lastYear) continue;
        // Twelve slots a year: with firstYear 2020, March 2021 goes to slot 1 * 12 + 2 = 14.
        MonthTotal& m = months[size_t(year - firstYear) * 12 + size_t(r.listDate.month() - 1)];
        // The sign of the amount decides, not the type of the item.
        if (r.listMoney > Money())
            m.income += r.listMoney;
        else
            m.expense += r.listMoney;
    }
    for (size_t i = 0; i < months.size(); ++i) {
        MonthTotal& m = months[i];
        // The way back from slot to month: 14 gives 2020 + 1 and 14 % 12 + 1, so "2021年3月".
        m.month = QString::number(firstYear + int(i / 12)) + u'年' + QString::number(i % 12 + 1) + u'月';
        m.net = m.income + m.expense;
    }
    return months;
}

std::vector<CashFlow> cashFlowRows(const AppContext& app, DateTime from, DateTime to, const QString* mode) {
    const int width = textWidth(&CashFlow::cashFlowMode);
    std::vector<CashFlow> rows;
    for (const CashFlow& f : app.cashFlow)
        if (inPeriod(f.cashFlowDate, from, to) && (!mode || payModeMatches(f.cashFlowMode, *mode, width)))
            rows.push_back(f);
    return rows;
}

}  // namespace tamsel

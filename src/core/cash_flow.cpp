/*
 * Turns one money movement into a journal row: an id is drawn first, the entry's fields are copied
 * over, and the row goes to the cash flow buffer.
 */
#include "core/cash_flow.h"

using namespace Qt::StringLiterals;

namespace tamsel {

Result<void> appendCashFlow(AppContext& app, const CashFlowEntry& entry) {
    auto id = app.store.getNextId(u"CashFlow"_s);
    if (!id) return id.error();
    CashFlow row;
    row.cashFlowId = *id;
    row.cashFlowCode = entry.code;
    // Only the day of the movement is kept here; the time of day in cashFlowTime is that of the
    // saving.
    row.cashFlowDate = entry.date.dateOnly();
    row.cashFlowMoney = entry.money;
    row.cashFlowMode = entry.mode;
    row.cashFlowHandle = entry.handle;
    row.cashFlowMemo = entry.memo;
    row.cashFlowType = int(entry.type);
    row.cashFlowTime = app.clock->now();
    return app.cashFlow.append(std::move(row));
}

}  // namespace tamsel

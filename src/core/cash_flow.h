#pragma once

#include "core/app_context.h"
#include "platform/money.h"

#include <QString>

namespace tamsel {

// The kinds of money movement in the cash journal.
enum class CashFlowType { Receipt = 1, IncomeExpense = 2, Deposit = 3, Collection = 4 };

struct CashFlowEntry {
    CashFlowType type = CashFlowType::Receipt;
    int code = 0;  // the receipt's TransId, the income or expense record's ListId, else 0
    DateTime date;
    Money money;
    QString mode;
    QString handle;
    QString memo;
};

// Draws the next id and adds the row to the journal's buffer, stamped with the moment of saving.
Result<void> appendCashFlow(AppContext& app, const CashFlowEntry& entry);

}  // namespace tamsel

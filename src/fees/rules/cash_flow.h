#pragma once

#include "core/app_context.h"
#include "platform/money.h"

#include <QString>

namespace tamsel {

// The kinds of money movement in the cash journal.
enum class CashFlowType { Receipt = 1, IncomeExpense = 2, Deposit = 3, Collection = 4 };

struct CashFlowEntry {
    CashFlowType type = CashFlowType::Receipt;
    int code = 0;  // the receipt's TransId for a receipt, else 0
    DateTime date;
    Money money;
    QString mode;
    QString handle;
    QString memo;
};

// Draws the next id and adds the row to the journal's buffer, stamped with the moment of saving.
Result<void> appendCashFlow(AppContext& app, const CashFlowEntry& entry);

// An amount in a message or on a fee receipt: whole amounts without decimals, others with two.
QString amountText(Money amount);

// The sum of the child's arrears over its receipts in memory.
Money childArrears(const AppContext& app, int childId);

}  // namespace tamsel

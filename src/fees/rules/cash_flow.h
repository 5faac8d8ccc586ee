#pragma once

#include "core/app_context.h"
#include "core/cash_flow.h"
#include "platform/money.h"

#include <QString>

namespace tamsel {

// An amount in a message or on a fee receipt: whole amounts without decimals, others with two.
QString amountText(Money amount);

// The sum of the child's arrears over its receipts in memory.
Money childArrears(const AppContext& app, int childId);

}  // namespace tamsel

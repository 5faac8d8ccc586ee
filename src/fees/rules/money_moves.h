#pragma once

#include "core/app_context.h"
#include "core/refusal.h"
#include "platform/money.h"

#include <optional>

namespace tamsel {

// The end of a save that is not a receipt.
using MoveOutcome = Outcome;

// Voids a receipt: its row, lines and receipt cash rows go, and what it took returns to the child's balance.
// Its collections and their cash rows stay.
MoveOutcome voidReceipt(AppContext& app, Id transId);

struct Deposit {
    int childId = 0;
    QString childName;
    Money amount;
    QString mode;
    QString handle;
    DateTime date;
};
// Adds the payment to the balance as it stands in the file. Gives the new balance.
MoveOutcome saveDeposit(AppContext& app, const Deposit& deposit, Money* newBalance = nullptr);

struct Collection {
    Id transId = 0;
    QString childName;
    Money amount;
    QString mode;
    QString handle;
    DateTime date;
};
// Takes the payment from the receipt's arrears as they stand in the file.
MoveOutcome saveCollection(AppContext& app, const Collection& collection, Money* arrearsLeft = nullptr);

}  // namespace tamsel

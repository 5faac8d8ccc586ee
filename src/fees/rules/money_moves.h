#pragma once

#include "core/app_context.h"
#include "core/refusal.h"
#include "platform/money.h"

#include <optional>

namespace tamsel {

// The end of a save that is not a receipt.
using MoveOutcome = Outcome;

// What a void moves. The collections on the receipt stay booked in the cash journal; the cash paid on the
// receipt itself is to be handed back (below 0: collected again), and what it took returns to the balance.
struct VoidFigures {
    Money collected;
    Money cashBack;
    Money toBalance;
};
// The figures of the receipt as the file holds them; nullopt when it is gone.
Result<std::optional<VoidFigures>> voidFigures(AppContext& app, Id transId);
// The question before the void, and the notice after it when collections stay booked.
QString voidQuestion(const VoidFigures& figures);
QString voidNotice(const VoidFigures& figures);

// Voids a receipt: its row, lines and receipt cash rows go, and what it took returns to the child's balance.
// Its collections and their cash rows stay. Gives what it moved.
MoveOutcome voidReceipt(AppContext& app, Id transId, VoidFigures* moved = nullptr);

struct Deposit {
    int childId = 0;
    QString childName;
    Money amount;
    QString mode;
    QString handle;
    DateTime date;
    bool belowZeroAgreed = false;  // the office has agreed that the refund leaves the balance below 0
};
// Adds the payment to the balance as it stands in the file. Gives the new balance. A refund that leaves the
// balance below 0 is refused with a question (its icon) until the office agrees to it.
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

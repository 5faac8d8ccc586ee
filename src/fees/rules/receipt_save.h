#pragma once

#include "core/app_context.h"
#include "core/refusal.h"
#include "fees/rules/cash_flow.h"
#include "platform/money.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tamsel {

struct ReceiptLine {
    int chargeId = 0;
    QString name;
    QString unit;
    Money count;
    Money price;
    Money total;
    QString memo;
};

// A receipt as a charging form or the receipt editor holds it.
struct ReceiptDraft {
    Id storedId = 0;        // the receipt being edited; 0 for a new one
    Money collectedAtOpen;  // the editor: what had been collected on it when it was read
    QString code;
    DateTime date;
    int childId = 0;
    QString childName;
    QString memo;
    QString mode;
    QString handle;
    Money arrears;  // as typed; the switch on "否" gives 0
    std::vector<ReceiptLine> lines;
    // A new entrant enrolled by the same save: the child's row, whose id the save draws.
    std::optional<Child> newChild;
};

// What the save books, worked out from the books as they stand.
struct ReceiptMoney {
    Money sum;        // the sum of the lines
    Money arrears;    // left owing, as it will be stored
    Money collected;  // collections already made on the receipt being edited
    Money received;   // sum less arrears less collections
    Money prepaid;    // taken from the child's balance
    Money cash;       // booked in the cash journal; below 0 a refund
    Money balance;    // the child's balance after the save
    QString note;     // the prepayment message, empty when none is due
};

struct SavedReceipt {
    Id transId = 0;
    int childId = 0;
    ReceiptMoney money;
};

// A save ends in one of three ways: saved, refused (the message, nothing written) or failed in the database.
struct ReceiptSaveOutcome {
    std::optional<SavedReceipt> saved;
    Verdict refused;
    std::optional<Error> failed;
};

// A figure in a message about money: always with its two decimals, so that the office pays or hands back
// 476.50 and not a rounded 477.
QString noteAmount(Money amount);

// The lines that a save stores: those whose quantity is not 0.
std::vector<ReceiptLine> storedLines(const std::vector<ReceiptLine>& lines);

// The amount left owing that a receipt of this sum stores: none when the sum is 0 or less.
inline Money storedArrears(Money sum, Money typed) {
    return sum > Money() ? typed : Money();
}

// What the save would book now, for the form's "本单实收". Refused when the figures cannot be saved.
Result<ReceiptMoney> previewReceipt(AppContext& app, const ReceiptDraft& draft);

// Stores the receipt as one transaction: a new one, the edited one under a new id with its collections, or a
// new entrant's first one together with the child. A new entrant's id is drawn before the checks of the
// number and the lines, and stays used whatever follows.
ReceiptSaveOutcome saveReceipt(AppContext& app, const ReceiptDraft& typed);

// Inside an open save: draws the receipt's TransId, then a ListId for each line, then the cash row's id, and
// adds the rows to the buffers. The header's id is ignored; the cash row, when given, points to the receipt.
Result<Id> appendReceipt(AppContext& app, Trans header, const std::vector<ReceiptLine>& lines,
                         std::optional<CashFlowEntry> cash);

// A refusal when a fee item of the lines has been deleted from the file since the form took it.
Result<Verdict> checkItemsThere(AppContext& app, const std::vector<ReceiptLine>& lines);

// The sum of Price2 of the receipt's collections, read from the file.
Result<Money> collectedOn(AppContext& app, Id transId);

}  // namespace tamsel

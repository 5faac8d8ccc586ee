#pragma once

#include "core/app_context.h"
#include "core/refusal.h"
#include "fees/rules/receipt_save.h"

#include <optional>
#include <vector>

namespace tamsel {

// One list of fee items charged to every child of a class, each on a receipt of its own paid in cash.
struct BatchDraft {
    int classId = 0;
    DateTime date;
    QString handle;
    std::vector<ReceiptLine> lines;
};

struct BatchOutcome {
    std::vector<Id> transIds;  // the receipts made, in the order of the children
    Verdict refused;
    std::optional<Error> failed;
    bool saved() const { return !refused && !failed; }
};

// The children that a batch of the class charges, in the order in which they are held. Former pupils keep
// their class id, so graduates and leavers are left out.
std::vector<int> batchChildren(const AppContext& app, int classId);

// Stores every child's receipt, its lines and its cash row as one transaction.
BatchOutcome saveBatch(AppContext& app, const BatchDraft& draft);

}  // namespace tamsel

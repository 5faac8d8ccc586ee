#pragma once

#include "core/app_context.h"

#include <functional>
#include <vector>

namespace tamsel {

// One line of a receipt as the fee ledger lists it.
struct LedgerLine {
    DateTime transDate;
    QString transCode;
    QString childName;
    QString childTypeName;
    QString chargeName;
    QString listUnit;
    Money listCount;
    Money listPrice;
    Money listTotal;
    QString listMemo;
    QString transHandle;
    QString transMode;
    int childId = 0;
    int childTypeId = 0;
    QString childPinYin;
    Id listId = 0;
    Id transId = 0;
};

// The lines of the receipts that keep passes, by date and then line id; a line shows only when its
// receipt, the receipt's child, that child's class and the line's fee item all exist.
std::vector<LedgerLine> ledgerLines(const AppContext& app, const std::function<bool(const Trans&)>& keep);

}  // namespace tamsel

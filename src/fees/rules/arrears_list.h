#pragma once

#include "core/app_context.h"
#include "platform/money.h"

#include <vector>

namespace tamsel {

// A receipt that still carries arrears, as the arrears list shows it.
struct OweRow {
    DateTime transDate;
    QString transCode;
    QString childName;
    QString childTypeName;
    Money transSum;
    Money transreceive;  // the sum less the arrears
    Money transArrears;
    QString transHandle;
    QString transMemo;
    Id transId = 0;
    int childTypeId = 0;
    QString childPinYin;
};

// The receipts dated from one day to another, both included, whose arrears are above 0 and whose child and
// class exist, in the order of their ids.
std::vector<OweRow> arrearsRows(const AppContext& app, DateTime from, DateTime to);

// The collections on a receipt, in the order they were recorded.
std::vector<OweList> collectionHistory(const AppContext& app, Id transId);

}  // namespace tamsel

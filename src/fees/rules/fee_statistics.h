#pragma once

#include "core/app_context.h"
#include "platform/money.h"

#include <optional>
#include <vector>

namespace tamsel {

// The receipts dated from the first to the last day, both included.
struct ReceiptPeriod {
    DateTime from;
    DateTime to;
    bool contains(DateTime date) const {
        const DateTime day = date.dateOnly();
        return day >= from.dateOnly() && day <= to.dateOnly();
    }
};

// Charged is the receipts' sum, owed their present arrears, received the difference; a receipt counts under
// its child's present class.
struct FeeClassTotal {
    QString childTypeName;
    Money charged;
    Money received;
    Money owed;
    int childTypeId = 0;
};

struct FeeChildTotal {
    QString childName;
    Money charged;
    Money received;
    Money owed;
    int childId = 0;
    int childTypeId = 0;
};

struct FeeItemTotal {
    QString chargeName;
    QString chargeUnit;
    Money count;
    Money total;
    int chargeId = 0;  // the first fee item of the row, where items of one name and unit merge
    int childTypeId = 0;
};

// Per class that exists, in class-id order. Receipts of a child that is gone, or without a class, count
// in no row.
std::vector<FeeClassTotal> classTotals(const AppContext& app, const ReceiptPeriod& period);

// Per fee item and the child's present class, in that order; children without a class count too. Given a
// class, only its children. Lines of a fee item that is gone are left out.
std::vector<FeeItemTotal> itemTotals(const AppContext& app, const ReceiptPeriod& period,
                                     std::optional<int> childTypeId = std::nullopt);

// One child's lines per item name and unit, so that items of one name and unit from two fee levels are
// one row; in the order of the name and the unit.
std::vector<FeeItemTotal> childItemTotals(const AppContext& app, const ReceiptPeriod& period, int childId);

// Per child whose class id is not 0, in child-id order; a class that is gone does not keep its children
// out. Given a class, only its children.
std::vector<FeeChildTotal> childTotals(const AppContext& app, const ReceiptPeriod& period,
                                       std::optional<int> childTypeId = std::nullopt);

}  // namespace tamsel

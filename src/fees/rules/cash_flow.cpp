/*
 * Formats amounts for reading and adds up what one child owes across the receipts.
 */
#include "fees/rules/cash_flow.h"

using namespace Qt::StringLiterals;

namespace tamsel {

QString amountText(Money amount) {
    const Money cents = amount.rounded(2);
    // Rounding comes first and decides the form: 12.004 becomes 12.00 and shows as 12, while 12.5
    // shows as 12.50.
    if (cents.raw() % Money::kScale == 0) return QString::number(cents.raw() / Money::kScale);
    return cents.toString(2);
}

Money childArrears(const AppContext& app, int childId) {
    Money sum;
    for (const Trans& t : app.trans)
        if (t.childId == childId) sum += t.transArrears;
    return sum;
}

}  // namespace tamsel

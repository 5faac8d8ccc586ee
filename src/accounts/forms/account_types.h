#pragma once

#include "accounts/controls/tree_view.h"
#include "core/app_context.h"

#include <vector>

namespace tamsel {

// The account types as the coded rows of a type tree.
inline std::vector<controls::CodedRow> accountTypeRows(const AppContext& app) {
    std::vector<controls::CodedRow> rows;
    for (const AccountType& t : app.accountType)
        rows.push_back({t.accountTypeKey, t.accountTypeName, t.accountTypeId});
    return rows;
}

}  // namespace tamsel

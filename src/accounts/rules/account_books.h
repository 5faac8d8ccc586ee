#pragma once

#include "core/app_context.h"

#include <QStringList>

namespace tamsel {

// Gives an older book the account tables it lacks, then reads the accounts, their types, the income and
// expense items and the entries that are not read yet.
Result<void> openAccountBooks(AppContext& app);

// The overview's groups, in the order it shows them: the names of the top-level account types.
const QStringList& accountGroups();

// The name of the top-level type above an account type, or its own name when it is one; empty for a type
// that is not there.
QString accountGroup(const AppContext& app, const QString& accountTypeId);

}  // namespace tamsel

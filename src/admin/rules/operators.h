#pragma once

#include "core/app_context.h"
#include "core/refusal.h"

#include <QString>

#include <vector>

namespace tamsel {

struct LoggedIn {
    int userId = -1;
    QString userName;
};

// Who the typed name and password are. "admin" in any case is always the built-in administrator, whose
// password is the stored form in the setting admin; any other name is the first operator of that trimmed
// name whose password matches.
std::variant<LoggedIn, Refusal> checkLogin(const QString& adminStored, const Table<SysUser>& users,
                                           const QString& name, const QString& password);

// An operator as the editor hands it over; userId 0 is a new one.
struct OperatorEdit {
    Id userId = 0;
    QString name;
    QString memo;
    QString password;
    QString confirmation;
    bool setPassword = true;
    std::vector<int> modelIds;  // the ticked modules, in the list's order
};

// The rules that need no database, in the editor's order; the question about no permission is the form's.
Verdict checkOperator(const OperatorEdit& edit);
// Writes the operator and replaces its permissions in one transaction; gives its id.
Result<Id> saveOperator(AppContext& app, const OperatorEdit& edit);
// The modules granted to an operator.
Result<std::vector<int>> permittedModels(AppContext& app, Id userId);
// True when a receipt names the operator.
Result<bool> operatorIsUsed(AppContext& app, Id userId);
// Deletes the operator and all its permissions together.
Result<void> deleteOperator(AppContext& app, Id userId);
// Sets the password of whoever is logged in: the setting admin for the administrator, else the operator row.
Result<void> changeOwnPassword(AppContext& app, const QString& password);

}  // namespace tamsel

#include "accounts/rules/account_books.h"

#include "core/database.h"

using namespace Qt::StringLiterals;

namespace tamsel {

Result<void> openAccountBooks(AppContext& app) {
    if (auto r = addAccountTables(app.conn); !r) return r;
    // A table read once stays as the screens keep it; reading it again under an open list would pull the
    // rows from under its grid.
    for (TableBase* table :
         std::initializer_list<TableBase*>{&app.account, &app.accountType, &app.capitalType, &app.capital})
        if (table->count() == 0)
            if (auto r = table->fill(); !r) return r;
    return {};
}

const QStringList& accountGroups() {
    static const QStringList groups = {u"园务管理"_s, u"财务管理"_s, u"系统维护"_s};
    return groups;
}

QString accountGroup(const AppContext& app, const QString& accountTypeId) {
    const AccountType* type = app.accountType.find(accountTypeId.trimmed());
    if (!type) return {};
    const QString top = type->accountTypeKey.trimmed().left(4);
    for (const AccountType& t : app.accountType)
        if (t.accountTypeKey.trimmed() == top) return t.accountTypeName.trimmed();
    return {};
}

}  // namespace tamsel

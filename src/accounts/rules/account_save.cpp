/*
 * Checks and writes accounts: adding, changing and deleting. Outcomes separate a refusal, which
 * the user can put right, from a failure of the data layer. saveAccount finishes its checks before
 * it opens a transaction, while deleteAccount first asks the database whether entries still use
 * the account.
 */
#include "accounts/rules/account_save.h"

#include "accounts/rules/account_books.h"
#include "core/transaction.h"

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

Refusal stop(const QString& message, const QString& field = {}) {
    return Refusal{message, u"错误"_s, MessageIcon::Critical, field, 0};
}

// The counter makes the id; an id already taken in an older book is passed over.
Result<QString> nextAccountId(AppContext& app) {
    for (;;) {
        auto n = app.store.getNextId(u"Account"_s);
        if (!n) return n.error();
        // Number 42 becomes "_000000042", ten characters in all; 1000000000 would make eleven, and
        // the size check then ends the search.
        const QString id = u'_' + QString::number(*n).rightJustified(9, u'0');
        if (id.size() > 10) return failure(u"帐户编号已用完。"_s);
        if (!app.account.contains(id)) return id;
    }
}

}  // namespace

std::optional<Money> typedAmount(const QString& text, bool* outOfRange) {
    const std::optional<Money> m = Money::parse(text.trimmed(), outOfRange);
    // An amount that rounding to two places would change is rejected, not rounded: 1200.50 passes,
    // 12.345 gives nullopt.
    if (!m || m->rounded(2) != *m) return std::nullopt;
    return m;
}

AccountOutcome saveAccount(AppContext& app, const AccountDraft& d) {
    AccountOutcome out;
    const bool adding = d.accountId.isEmpty();
    if (d.accountTypeId.trimmed().isEmpty() || !app.accountType.contains(d.accountTypeId.trimmed())) {
        out.refused = stop(u"请选择所属类别！"_s, u"AccountTypeId"_s);
        return out;
    }
    if (d.accountName.trimmed().isEmpty()) {
        out.refused = stop(u"请输帐户名称！"_s, u"AccountName"_s);
        return out;
    }
    std::optional<Money> opening;
    // The opening balance is read only for a new account; a change leaves the stored balance
    // alone, whatever the draft holds in that field.
    if (adding) {
        bool outOfRange = false;
        opening = typedAmount(d.opening, &outOfRange);
        if (!opening && outOfRange) {
            out.refused = stop(u"金额超出范围，请检查！"_s, u"AccountMoney"_s);
            return out;
        }
        if (!opening) {
            out.refused = stop(u"当前余额应是数字，最多两位小数，如 1200.50！"_s, u"AccountMoney"_s);
            return out;
        }
    } else if (!app.account.contains(d.accountId)) {
        out.refused = stop(u"数据可能已被删除！"_s);
        return out;
    }

    Transaction save(app.conn, app.account);
    // Adding and changing share this step, so the stored group name is worked out again whenever
    // the type may have changed.
    const auto fill = [&](Account& a) {
        a.accountTypeId = d.accountTypeId.trimmed();
        a.accountName = d.accountName.trimmed();
        a.accountHuman = d.accountHuman.trimmed();
        a.accountMemo = d.accountMemo.trimmed();
        a.accountType = accountGroup(app, a.accountTypeId);
    };
    if (adding) {
        auto id = nextAccountId(app);
        if (!id) {
            out.failed = id.error();
            return out;
        }
        Account a;
        a.accountId = *id;
        a.accountMoney = *opening;
        fill(a);
        if (auto r = app.account.append(a); !r) {
            out.failed = r.error();
            return out;
        }
        out.accountId = *id;
    } else {
        app.account.modify(d.accountId, fill);
        out.accountId = d.accountId;
    }
    // The id is already set when a commit fails, so callers must look at failed before they rely
    // on accountId.
    if (auto r = save.commit(); !r) out.failed = r.error();
    return out;
}

AccountOutcome deleteAccount(AppContext& app, const QString& accountId) {
    AccountOutcome out;
    out.accountId = accountId;
    auto used = app.conn.query(u"SELECT 1 FROM Capital WHERE AccountId=? LIMIT 1"_s, {accountId});
    if (!used) {
        out.failed = used.error();
        return out;
    }
    if (!used->empty()) {
        out.refused = stop(u"此收支项目已经使用，不能删除！"_s);
        return out;
    }
    if (!app.account.remove(accountId)) return out;
    // The row leaves the table in memory first; if the write fails it is put back, so that the
    // screens do not lose an account the database still has.
    if (auto r = app.account.writeBackRow(accountId); !r) {
        app.account.revertRow(accountId);
        out.failed = r.error();
    }
    return out;
}

}  // namespace tamsel

/*
 * Books one income or expense to an account and builds the lines that the account screens list.
 * saveMoneyEntry checks the form against the tables in memory first, then opens a transaction,
 * reads the account row again and writes the entry and the new balance together; a refusal or an
 * error comes back in the outcome. The list builders only read the tables: they look up names,
 * sort and return finished lines. Ids are trimmed before a lookup.
 */
#include "accounts/rules/money_entry.h"

#include "accounts/rules/account_save.h"
#include "core/transaction.h"
#include "platform/gbk.h"

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// The field names the input that the refusal is about; without one it stays empty.
Refusal stop(const QString& message, const QString& field = {}) {
    return Refusal{message, u"错误"_s, MessageIcon::Critical, field, 0};
}

// A negative count gives an empty string. Callers rely on this: a key of 2 characters asks for 2 -
// 4 = -2 blanks.
QString blanks(qsizetype n) {
    return QString(std::max<qsizetype>(n, 0), u' ');
}

}  // namespace

// A caller must look at refused and failed before using the balance, which is already set when a
// later step fails. capitalId stays 0 until the commit has succeeded.
EntryOutcome saveMoneyEntry(AppContext& app, const MoneyEntry& e) {
    EntryOutcome out;
    if (e.date.isNull()) {
        out.refused = stop(u"请输入收支日期！"_s, u"date"_s);
        return out;
    }
    if (e.accountId.trimmed().isEmpty() || !app.account.contains(e.accountId.trimmed())) {
        out.refused = stop(u"请选择收支帐户！"_s, u"AccountId"_s);
        return out;
    }
    bool outOfRange = false;
    const std::optional<Money> amount = typedAmount(e.amount, &outOfRange);
    // A number out of range also comes back as no amount, so this case has to be tested before the
    // general one to give its own message.
    if (!amount && outOfRange) {
        out.refused = stop(u"金额超出范围，请检查！"_s, u"Money"_s);
        return out;
    }
    if (!amount) {
        out.refused = stop(u"金额应是数字，最多两位小数，如 1200.50！"_s, u"Money"_s);
        return out;
    }
    if (amount->isZero() || amount->isNegative()) {
        out.refused = stop(u"金额必须大于0！"_s, u"Money"_s);
        return out;
    }
    const CapitalType* item = app.capitalType.find(e.capitalTypeId.trimmed());
    // itemChoices leaves out the same ids, so an item refused here is not one the list offers.
    if (!item || item->capitalTypeId.startsWith(u'#')) {
        out.refused = stop(u"请选择收支项目！"_s, u"CapitalTypeId"_s);
        return out;
    }
    const QString kind = item->capitalTypeType.trimmed();
    // The kind decides the sign of the entry, so an item with any other text cannot be booked.
    if (kind != u"收入"_s && kind != u"支出"_s) {
        out.refused = stop(u"此收支项目没有注明是收入还是支出，不能使用！"_s, u"CapitalTypeId"_s);
        return out;
    }
    const Money signedAmount = kind == u"收入"_s ? *amount : -*amount;
    const QString accountId = e.accountId.trimmed();

    Transaction save(app.conn, app.capital, app.account);
    // The balance in memory may be older than the file, so the row is read again inside the
    // transaction before anything is added to it. The earlier contains() test saw only the memory.
    if (auto r = app.account.refreshRow(accountId); !r) {
        out.failed = r.error();
        return out;
    }
    const Account* account = app.account.find(accountId);
    if (!account) {
        out.refused = stop(u"数据可能已被删除！"_s, u"AccountId"_s);
        return out;
    }
    try {
        // The amount carries its sign: a balance of 100.00 with an expense of 30.50 becomes 69.50,
        // with an income of 30.50 it becomes 130.50.
        out.balance = account->accountMoney + signedAmount;
    } catch (const MoneyOverflow&) {
        out.refused = stop(u"金额超出范围，请检查！"_s, u"Money"_s);
        return out;
    }
    auto id = app.store.getNextId(u"Capital"_s);
    if (!id) {
        out.failed = id.error();
        return out;
    }
    Capital c;
    c.capitalId = *id;
    c.accountId = accountId;
    c.capitalDate = e.date;
    c.capitalHuman = e.human.trimmed();
    c.capitalMemo = e.memo.trimmed();
    c.capitalMoney = signedAmount;
    c.capitalTypeId = item->capitalTypeId;
    if (auto r = app.capital.append(c); !r) {
        out.failed = r.error();
        return out;
    }
    app.account.modify(accountId, [&](Account& a) { a.accountMoney = out.balance; });
    if (auto r = save.commit(); !r) {
        out.failed = r.error();
        return out;
    }
    out.capitalId = *id;
    return out;
}

// A key grows by four characters a level. Type "0001" has its heading at 0 blanks and its accounts
// at 4; sub-type "00010002" has them at 4 and 8. Since a key sorts before the longer keys that
// begin with it, the sub-type follows the accounts of "0001".
std::vector<ChoiceLine> accountChoices(const AppContext& app) {
    struct Ordered {
        QString key;
        QString accountId;
        ChoiceLine line;
    };
    std::vector<Ordered> rows;
    for (const AccountType& t : app.accountType) {
        const QString key = t.accountTypeKey.trimmed();
        rows.push_back(
            {key, QString(), {blanks(key.size() - 4) + t.accountTypeName.trimmed(), QString(), {}}});
    }
    for (const Account& a : app.account) {
        const AccountType* t = app.accountType.find(a.accountTypeId.trimmed());
        // An account whose type is not found has no key to sort by and is left out of the list.
        if (!t) continue;
        const QString key = t->accountTypeKey.trimmed();
        rows.push_back({key,
                        a.accountId.trimmed(),
                        {blanks(key.size()) + a.accountName.trimmed(), a.accountHuman.trimmed(),
                         a.accountId.trimmed()}});
    }
    // A heading's empty id puts it above the accounts of its type.
    std::stable_sort(rows.begin(), rows.end(), [](const Ordered& x, const Ordered& y) {
        return std::tie(x.key, x.accountId) < std::tie(y.key, y.accountId);
    });
    std::vector<ChoiceLine> lines;
    lines.reserve(rows.size());
    for (Ordered& r : rows) lines.push_back(std::move(r.line));
    return lines;
}

std::vector<ChoiceLine> itemChoices(const AppContext& app) {
    // These point into the table itself, so they hold only while it is unchanged.
    std::vector<const CapitalType*> items;
    for (const CapitalType& t : app.capitalType)
        if (!t.capitalTypeId.startsWith(u'#')) items.push_back(&t);
    std::stable_sort(items.begin(), items.end(), [](const CapitalType* x, const CapitalType* y) {
        const QString xt = x->capitalTypeType.trimmed(), yt = y->capitalTypeType.trimmed();
        // Kinds descending in the office's code page: 支出 before 收入.
        if (const int kind = compareGbk(xt, yt); kind != 0) return kind > 0;
        return x->capitalTypeKey.trimmed() < y->capitalTypeKey.trimmed();
    });
    std::vector<ChoiceLine> lines;
    lines.reserve(items.size());
    for (const CapitalType* t : items)
        lines.push_back({blanks(t->capitalTypeKey.trimmed().size() - 4) + t->capitalTypeName.trimmed(),
                         t->capitalTypeType.trimmed(), t->capitalTypeId});
    return lines;
}

std::vector<EntryLine> entryLines(const AppContext& app) {
    std::vector<EntryLine> lines;
    for (const Capital& c : app.capital) {
        EntryLine l;
        l.capitalId = c.capitalId;
        l.date = c.capitalDate;
        const Account* a = app.account.find(c.accountId.trimmed());
        // Where the account or the item is no longer found, its id stands in for the name, so the
        // entry still shows.
        l.account = a ? a->accountName.trimmed() : c.accountId.trimmed();
        const CapitalType* t = app.capitalType.find(c.capitalTypeId.trimmed());
        l.item = t ? t->capitalTypeName.trimmed() : c.capitalTypeId.trimmed();
        // The sign picks the column and an expense is shown without its minus; a zero amount would
        // go under income.
        if (c.capitalMoney.isNegative())
            l.expense = -c.capitalMoney;
        else
            l.income = c.capitalMoney;
        l.memo = c.capitalMemo;
        lines.push_back(std::move(l));
    }
    // Entries of the same date are ordered by id, the higher one first.
    std::sort(lines.begin(), lines.end(), [](const EntryLine& x, const EntryLine& y) {
        if (!(x.date == y.date)) return y.date < x.date;
        return x.capitalId > y.capitalId;
    });
    return lines;
}

}  // namespace tamsel

#pragma once

#include "core/app_context.h"
#include "core/refusal.h"

#include <optional>
#include <vector>

namespace tamsel {

// An income or expense against an account, as the entry form hands it over.
struct MoneyEntry {
    DateTime date;
    QString accountId;
    QString amount;  // as typed
    QString capitalTypeId;
    QString human;
    QString memo;
};

struct EntryOutcome {
    Id capitalId = 0;
    Money balance;  // the account's balance after the entry
    Verdict refused;
    std::optional<Error> failed;
};

// Writes one entry and moves the account's balance as it stands in the file, up for an income item and
// down for an expense, in one transaction.
EntryOutcome saveMoneyEntry(AppContext& app, const MoneyEntry& entry);

// A line of a two-column drop-down list: what it shows and the id it gives, empty for a heading.
struct ChoiceLine {
    QString text;
    QString second;
    QString id;
};
// Each account type as a heading over its accounts, sub-types after their parent's accounts, each level
// indented by four blanks; the second column is the owner.
std::vector<ChoiceLine> accountChoices(const AppContext& app);
// The items that can be booked to, incomes first, indented by level; the second column is the kind.
std::vector<ChoiceLine> itemChoices(const AppContext& app);

// The lines of the journal of entries, the latest first.
struct EntryLine {
    Id capitalId = 0;
    DateTime date;
    QString account;
    QString item;
    Money income;
    Money expense;
    QString memo;
};
std::vector<EntryLine> entryLines(const AppContext& app);

}  // namespace tamsel

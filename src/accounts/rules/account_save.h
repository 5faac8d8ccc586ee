#pragma once

#include "core/app_context.h"
#include "core/refusal.h"

#include <optional>

namespace tamsel {

// What the account editor hands over; the opening balance is read only when an account is added.
struct AccountDraft {
    QString accountId;  // empty: a new account
    QString accountTypeId;
    QString accountName;
    QString accountHuman;
    QString accountMemo;
    QString opening;
};

struct AccountOutcome {
    QString accountId;  // the account saved or deleted
    Verdict refused;
    std::optional<Error> failed;
    bool done() const { return !refused && !failed; }
};

// Adds or changes an account. A new account gets a fresh id of ten characters beginning with "_" and
// starts at its opening balance; a change leaves the balance alone. Its group is its type's top-level name.
AccountOutcome saveAccount(AppContext& app, const AccountDraft& draft);

// Deletes an account that has no entries.
AccountOutcome deleteAccount(AppContext& app, const QString& accountId);

// An amount as typed: a number with at most two decimals. A number beyond the range of amounts is none, and
// says so through outOfRange.
std::optional<Money> typedAmount(const QString& text, bool* outOfRange = nullptr);

}  // namespace tamsel

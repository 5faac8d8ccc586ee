#pragma once

#include "core/connection.h"
#include "core/settings_store.h"
#include "platform/result.h"

namespace tamsel {

// Books whose stored pinyin initials follow the readings of this release carry this mark in Setting.
inline constexpr char16_t kInitialsRuleKey[] = u"PinYinRule";
inline constexpr char16_t kInitialsRule[] = u"2";

// Once per book: the initials stored for children, staff and leavers, made from their names by an older
// rule, are made again from the names, all in one span that also sets the mark; a book that has the mark is
// left untouched. No span stays open afterwards.
Result<void> renewStoredInitials(Connection& conn);

// A new book's initials are made by this release from the start.
Result<void> markInitialsCurrent(SettingsStore& store);

}  // namespace tamsel

#pragma once

#include "core/refusal.h"
#include "core/schema.h"

#include <QString>

#include <utility>
#include <vector>

namespace tamsel {

// The names of a list as edited, in the list's order: a repeated name is refused first (its second
// occurrence), then an empty one. Names are the same when equal once trailing blanks go; case counts.
Verdict checkListNames(const std::vector<std::pair<Id, QString>>& rows, const QString& emptyMessage,
                       const QString& field);

}  // namespace tamsel

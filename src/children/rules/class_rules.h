#pragma once

#include "core/refusal.h"
#include "core/schema.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tamsel {

// The classes as edited: a repeated name first (its second occurrence), then an empty one.
Verdict checkClassNames(const std::vector<std::pair<Id, QString>>& classes);

// Whether a class may be moved under the target (0: the top). The walk goes up from the target through
// the parents that parentOf gives (nothing for a class that has no row) and ends at the top or at a class
// that is missing; meeting the moved class on the way refuses the move.
Verdict checkClassMove(const std::function<std::optional<Id>(Id)>& parentOf, Id moved, Id target);

}  // namespace tamsel

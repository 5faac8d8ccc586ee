#pragma once

#include "core/app_context.h"

#include <vector>

namespace tamsel {

struct ClearChoice {
    bool formerPupils = false;
    bool business = false;
    bool basics = false;
};

// Empties the chosen groups of tables in one transaction. Every failed statement is gathered (no message
// while the span is open); any failure rolls the whole clearing back, and the rows in memory are those of
// the database again.
std::vector<Error> clearData(AppContext& app, ClearChoice choice);

}  // namespace tamsel

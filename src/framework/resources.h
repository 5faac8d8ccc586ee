#pragma once

namespace tamsel {

// The style sheet and pictures live in a static library; their resources must be registered by hand.
void initResources();

}  // namespace tamsel

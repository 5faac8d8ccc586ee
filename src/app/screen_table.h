#pragma once

namespace tamsel {

class ScreenRegistry;

// The one table that registers every screen and command of the program by its name.
void registerScreens(ScreenRegistry& registry);

}  // namespace tamsel

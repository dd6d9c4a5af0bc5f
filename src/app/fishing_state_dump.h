#pragma once
// Fishing in the headless dump: "launcher" (the launcher's state name, or null when the
// game has no launcher) and "hookPosition" ({"x", "y"} of the live hook, or null).
#include "platform/content.h"

namespace fg {
class World;
}

namespace fg::app {

void addFishingState(World& world, Json& dump);

}  // namespace fg::app

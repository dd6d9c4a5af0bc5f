#pragma once
// The characters' animation in the headless dump: "animation": {"player": {"state",
// "clip"}, "customer": {"state", "clip"} or null}. "state" is the running state's name
// and "clip" the clip of its current block (null between blocks); "customer" is the one
// being served; a character without a state master (or no customer) reads null.
#include "platform/content.h"

namespace fg {
class World;
}

namespace fg::app {

void addAnimationState(World& world, Json& dump);

}  // namespace fg::app

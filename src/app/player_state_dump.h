#pragma once
// The player's state in the headless dump: "money", "hook", "rod", "knife" (asset names,
// null for an empty slot) and "unscaled", "scaled" (lists of {"fishName", "value"}, oldest
// first). Without a PlayerStats (PlayerInventory) in the game its fields are null.
#include "platform/content.h"

namespace fg::app {

void addPlayerState(Json& dump);

}  // namespace fg::app

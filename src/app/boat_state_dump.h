#pragma once
// The boat in the headless dump: "inGame" (in play rather than on the main menu; null
// without a PlayerStats), "lastInteraction" (the zone the character stands in, null for
// none or without a character) and "playerX" (the character's world x, or null).
#include "platform/content.h"

namespace fg {
class World;
}

namespace fg::app {

void addBoatState(World& world, Json& dump);

}  // namespace fg::app

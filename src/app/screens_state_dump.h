#pragma once
// The screens in the headless dump: "menuShown" (the main menu is on screen), "shopOpen"
// (the shop is open), "privacyShown" (the privacy notice is on screen), "camera" (the main camera's view as {"minX", "minY", "maxX",
// "maxY"} in world units, or null) and "cameraBounds" (the rectangle the view is kept
// in, the same way, or null when the view is not confined).
#include "platform/content.h"

namespace fg {
class World;
}

namespace fg::app {

void addScreensState(World& world, Json& dump);

}  // namespace fg::app

#pragma once
// The game controller in the headless dump: "padConnected" (a controller, or a script's
// pad steps, is there) and "lastDevice" ("Keyboard" or "Gamepad": the device of the last
// press, which the on-screen prompts show).
#include "platform/content.h"

namespace fg {
class World;
}

namespace fg::app {

void addGamepadState(World& world, Json& dump);

}  // namespace fg::app

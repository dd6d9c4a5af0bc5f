/*
 * Copies the pad's presence and the last used device from the world's Input, writing anything but
 * Gamepad as "Keyboard".
 */
#include "app/gamepad_state_dump.h"

#include "platform/input.h"
#include "platform/world.h"

namespace fg::app {

void addGamepadState(World& world, Json& dump) {
    const Input& input = world.input();
    dump["padConnected"] = input.padConnected();
    dump["lastDevice"] = input.lastDevice() == InputDevice::Gamepad ? "Gamepad" : "Keyboard";
}

}  // namespace fg::app

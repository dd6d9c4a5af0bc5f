#pragma once
#include "platform/input.h"

#include <SDL_scancode.h>

#include <optional>

namespace fg {

// The game's key for a physical key position (so A is where A is on a US layout).
std::optional<Key> keyFromScancode(SDL_Scancode scancode);

}  // namespace fg

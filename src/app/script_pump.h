#pragma once
// The input pump of a scripted run (headless or in a window): the device's events, then
// the script's keys, pointer and button clicks, then the UI's pointer handling.
#include "app/input_script.h"

#include <functional>
#include <string>

namespace fg {
class World;
class Input;
}

namespace fg::app {

struct ScriptedInput {
    // Set when a click named a path with no button; the runner stops with exit code 2.
    std::string missingButton;
    // The error line for missingButton.
    std::string error() const;
};

// `device` may be empty (headless). The returned pump refers to world, player and state.
std::function<void(Input&)> scriptedInput(World& world, ScriptPlayer& player, ScriptedInput& state,
                                          std::function<void(Input&)> device = {});

}  // namespace fg::app

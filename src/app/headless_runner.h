#pragma once
#include "app/options.h"

namespace fg::app {

// Runs the game without a window, replaying the script; returns the exit code.
int runHeadless(const Options& options);

}  // namespace fg::app

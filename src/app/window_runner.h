#pragma once
#include "app/options.h"

namespace fg::app {

// Plays the game in a window until it is closed; with --script or --frames it runs a
// fixed number of frames at the fixed frame time (so runs repeat exactly) and, with a
// script, prints the state dump as a headless run does. Returns the exit code.
int runWindow(const Options& options);

}  // namespace fg::app

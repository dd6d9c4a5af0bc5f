#pragma once
// The fish collection's keys ("Collection.<fish>.caught", "Collection.<fish>.best") as
// `fishgalley save show` prints them, GamePrefs bound to the save being shown.
#include <ostream>

namespace fg::app {

void showCollection(std::ostream& out);

}  // namespace fg::app

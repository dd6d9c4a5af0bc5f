#pragma once
// The settings and the hints seen, as `fishgalley save show` prints them (GamePrefs bound
// to the save being shown). Settings never saved read as their defaults and say so.
#include <ostream>

namespace fg::app {

void showSettings(std::ostream& out);

}  // namespace fg::app

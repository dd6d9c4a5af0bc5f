#pragma once
// What `fishgalley save show` says about the play in progress (GamePrefs bound to the save
// being shown): the worths stored beside each scaled list, the customer being served, and
// fish lists kept aside for naming kinds the game does not know. A value of the wrong kind
// or unreadable text adds a line to `problems`.
#include <ostream>
#include <string>
#include <vector>

namespace fg::app {

void showProgress(std::ostream& out, const std::vector<std::string>& keys, std::vector<std::string>& problems);

}  // namespace fg::app

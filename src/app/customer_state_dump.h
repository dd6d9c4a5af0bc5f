#pragma once
// Customers in the headless dump: "customer" (null when nobody is being served, else
// {"name": the record's asset name, "hunger": hunger left, "state": Idle, Feeding,
// Leaving or Entering, "index": customers served before this one}), "flying" (the
// thrown meat chunks and money bags in the air) and "customerObjects" (customers on the
// scene: the one being served and any still walking off).
#include "platform/content.h"

namespace fg {
class World;
}

namespace fg::app {

void addCustomerState(World& world, Json& dump);

}  // namespace fg::app

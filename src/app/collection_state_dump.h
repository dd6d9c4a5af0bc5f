#pragma once
// The fish collection in the headless dump: "collection" is {"kinds": fish kinds in the
// catalogue, "caught": kinds caught at least once, "screenOpen": the collection screen
// shows, "fish": [{"fishName", "caught": how many, "best": best scaled worth or null}]
// in catalogue order}; null when there is no catalogue (no SaveManager).
#include "platform/content.h"

namespace fg {
class World;
}

namespace fg::app {

void addCollectionState(World& world, Json& dump);

}  // namespace fg::app

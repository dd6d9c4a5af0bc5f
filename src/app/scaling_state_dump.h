#pragma once
// Scaling in the headless dump: "scaling" is null outside the scaling scene, else
// {"fish" (the fish's name, or null), "totalValue", "largestValue" (scales x scaleValue),
// "scalesLeft" (whole or cracked scales still on the body), "scalesCracked",
// "dialogOpen" (the confirm dialog is showing)}.
#include "platform/content.h"

namespace fg {
class World;
}

namespace fg::app {

void addScalingState(World& world, Json& dump);

}  // namespace fg::app

#pragma once
// The JSON state dump a headless run prints at its end.
#include "platform/content.h"

namespace fg {
class World;
class CaptureSink;
}

namespace fg::app {

Json dumpState(World& world, int frames, const CaptureSink& log);

}  // namespace fg::app

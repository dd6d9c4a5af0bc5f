#pragma once
// The one place that picks the backends: which systems a world runs with, headless or
// in a window, and which engine component types content may use.
#include "app/options.h"

namespace fg {
class World;
class ContentRegistry;
}

namespace fg::app {

enum class RunMode { Headless, Window };

// Engine components (sprites, colliders, audio sources, UI...) for content.
void registerEngineTypes(ContentRegistry& registry);
// Adds the frame systems to a fresh world, before its first scene loads.
void addEngineSystems(World& world, const Options& options, RunMode mode);

}  // namespace fg::app

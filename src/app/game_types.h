#pragma once
// Registers every component and record type of the game with the content registry.
namespace fg {
class ContentRegistry;
class World;
}

namespace fg::app {
void registerGameTypes(ContentRegistry& registry);

// Points the game's static services (the asset cache...) at this world for its lifetime.
// Call after addEngineSystems, before the first scene loads.
void bindGameServices(World& world);
}

#pragma once
// Registers every component and record type of the game with the content registry.
namespace fg {
class ContentRegistry;
}

namespace fg::app {
void registerGameTypes(ContentRegistry& registry);
}

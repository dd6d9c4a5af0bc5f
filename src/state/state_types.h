#pragma once
// Registers the player-state records and components with the content registry.
namespace fg {
class ContentRegistry;
}

void registerStateTypes(fg::ContentRegistry& registry);

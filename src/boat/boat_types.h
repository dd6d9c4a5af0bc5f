#pragma once
// Registers the boat's components (deck, zones, menus) and the shop menu with the
// content registry.
namespace fg {
class ContentRegistry;
}

void registerBoatTypes(fg::ContentRegistry& registry);

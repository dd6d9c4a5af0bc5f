#pragma once
// Registers the fishing components (and the camera manager) with the content registry.
namespace fg {
class ContentRegistry;
}

void registerFishingTypes(fg::ContentRegistry& registry);

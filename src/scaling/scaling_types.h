#pragma once
// Registers the scaling components with the content registry.
namespace fg {
class ContentRegistry;
}

void registerScalingTypes(fg::ContentRegistry& registry);

#pragma once
namespace fg {
class ContentRegistry;
}

// The game controller's components, for scenes and templates.
void registerGamepadTypes(fg::ContentRegistry& registry);

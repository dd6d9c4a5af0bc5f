#pragma once
// Registers the animation state machine's components (handlers, masters, override
// handlers) with the content registry.
namespace fg {
class ContentRegistry;
}

void registerAnimationTypes(fg::ContentRegistry& registry);

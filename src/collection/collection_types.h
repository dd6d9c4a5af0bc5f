#pragma once
namespace fg {
class ContentRegistry;
}

// The fish collection's and the game controller's components, for scenes and templates.
void registerCollectionTypes(fg::ContentRegistry& registry);

#pragma once
namespace fg {
class ContentRegistry;
}

// The fish collection's components, for scenes and templates.
void registerCollectionTypes(fg::ContentRegistry& registry);

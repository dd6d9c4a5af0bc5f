#pragma once
// Adds the localization components to the content registry.
namespace fg {
class ContentRegistry;
}

void registerLocalizationTypes(fg::ContentRegistry& registry);

#pragma once
// Adds the tip, privacy-panel and advertisement components to the content registry.
namespace fg {
class ContentRegistry;
}

void registerPromptTypes(fg::ContentRegistry& registry);

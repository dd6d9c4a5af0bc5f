#pragma once
// Registers the settings panel, the pause panel and the first-time hints.
namespace fg {
class ContentRegistry;
}

void registerSettingsTypes(fg::ContentRegistry& registry);

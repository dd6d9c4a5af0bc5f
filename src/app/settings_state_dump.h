#pragma once
// The settings in the headless dump: "settings" ({"musicVolume", "effectsVolume", "muted",
// "language" (the language in use), "fullscreen", "windowSize" [w, h]} as the save and the
// window hold them), "settingsOpen" and "paused" (booleans), "timeScale", "mix" (the
// levels the audio manager gives music and effects, {"music", "effects"}, or null),
// "hint" (the hint on screen, by key, or null) and "hintsSeen" (the keys of the hints
// this save has shown, in order of the hints).
#include "platform/content.h"

namespace fg {
class World;
}

namespace fg::app {

void addSettingsState(World& world, Json& dump);

}  // namespace fg::app

/*
 * Prints the settings and seen hints as text lines, reading them through GamePrefs, so a store
 * must be bound before the call.
 */
#include "app/settings_save_show.h"

#include "platform/window.h"
#include "settings/game_settings.h"
#include "state/game_prefs.h"

#include <cmath>
#include <string>

namespace fg::app {

namespace {

// Rounds to the nearest whole number: 0.756 prints as 76%, where a plain cast would give 75%.
std::string percent(float volume) { return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%"; }

// Tests the key itself, since a loaded value equal to the default doesn't tell whether it was ever
// saved.
const char* unsaved(const char* key) { return GamePrefs::HasKey(key) ? "" : " (not set: the default)"; }

}  // namespace

void showSettings(std::ostream& out) {
    const GameSettings s = GameSettings::Load();
    out << "Music volume: " << percent(s.musicVolume) << unsaved(GameSettings::kMusicVolumeKey) << "\n";
    out << "Effects volume: " << percent(s.effectsVolume) << unsaved(GameSettings::kEffectsVolumeKey) << "\n";
    out << "Mute: " << (s.muted ? "on" : "off") << unsaved(GameSettings::kMutedKey) << "\n";
    if (s.language) out << "Language: " << (s.language == MLanguage::EN ? "EN" : "CN") << "\n";
    else out << "Language: not chosen (the scene's, or --lang)\n";
    out << "Fullscreen: " << (s.fullscreen ? "on" : "off") << unsaved(GameSettings::kFullscreenKey) << "\n";
    // The size is optional, so its own emptiness marks the default and no key is checked.
    const glm::ivec2 size = s.windowSize.value_or(WindowState::kDefaultSize);
    out << "Window: " << size.x << "x" << size.y << (s.windowSize ? "" : " (not set: the default)") << "\n";
    std::string seen;
    for (const HintInfo& hint : AllHints()) {
        if (!HintSeen(hint.id)) continue;
        // The separator goes before each name but the first, so none trails.
        if (!seen.empty()) seen += ", ";
        seen += hint.key;
    }
    out << "Hints seen: " << (seen.empty() ? "none" : seen) << "\n";
}

}  // namespace fg::app

/*
 * Prints the settings in use, with a note after a value when it is not simply the stored one.
 * showSettings loads GameSettings once, then asks GamePrefs again key by key, so the helpers can
 * compare the loaded value with what the save holds. The reads go through GamePrefs's static
 * functions, so the save has to be bound before the call. The hints come last: one line of those
 * seen, then a line for each stored hint key that does not count as seen.
 */
#include "app/settings_save_show.h"

#include "platform/window.h"
#include "settings/game_settings.h"
#include "settings/stored_setting_kinds.h"
#include "state/game_prefs.h"

#include <cmath>
#include <string>

namespace fg::app {

namespace {

// Rounds instead of cutting off: 0.456 gives 45.6 and prints "46%", where a plain cast would print
// 45%.
std::string percent(float volume) { return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%"; }

// After the value in use: where it came from when that is not simply the save.
std::string origin(const char* key, bool storedIsUsed) {
    // The order matters: storedIsUsed means something only once the key is known to exist and to
    // hold the right type.
    if (!GamePrefs::HasKey(key)) return " (not set: the default)";
    if (const auto m = MistypedSettingAt(key))
        return " (stored: " + m->stored + ", not " + m->expected + ": the default is used)";
    return storedIsUsed ? "" : " (stored: " + StoredValueText(key) + ")";
}

// Width and height are judged as a pair. The "not set" note needs both keys missing; with one
// present the later cases apply.
std::string windowOrigin(const GameSettings& s) {
    const char* width = GameSettings::kWindowWidthKey;
    const char* height = GameSettings::kWindowHeightKey;
    if (s.windowSize) return "";
    if (!GamePrefs::HasKey(width) && !GamePrefs::HasKey(height)) return " (not set: the default)";
    // Names no key here, because showSettings prints a line below for each mistyped one.
    if (MistypedSettingAt(width) || MistypedSettingAt(height)) return " (the default is used)";
    return " (stored: " + StoredValueText(width) + "x" + StoredValueText(height) + ", not a usable size: the default)";
}

// The value in use doubles as the fallback, so a missing key compares equal; origin rules that
// case out first. With 1.5 stored and 1 in use this is false, and origin adds the stored value.
bool storedIs(const char* key, float used) { return GamePrefs::GetFloat(key, used) == used; }

// A stored number other than 0 or 1, say 2, still prints as on or off, so false here makes origin
// show the raw number beside it.
bool storedIsFlag(const char* key) {
    const std::int32_t v = GamePrefs::GetInt(key, 0);
    return v == 0 || v == 1;
}

}  // namespace

void showSettings(std::ostream& out) {
    const GameSettings s = GameSettings::Load();
    out << "Music volume: " << percent(s.musicVolume)
        << origin(GameSettings::kMusicVolumeKey, storedIs(GameSettings::kMusicVolumeKey, s.musicVolume)) << "\n";
    out << "Effects volume: " << percent(s.effectsVolume)
        << origin(GameSettings::kEffectsVolumeKey, storedIs(GameSettings::kEffectsVolumeKey, s.effectsVolume)) << "\n";
    out << "Mute: " << (s.muted ? "on" : "off") << origin(GameSettings::kMutedKey, storedIsFlag(GameSettings::kMutedKey))
        << "\n";
    // A key that is present without yielding a language goes to the second branch, where passing
    // false makes origin show what was stored.
    if (s.language) out << "Language: " << (s.language == MLanguage::EN ? "EN" : "CN") << "\n";
    else if (GamePrefs::HasKey(GameSettings::kLanguageKey))
        out << "Language: not chosen" << origin(GameSettings::kLanguageKey, false) << "\n";
    else out << "Language: not chosen (the scene's, or --lang)\n";
    out << "Fullscreen: " << (s.fullscreen ? "on" : "off")
        << origin(GameSettings::kFullscreenKey, storedIsFlag(GameSettings::kFullscreenKey)) << "\n";
    const glm::ivec2 size = s.windowSize.value_or(WindowState::kDefaultSize);
    out << "Window: " << size.x << "x" << size.y << windowOrigin(s) << "\n";
    for (const char* key : {GameSettings::kWindowWidthKey, GameSettings::kWindowHeightKey})
        if (const auto m = MistypedSettingAt(key))
            out << "  " << key << ": stored " << m->stored << ", not " << m->expected << ": the default is used\n";
    std::string seen;
    for (const HintInfo& hint : AllHints()) {
        if (!HintSeen(hint.id)) continue;
        if (!seen.empty()) seen += ", ";
        seen += hint.key;
    }
    out << "Hints seen: " << (seen.empty() ? "none" : seen) << "\n";
    // A hint key the game cannot read as seen shows the hint again.
    for (const HintInfo& hint : AllHints()) {
        // A key that was never stored is the normal state of an unseen hint and gets no line.
        if (!GamePrefs::HasKey(hint.key) || HintSeen(hint.id)) continue;
        if (const auto m = MistypedSettingAt(hint.key))
            out << "  " << hint.key << ": stored " << m->stored << ", not " << m->expected << ": not seen\n";
        else
            out << "  " << hint.key << ": stored " << StoredValueText(hint.key) << " (only 1 means seen): not seen\n";
    }
}

}  // namespace fg::app

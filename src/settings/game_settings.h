#pragma once
// The player's settings and the first-time hints already seen, kept in the save under
// keys of their own ("Settings.*", "Hints.*"); the game's own keys are never touched.
#include "localization/m_language.h"

#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>

struct GameSettings {
    static constexpr const char* kMusicVolumeKey = "Settings.MusicVolume";      // float 0..1
    static constexpr const char* kEffectsVolumeKey = "Settings.EffectsVolume";  // float 0..1
    static constexpr const char* kMutedKey = "Settings.Muted";                  // integer 1 or 0
    static constexpr const char* kLanguageKey = "Settings.Language";            // "CN" or "EN"
    static constexpr const char* kFullscreenKey = "Settings.Fullscreen";        // integer 1 or 0
    static constexpr const char* kWindowWidthKey = "Settings.WindowWidth";      // integer pixels
    static constexpr const char* kWindowHeightKey = "Settings.WindowHeight";    // integer pixels

    // The window sizes the settings offer, in order.
    static constexpr std::array<glm::ivec2, 3> kWindowSizes{{{1280, 720}, {1600, 900}, {1920, 1080}}};
    static constexpr float kVolumeStep = 0.1f;

    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    bool muted = false;
    std::optional<MLanguage> language;  // none chosen yet: the scene's (or --lang's)
    bool fullscreen = false;
    std::optional<glm::ivec2> windowSize;  // none remembered yet: the default window

    // What the save holds; values out of range are brought back in (a hand-edited save),
    // unknown languages and unusable sizes are ignored. Needs GamePrefs bound.
    static GameSettings Load();
    // Writes every setting (the caller commits with GamePrefs::Save when it wants to).
    void Store() const;

    float musicGain() const { return muted ? 0.0f : musicVolume; }
    float effectsGain() const { return muted ? 0.0f : effectsVolume; }
};

// The first-time hints, in the order they are met.
enum class HintId { Walk, FishingZone, ScalingZone, FeedingZone, Dive, Scaling, Feeding, Shop, Count };

struct HintInfo {
    HintId id;
    const char* key;        // "Hints.Walk": integer 1 once shown
    const char* textKey;    // the Localizing entry
    const char* fallback;   // the Chinese text when the table lacks the entry
};

const std::array<HintInfo, static_cast<std::size_t>(HintId::Count)>& AllHints();
const HintInfo& HintInfoOf(HintId id);

// Whether the hint has been shown in this save; marking it stores 1 under its key.
bool HintSeen(HintId id);
void MarkHintSeen(HintId id);
// Every hint shows again (the settings' "replay hints").
void ForgetHints();

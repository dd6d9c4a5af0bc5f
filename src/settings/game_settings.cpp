/*
 * Moves the settings between a GameSettings value and the save's keys, and holds the table of
 * first-time hints with their seen marks. Load() checks what it reads, while Store() writes the
 * fields as they stand. The hint functions all go through AllHints(). Nothing here commits to
 * disk.
 */
#include "settings/game_settings.h"

#include "state/game_prefs.h"

#include <algorithm>
#include <cmath>

namespace {

float storedVolume(const char* key) {
    const float v = GamePrefs::GetFloat(key, 1.0f);
    // A stored 1.7 becomes 1 and -0.2 becomes 0. The finite test has to come first, because clamp
    // would pass a NaN through.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

constexpr int kSmallestWindow = 320;  // the window's own minimum width
constexpr int kLargestWindow = 16384;

}  // namespace

GameSettings GameSettings::Load() {
    GameSettings s;
    s.musicVolume = storedVolume(kMusicVolumeKey);
    s.effectsVolume = storedVolume(kEffectsVolumeKey);
    s.muted = GamePrefs::GetInt(kMutedKey, 0) == 1;
    s.language = MLanguageFromName(GamePrefs::GetString(kLanguageKey, ""));
    s.fullscreen = GamePrefs::GetInt(kFullscreenKey, 0) == 1;
    const int w = GamePrefs::GetInt(kWindowWidthKey, 0), h = GamePrefs::GetInt(kWindowHeightKey, 0);
    // The smallest height is 320 * 9 / 16 = 180. Both sides must pass or the pair is dropped:
    // 1280×100 leaves windowSize empty, as do the zeros read for missing keys.
    if (w >= kSmallestWindow && h >= kSmallestWindow * 9 / 16 && w <= kLargestWindow && h <= kLargestWindow)
        s.windowSize = glm::ivec2(w, h);
    return s;
}

void GameSettings::Store() const {
    GamePrefs::SetFloat(kMusicVolumeKey, musicVolume);
    GamePrefs::SetFloat(kEffectsVolumeKey, effectsVolume);
    GamePrefs::SetInt(kMutedKey, muted ? 1 : 0);
    // With no language chosen the key is left as it was, and likewise the size below.
    if (language) GamePrefs::SetString(kLanguageKey, language == MLanguage::EN ? "EN" : "CN");
    GamePrefs::SetInt(kFullscreenKey, fullscreen ? 1 : 0);
    if (windowSize) {
        GamePrefs::SetInt(kWindowWidthKey, windowSize->x);
        GamePrefs::SetInt(kWindowHeightKey, windowSize->y);
    }
}

// Rows must stay in HintId order, since HintInfoOf() uses the id as an index; the order also sets
// which hint goes first when several are due.
const std::array<HintInfo, static_cast<std::size_t>(HintId::Count)>& AllHints() {
    static constexpr std::array<HintInfo, static_cast<std::size_t>(HintId::Count)> kHints{{
        {HintId::Walk, "Hints.Walk", "hint.walk", "按 A/D 在甲板上走动"},
        {HintId::FishingZone, "Hints.FishingZone", "hint.zone.fishing", "按 E 放下鱼钩"},
        {HintId::ScalingZone, "Hints.ScalingZone", "hint.zone.scaling", "按 E 去刮鱼鳞"},
        {HintId::FeedingZone, "Hints.FeedingZone", "hint.zone.feeding", "按 E 把鱼肉扔给客人"},
        {HintId::Dive, "Hints.Dive", "hint.dive", "用 A/D 控制鱼钩，碰到鱼就会攻击它"},
        {HintId::Scaling, "Hints.Scaling", "hint.scaling", "从左往右慢慢拖动刀，太快会弄裂鱼鳞"},
        {HintId::Feeding, "Hints.Feeding", "hint.feeding", "客人吃饱了就会付钱"},
        {HintId::Shop, "Hints.Shop", "hint.shop", "买下更好的鱼钩、鱼竿和刀（J、K、L 键）"},
    }};
    return kHints;
}

// The id must be a real hint: Count would index one past the end.
const HintInfo& HintInfoOf(HintId id) { return AllHints()[static_cast<std::size_t>(id)]; }

bool HintSeen(HintId id) { return GamePrefs::GetInt(HintInfoOf(id).key, 0) == 1; }

void MarkHintSeen(HintId id) { GamePrefs::SetInt(HintInfoOf(id).key, 1); }

// Clears only the save; a running FirstTimeHints keeps its own copy until Forget().
void ForgetHints() {
    for (const HintInfo& hint : AllHints()) GamePrefs::DeleteKey(hint.key);
}

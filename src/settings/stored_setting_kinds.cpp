/*
 * Compares the kind of value the save holds under a settings or hint key with the kind the game
 * reads, and words the differences for people. expectedKind() gives the kind wanted, the bound
 * PreferenceStore the kind present, and MistypedSettingAt() joins the two for one key.
 * FindMistypedSettings() runs that over the known keys, and the log warnings are built from its
 * list.
 */
#include "settings/stored_setting_kinds.h"

#include "settings/game_settings.h"
#include "state/float_text.h"
#include "state/game_prefs.h"

#include <array>
#include <utility>

namespace {

using fg::PrefKind;

// The row order is the order of the reports. The count 7 must change with the rows: a spare slot
// would hold a null name for expectedKind() to compare.
constexpr std::array<std::pair<const char*, PrefKind>, 7> kSettingKinds{{
    {GameSettings::kMusicVolumeKey, PrefKind::Float},
    {GameSettings::kEffectsVolumeKey, PrefKind::Float},
    {GameSettings::kMutedKey, PrefKind::Int},
    {GameSettings::kLanguageKey, PrefKind::String},
    {GameSettings::kFullscreenKey, PrefKind::Int},
    {GameSettings::kWindowWidthKey, PrefKind::Int},
    {GameSettings::kWindowHeightKey, PrefKind::Int},
}};

const char* kindText(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int: return "an integer";
        case PrefKind::Float: return "a float";
        case PrefKind::String: break;
    }
    return "a string";
}

std::optional<PrefKind> expectedKind(const std::string& key) {
    for (const auto& [name, kind] : kSettingKinds)
        if (key == name) return kind;
    for (const HintInfo& hint : AllHints())
        if (key == hint.key) return PrefKind::Int;
    return std::nullopt;
}

}  // namespace

std::string StoredValueText(const std::string& key) {
    const fg::PreferenceStore* store = GamePrefs::BoundStore();
    const std::optional<PrefKind> kind = store ? store->kindOf(key) : std::nullopt;
    if (!kind) return "nothing";
    switch (*kind) {
        case PrefKind::Int: return std::to_string(*store->getInt(key));
        case PrefKind::Float: return FloatToText(*store->getFloat(key));
        case PrefKind::String: break;
    }
    std::string text = *store->getString(key);
    // Up to 40 bytes are kept whole; 41 or more become the first 37 and three dots, 40 again.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return "a string \"" + text + "\"";
}

std::optional<MistypedSetting> MistypedSettingAt(const std::string& key) {
    const fg::PreferenceStore* store = GamePrefs::BoundStore();
    const std::optional<PrefKind> expected = expectedKind(key);
    const std::optional<PrefKind> stored = store && expected ? store->kindOf(key) : std::nullopt;
    // Kinds must match exactly, so an integer under a float key is reported. An unknown or absent
    // key, or no bound store, ends here too.
    if (!stored || stored == expected) return std::nullopt;
    std::string text = StoredValueText(key);
    // A string's text already names its kind; numbers get it here, so 7 becomes "an integer 7".
    if (*stored != PrefKind::String) text = std::string(kindText(*stored)) + " " + text;
    return MistypedSetting{key, text, kindText(*expected)};
}

std::vector<MistypedSetting> FindMistypedSettings() {
    std::vector<MistypedSetting> found;
    for (const auto& [key, kind] : kSettingKinds)
        if (auto m = MistypedSettingAt(key)) found.push_back(*m);
    for (const HintInfo& hint : AllHints())
        if (auto m = MistypedSettingAt(hint.key)) found.push_back(*m);
    return found;
}

void WarnAboutMistypedSettings(fg::Log& log) {
    for (const MistypedSetting& m : FindMistypedSettings())
        log.warning("The save holds " + m.stored + " under " + m.key + ", not " + m.expected + ": the default is used");
}

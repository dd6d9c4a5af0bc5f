/*
 * Adds the settings, pause, mix and hint state to the dump, preferring live objects to the save.
 * The window and the language selector supply their own values, while volumes and mute come from
 * the loaded settings. Objects that are not in the world read as false or null, so the keys are
 * there either way.
 */
#include "app/settings_state_dump.h"

#include "localization/language_selector.h"
#include "platform/window.h"
#include "platform/world.h"
#include "services/audio_manager.h"
#include "settings/first_time_hints.h"
#include "settings/game_settings.h"
#include "settings/pause_menu.h"
#include "settings/settings_menu.h"
#include "state/game_prefs.h"

namespace fg::app {

void addSettingsState(World& world, Json& dump) {
    // With no store bound the defaults stand in for a load, and the same flag keeps HintSeen from
    // being asked below.
    const bool stored = GamePrefs::BoundStore() != nullptr;
    const GameSettings s = stored ? GameSettings::Load() : GameSettings{};
    const LanguageSelector* selector = LanguageSelector::instance.get();
    const WindowState* window = world.system<WindowState>();
    // The live size comes first, then the saved one, then the default. WindowLoop leaves the live
    // size alone during fullscreen, so it stays the last windowed size.
    const glm::ivec2 size = window ? window->size : s.windowSize.value_or(WindowState::kDefaultSize);
    dump["settings"] = {
        {"musicVolume", s.musicVolume},
        {"effectsVolume", s.effectsVolume},
        {"muted", s.muted},
        {"language", selector ? Json(selector->language == MLanguage::EN ? "EN" : "CN") : Json(nullptr)},
        {"fullscreen", window ? window->fullscreen : s.fullscreen},
        {"windowSize", {size.x, size.y}},
    };
    const SettingsMenu* menu = world.findObjectOfType<SettingsMenu>();
    dump["settingsOpen"] = menu && menu->isOpen();
    const PauseMenu* pause = world.findObjectOfType<PauseMenu>();
    dump["paused"] = pause && pause->paused();
    dump["timeScale"] = world.time().timeScale;
    const AudioManager* audio = AudioManager::instance.get();
    dump["mix"] = audio ? Json{{"music", audio->musicGain()}, {"effects", audio->effectsGain()}} : Json(nullptr);
    const FirstTimeHints* hints = world.findObjectOfType<FirstTimeHints>();
    const std::optional<HintId> showing = hints ? hints->showing() : std::nullopt;
    dump["hint"] = showing ? Json(HintInfoOf(*showing).key) : Json(nullptr);
    const std::optional<ScreenRect> box = hints ? hints->placed() : std::nullopt;
    dump["hintBox"] = box ? Json{{"minX", box->min.x}, {"minY", box->min.y}, {"maxX", box->max.x}, {"maxY", box->max.y}}
                          : Json(nullptr);
    // Made an array up front, so no hints seen dumps as [] and not null.
    Json seen = Json::array();
    if (stored)
        for (const HintInfo& hint : AllHints())
            if (HintSeen(hint.id)) seen.push_back(hint.key);
    dump["hintsSeen"] = std::move(seen);
}

}  // namespace fg::app

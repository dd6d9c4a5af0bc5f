/*
 * Binds the settings, pause and hint components to the names that content uses: strings for the
 * component types, for the fields a scene fills in and for the methods its listeners call. The
 * strings have to match the content, so a C++ member can be renamed freely as long as its string
 * stays.
 */
#include "settings/settings_types.h"

#include "platform/content.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "settings/first_time_hints.h"
#include "settings/pause_menu.h"
#include "settings/settings_menu.h"

void registerSettingsTypes(fg::ContentRegistry& registry) {
    // Listeners call methods without arguments, so ChooseLanguage() is offered through
    // ChooseChinese() and ChooseEnglish(), and the volumes through their Up and Down steps.
    registry.component<SettingsMenu>("SettingsMenu")
        .field("panel", &SettingsMenu::panel)
        .field("musicSlider", &SettingsMenu::musicSlider)
        .field("effectsSlider", &SettingsMenu::effectsSlider)
        .field("muteLabel", &SettingsMenu::muteLabel)
        .field("fullscreenLabel", &SettingsMenu::fullscreenLabel)
        .field("windowSizeLabel", &SettingsMenu::windowSizeLabel)
        .method<&SettingsMenu::Open>("Open")
        .method<&SettingsMenu::Close>("Close")
        .method<&SettingsMenu::MusicDown>("MusicDown")
        .method<&SettingsMenu::MusicUp>("MusicUp")
        .method<&SettingsMenu::EffectsDown>("EffectsDown")
        .method<&SettingsMenu::EffectsUp>("EffectsUp")
        .method<&SettingsMenu::ToggleMute>("ToggleMute")
        .method<&SettingsMenu::ChooseChinese>("ChooseChinese")
        .method<&SettingsMenu::ChooseEnglish>("ChooseEnglish")
        .method<&SettingsMenu::ToggleFullscreen>("ToggleFullscreen")
        .method<&SettingsMenu::NextWindowSize>("NextWindowSize")
        .method<&SettingsMenu::ReplayHints>("ReplayHints");
    // settingsMenu is a reference the scene fills in. The other direction needs no field, because
    // SettingsMenu looks for a PauseMenu on its own object.
    registry.component<PauseMenu>("PauseMenu")
        .field("panel", &PauseMenu::panel)
        .field("pauseButton", &PauseMenu::pauseButton)
        .field("gearButton", &PauseMenu::gearButton)
        .field("settingsMenu", &PauseMenu::settingsMenu)
        .method<&PauseMenu::Pause>("Pause")
        .method<&PauseMenu::Resume>("Resume")
        .method<&PauseMenu::TogglePause>("TogglePause")
        .method<&PauseMenu::OpenSettings>("OpenSettings")
        .method<&PauseMenu::GoToMenu>("GoToMenu");
    registry.component<FirstTimeHints>("FirstTimeHints")
        .field("hintPanel", &FirstTimeHints::hintPanel)
        .field("hintText", &FirstTimeHints::hintText)
        .field("pauseMenu", &FirstTimeHints::pauseMenu)
        .method<&FirstTimeHints::Skip>("Skip");
}

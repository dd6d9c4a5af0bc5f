#pragma once
// The settings panel, from the main menu and from play (the gear button, or F1): music
// and effects volume and mute (the audio manager follows at once), the language (applied
// by reloading the current scene in it), fullscreen and the window size, and "replay
// hints". Every change is stored at once under the settings' own keys. Esc closes it.
// Opened in play it pauses the game (through the PauseMenu beside it) until it closes.
#include "platform/component.h"
#include "platform/object.h"
#include "settings/game_settings.h"

namespace fg {
class ContentRegistry;
class GameObject;
class Slider;
class Text;
}  // namespace fg

class SettingsMenu : public fg::Component {
public:
    fg::Ref<fg::GameObject> panel;                     // editor-set: the settings window
    fg::Ref<fg::Slider> musicSlider, effectsSlider;    // editor-set
    fg::Ref<fg::Text> muteLabel, fullscreenLabel, windowSizeLabel;  // editor-set

    bool isOpen() const;
    void Open();
    void Close();
    void Toggle();

    void MusicDown() { setMusic(settings_.musicVolume - GameSettings::kVolumeStep); }
    void MusicUp() { setMusic(settings_.musicVolume + GameSettings::kVolumeStep); }
    void EffectsDown() { setEffects(settings_.effectsVolume - GameSettings::kVolumeStep); }
    void EffectsUp() { setEffects(settings_.effectsVolume + GameSettings::kVolumeStep); }
    void ToggleMute();
    void ChooseChinese() { ChooseLanguage(MLanguage::CN); }
    void ChooseEnglish() { ChooseLanguage(MLanguage::EN); }
    // Stores the language and reloads the current scene in it; the player's money, gear
    // and fish live on in their surviving objects. The same language does nothing.
    void ChooseLanguage(MLanguage language);
    void ToggleFullscreen();
    // The next of the offered window sizes (after the largest, the smallest again).
    void NextWindowSize();
    // Every first-time hint shows again.
    void ReplayHints();

    const GameSettings& settings() const { return settings_; }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    friend void registerSettingsTypes(fg::ContentRegistry& registry);

    void setMusic(float volume);
    void setEffects(float volume);
    void applyMix() const;
    void changed();  // stores, applies the mix and redraws
    void redraw() const;
    void followWindow();  // F11 and resizing the window are remembered too
    glm::ivec2 windowSize() const;

    static constexpr int kSettledFrames = 30;

    GameSettings settings_;
    glm::ivec2 seenSize_{0};  // the window's size of late frames, and for how many
    int seenFrames_ = 0;
    bool pausedForSettings_ = false;
    bool stored_ = false;  // a save is bound, so the settings are read and written
};

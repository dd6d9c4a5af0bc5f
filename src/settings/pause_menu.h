#pragma once
// Pause: Esc (when no dialog, shop, collection, notice, video or settings is open) or P, the pause
// button, or the window losing the focus or being minimised. The game's time scale goes
// to 0, the deck and the hook take no keys, the pending saves are committed, and a panel
// offers resume, settings and the main menu. Real-time fades, the tip's hold and a
// rewarded video's countdown go on. Resume gives back the time scale it found.
//
// TogglePause() is the entry point for other devices (a gamepad's start button).
#include "platform/component.h"
#include "platform/object.h"

namespace fg {
class ContentRegistry;
class GameObject;
}  // namespace fg

class CollectionScreen;
class MainMenu;
class SettingsMenu;
class ShopMenu;
class yszcbutton;

class PauseMenu : public fg::Component {
public:
    fg::Ref<fg::GameObject> panel;        // editor-set: the pause panel
    fg::Ref<fg::GameObject> pauseButton;  // editor-set: shown while the game can pause
    fg::Ref<fg::GameObject> gearButton;   // editor-set: hidden while the collection is open
    fg::Ref<SettingsMenu> settingsMenu;   // editor-set

    bool paused() const { return paused_; }
    // In play, on no menu, and nothing else has the screen.
    bool canPause() const;
    void Pause();
    void Resume();
    // Pauses when it can, resumes when paused.
    void TogglePause();
    void OpenSettings();
    // Resumes and goes back to the main menu (from the scaling scene: to the boat's).
    void GoToMenu();

    void onUpdate() override;
    void onDeactivate() override;

private:
    friend void registerSettingsTypes(fg::ContentRegistry& registry);

    bool inPlay() const;
    bool somethingElseOpen() const;
    void findScreens() const;  // once per scene: the frame checks then walk no object list

    // The scene's screens, looked up once (they may come after this object in the scene).
    mutable fg::Ref<MainMenu> mainMenu_;
    mutable fg::Ref<ShopMenu> shopMenu_;
    mutable fg::Ref<yszcbutton> notice_;
    mutable fg::Ref<CollectionScreen> collection_;
    mutable bool screensFound_ = false;

    bool paused_ = false;
    float scaleBefore_ = 1.0f;
    bool blockedLastFrame_ = true;  // Esc that closed a screen this frame must not pause too
};

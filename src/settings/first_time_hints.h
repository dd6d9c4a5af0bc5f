#pragma once
// Short hints the first time the player meets each thing: the first walk, each deck zone,
// the first dive, the first scaling, the first feeding and the shop. Each shows once per
// save (its "Hints.*" key), for a few seconds of real time or until skipped; the settings'
// "replay hints" forgets them all. None shows on the main menu or while paused; one on
// screen when the game pauses waits hidden behind the pause panel.
#include "platform/component.h"
#include "platform/object.h"
#include "settings/game_settings.h"

#include <array>
#include <optional>
#include <string>

namespace fg {
class ContentRegistry;
class GameObject;
class Text;
}  // namespace fg

class PauseMenu;
class InterationsHandler;
class HookLauncher;
class ScalingSceneManager;
class ShopMenu;
class MainMenu;

class FirstTimeHints : public fg::Component {
public:
    static constexpr float kShowSeconds = 5.0f;

    fg::Ref<fg::GameObject> hintPanel;  // editor-set: hidden while no hint shows
    fg::Ref<fg::Text> hintText;         // editor-set
    fg::Ref<PauseMenu> pauseMenu;       // editor-set

    // The hint on screen, if any.
    std::optional<HintId> showing() const { return showing_; }
    // Hides the hint on screen (its skip button).
    void Skip();
    // The save forgot the hints (replay hints): each may show again.
    void Forget() { seen_.fill(false); }

    void onStart() override;
    void onUpdate() override;

private:
    friend void registerSettingsTypes(fg::ContentRegistry& registry);

    // What the player meets this frame, looked up once per frame.
    struct Moment {
        std::string zone;
        bool launcherIdle = false, diving = false, scaling = false, feeding = false, shop = false;
    };
    Moment look() const;
    static bool met(HintId id, const Moment& now);
    // The first hint whose moment is now and that the save has not seen.
    std::optional<HintId> due() const;
    void show(HintId id);

    // The scene's parts a moment is read from, found once at start (the hints live with
    // their scene); a part shows in the moment only while it is active.
    fg::Ref<InterationsHandler> zones_;
    fg::Ref<HookLauncher> launcher_;
    fg::Ref<ScalingSceneManager> scaling_;
    fg::Ref<ShopMenu> shop_;
    fg::Ref<MainMenu> mainMenu_;
    std::array<bool, static_cast<std::size_t>(HintId::Count)> seen_{};  // read from the save at start
    std::optional<HintId> showing_;
    float secondsLeft_ = 0.0f;
};

#pragma once
// Short hints the first time the player meets each thing: the first walk, each deck zone,
// the first dive, the first scaling, the first feeding and the shop. Each shows once per
// save (its "Hints.*" key), for a few seconds of real time or until skipped; the settings'
// "replay hints" forgets them all. None shows on the main menu, while paused or over the
// collection; one on screen then waits hidden behind it. A hint sits in the
// first of a few slots that leaves clear every control, every label showing text and the
// play (the cook, the customer, the hook and the water below it, the fish being scaled);
// while no slot is clear it waits unseen, its seconds running. The dive's hint speaks of the
// hook: it is tried first beside the hook, right then left, just under its height, and follows
// it there while that stays clear.
#include "platform/component.h"
#include "platform/object.h"
#include "platform/render.h"
#include "settings/game_settings.h"

#include <array>
#include <optional>
#include <span>
#include <vector>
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
class PlayArea;
class CollectionScreen;

class FirstTimeHints : public fg::Component {
public:
    static constexpr float kShowSeconds = 5.0f;

    fg::Ref<fg::GameObject> hintPanel;  // editor-set: hidden while no hint shows
    fg::Ref<fg::Text> hintText;         // editor-set
    fg::Ref<PauseMenu> pauseMenu;       // editor-set

    // The hint on screen, if any.
    std::optional<HintId> showing() const { return showing_; }
    // Where the panel is this frame (screen pixels); none while no hint shows or none fits.
    std::optional<fg::ScreenRect> placed() const { return placed_; }
    // The panel's slots, reference pixels of the 1280x720 screen (origin top left).
    static std::span<const fg::ScreenRect> Slots();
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
    // Moves the panel to the first clear slot, or hides it while there is none.
    void place();
    // This frame's slots: those beside the hook for the dive's hint, then the fixed ones.
    std::span<const fg::ScreenRect> slotsNow(const fg::Viewport& viewport);
    // Paused, or the collection open over the game.
    bool covered() const;

    // The scene's parts a moment is read from, found once at start (the hints live with
    // their scene); a part shows in the moment only while it is active.
    fg::Ref<InterationsHandler> zones_;
    fg::Ref<HookLauncher> launcher_;
    fg::Ref<ScalingSceneManager> scaling_;
    fg::Ref<ShopMenu> shop_;
    fg::Ref<MainMenu> mainMenu_;
    std::array<bool, static_cast<std::size_t>(HintId::Count)> seen_{};  // read from the save at start
    std::optional<HintId> showing_;
    std::optional<fg::ScreenRect> placed_;
    std::optional<std::size_t> slot_;
    float secondsLeft_ = 0.0f;
    fg::Ref<PlayArea> playArea_;               // on the same object, when there
    fg::Ref<CollectionScreen> collection_;
    std::vector<fg::ScreenRect> keepClear_;    // reused each frame
    std::array<fg::ScreenRect, 7> slotsNow_{};  // two beside the hook and the fixed five
    std::size_t besideCount_ = 0;                // of slotsNow_'s first, the places beside the hook

};

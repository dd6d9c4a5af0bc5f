#include "settings/pause_menu.h"

#include "boat/in_game_button.h"
#include "boat/main_menu.h"
#include "collection/collection_screen.h"
#include "platform/ads.h"
#include "platform/game_object.h"
#include "platform/window.h"
#include "platform/world.h"
#include "prompts/yszcbutton.h"
#include "settings/leave_scene.h"
#include "settings/settings_menu.h"
#include "shop/shop_menu.h"
#include "state/game_prefs.h"
#include "state/player_stats.h"

namespace {

constexpr const char* kBoatScene = "Hub World";
constexpr const char* kConfirmDialog = "ConfirmUI(Clone)";

}  // namespace

namespace {

bool shown(const fg::Component* screen) { return screen && screen->gameObject().activeInHierarchy(); }

}  // namespace

void PauseMenu::findScreens() const {
    if (screensFound_) return;
    screensFound_ = true;
    mainMenu_ = world().findObjectOfType<MainMenu>(true);
    shopMenu_ = world().findObjectOfType<ShopMenu>(true);
    notice_ = world().findObjectOfType<yszcbutton>(true);
    collection_ = world().findObjectOfType<CollectionScreen>(true);
}

bool PauseMenu::inPlay() const {
    findScreens();
    const PlayerStats* stats = PlayerStats::Instance.get();
    return stats && stats->inGame && !shown(mainMenu_.get());
}

bool PauseMenu::somethingElseOpen() const {
    findScreens();
    fg::World& w = world();
    const fg::AdService* ads = fg::AdService::find(w);
    if (ads && ads->videoPending()) return true;
    if (shown(shopMenu_.get())) return true;
    if (const CollectionScreen* collection = collection_.get(); collection && collection->isOpen()) return true;
    const yszcbutton* notice = notice_.get();
    if (notice && notice->yszc && notice->yszc->activeInHierarchy()) return true;
    // The scaling scene's Done dialog is made when asked for; the boat scene has none.
    if (w.activeSceneName() != kBoatScene && w.find(kConfirmDialog)) return true;
    const SettingsMenu* settings = settingsMenu.get();
    return settings && settings->isOpen();
}

bool PauseMenu::canPause() const { return !paused_ && inPlay() && !somethingElseOpen(); }

void PauseMenu::Pause() {
    if (paused_) return;
    paused_ = true;
    scaleBefore_ = world().time().timeScale;
    world().setTimeScale(0.0f);
    world().input().setMenuKeysOnly(true);
    if (panel) panel->setActive(true);
    // Whatever the game wrote is on disk before the player walks away.
    if (GamePrefs::BoundStore()) GamePrefs::Save();
    world().log().message("Game paused");
}

void PauseMenu::Resume() {
    if (!paused_) return;
    paused_ = false;
    world().setTimeScale(scaleBefore_);
    world().input().setMenuKeysOnly(false);
    if (panel) panel->setActive(false);
    if (SettingsMenu* settings = settingsMenu.get()) settings->Close();
    world().log().message("Game resumed");
}

void PauseMenu::TogglePause() {
    if (paused_) Resume();
    else if (canPause()) Pause();
}

void PauseMenu::OpenSettings() {
    if (SettingsMenu* settings = settingsMenu.get()) settings->Open();
}

void PauseMenu::GoToMenu() {
    Resume();
    if (world().activeSceneName() == kBoatScene) {
        if (InGameButton* panelButtons = world().findObjectOfType<InGameButton>()) {
            panelButtons->OnExitButtonPress();
            return;
        }
    }
    // The scaling scene: the fish goes back unscaled into the inventory; the boat opens on its menu.
    PutBackFishBeingScaled(world());
    if (PlayerStats* stats = PlayerStats::Instance.get()) stats->inGame = false;
    world().loadScene(kBoatScene);
}

void PauseMenu::onUpdate() {
    const fg::Input& input = world().input();
    const bool blocked = somethingElseOpen();
    const bool settingsOpen = settingsMenu && settingsMenu->isOpen();
    const fg::AdService* ads = fg::AdService::find(world());
    const bool video = ads && ads->videoPending();
    // P and a controller's start button toggle the pause alike.
    const bool toggle = input.pressed(fg::Key::P) || input.padPressed(fg::PadButton::Start);
    if (paused_) {
        // Esc first closes the settings opened from the pause panel, or a video running on.
        const bool escFree = !settingsOpen && !video && !blockedLastFrame_;
        if ((input.pressed(fg::Key::Escape) && escFree) || toggle) Resume();
    } else if (inPlay()) {
        const fg::WindowState* window = fg::WindowState::of(world());
        const bool away = window && (!window->focused || window->minimised);
        const bool key = (input.pressed(fg::Key::Escape) && !blocked && !blockedLastFrame_) ||
                         (toggle && !blocked);
        if (away || key) Pause();
    }
    blockedLastFrame_ = paused_ ? settingsOpen || video : blocked;
    // The buttons stay off the screens opened over play: the pause button shows only
    // while it can pause, the gear not over the collection.
    if (pauseButton) {
        const bool show = inPlay() && !paused_ && !blocked;
        if (pauseButton->activeSelf() != show) pauseButton->setActive(show);
    }
    if (gearButton) {
        const CollectionScreen* collection = collection_.get();
        const bool show = !(collection && collection->isOpen());
        if (gearButton->activeSelf() != show) gearButton->setActive(show);
    }
}

void PauseMenu::onDeactivate() {
    // A scene load takes the panel away: the world must not stay frozen behind it.
    if (!paused_) return;
    paused_ = false;
    world().setTimeScale(scaleBefore_);
    world().input().setMenuKeysOnly(false);
}

/*
 * Moves the boat scene from the menu into play, either on the start button or because PlayerStats
 * says a game is already running. Both ways go through enterGame, which readies the launcher, the
 * music and the in-game panel and then hides the menu. The inGame flag outlives this menu and
 * decides which of the two happens after a load.
 */
#include "boat/main_menu.h"

#include "boat/camera_manager.h"
#include "boat/in_game_button.h"
#include "platform/ads.h"
#include "platform/world.h"
#include "services/audio_manager.h"
#include "state/player_stats.h"

#include <stdexcept>

namespace {

PlayerStats& stats() {
    PlayerStats* s = PlayerStats::Instance.get();
    if (!s) throw std::logic_error("MainMenu needs a PlayerStats in the scene");
    return *s;
}

}  // namespace

void MainMenu::onStart() {
    fg::GameObject* boat = world().findWithTag("PlayerBoat");
    hookLauncher = boat ? boat->getComponentInChildren<::HookLauncher>(true) : nullptr;
    if (!hookLauncher) world().log().error("MainMenu found no HookLauncher under the object tagged PlayerBoat");
    // During play the camera is left alone, since the first update closes the menu anyway.
    if (!stats().inGame) {
        CameraManager* camera = CameraManager::Instance.get();
        fg::GameObject* point = startingPoint.get();
        if (camera && point) camera->ChangeCameraTarget(&point->transform(), fg::CameraBlendStyle::Linear, 1.0f);
    }
}

void MainMenu::onUpdate() {
    if (stats().inGame) enterGame();
}

void MainMenu::GameStart() {
    enterGame();
    if (fg::AdService* ads = fg::AdService::find(world())) ads->showPlacement("PlayGame");
    firstStart = false;
}

void MainMenu::enterGame() {
    // PlayerMovement accepts walking and E only while the launcher is Idle, so without this step
    // the character would stand still after the menu closes.
    if (::HookLauncher* launcher = hookLauncher.get())
        launcher->setLauncherState(::HookLauncher::HookLauncherState::Idle);
    if (AudioManager* audio = AudioManager::instance.get()) audio->EndFishing();
    stats().inGame = true;
    if (InGameButton* panel = inGameButton.get()) panel->EnableMenu();
    gameObject().setActive(false);
}

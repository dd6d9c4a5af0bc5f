/*
 * Drives the launcher by hand: an inactive launcher is put into idle, and E then fires it.
 */
#include "fishing/fishing_test_driver.h"

#include "platform/world.h"
#include "services/audio_manager.h"
#include "services/event_center.h"
#include "state/player_inventory.h"

void FishingTestDriver::onUpdate() {
    HookLauncher* l = launcher.get();
    if (!l) return;
    using State = HookLauncher::HookLauncherState;
    // The return leaves E to a later frame, after idle has been entered.
    if (l->launcherState() == State::Inactive) {
        l->setLauncherState(State::Idle);
        return;
    }
    if (l->launcherState() != State::Idle || !world().input().pressed(fg::Key::E)) return;
    const PlayerInventory* inventory = PlayerInventory::Instance.get();
    // A missing inventory counts as having room, so the launcher still fires.
    if (!inventory || !inventory->isUnscaledFishFull()) {
        l->setLauncherState(State::Firing);
        EventCenter::Instance().TriggerEventListener("显示钓鱼按钮");
    }
    if (AudioManager* audio = AudioManager::instance.get()) audio->BeginFishing();
}

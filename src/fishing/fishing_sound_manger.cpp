/*
 * Ties the reel noises to the launcher's states: firing starts one clip, retracting replaces it
 * with another, and idle silences it. Both clips go through play(), which keeps a single handle,
 * so at most one noise started here is current.
 */
#include "fishing/fishing_sound_manger.h"

#include "fishing/hook_launcher.h"
#include "platform/game_object.h"
#include "services/audio_manager.h"
#include "services/event_instance.h"

namespace {
using Handler = fg::Delegate<void()>;
}

void FishingSoundManger::onStart() {
    const fg::Transform* parent = transform().parent();
    hookLauncher = parent ? parent->gameObject().getComponentInChildren<HookLauncher>() : nullptr;
    if (HookLauncher* launcher = hookLauncher.get()) {
        launcher->enterFiringStateEvent.add(Handler::bind<&FishingSoundManger::PlayReelIn>(this));
        launcher->enterIdleStateEvent.add(Handler::bind<&FishingSoundManger::stopSounds>(this));
        launcher->enterRetractStateEvent.add(Handler::bind<&FishingSoundManger::PlayRetractSound>(this));
    }
}

void FishingSoundManger::onDestroy() {
    if (HookLauncher* launcher = hookLauncher.get()) {
        launcher->enterFiringStateEvent.remove(Handler::bind<&FishingSoundManger::PlayReelIn>(this));
        launcher->enterIdleStateEvent.remove(Handler::bind<&FishingSoundManger::stopSounds>(this));
        launcher->enterRetractStateEvent.remove(Handler::bind<&FishingSoundManger::PlayRetractSound>(this));
    }
    // Stopped last, once no launcher event can start a new noise, and done even if the launcher is
    // already gone.
    stopSounds();
}

// Despite its name this plays the line-out clip, as it answers the firing state; the reel-in clip
// belongs to PlayRetractSound.
void FishingSoundManger::PlayReelIn() { play(reelingDropSound); }

void FishingSoundManger::PlayRetractSound() { play(reelingSound); }

void FishingSoundManger::play(const std::shared_ptr<fg::AudioClip>& clip) {
    // Must come before the handle is replaced, or the old noise could no longer be reached to stop
    // it.
    stopSounds();
    // Without an audio manager the game goes on silent rather than breaking the launcher's
    // state change, which runs these listeners.
    if (!AudioManager::instance) return;
    reeelingSoundEventInstance = AudioManager::CreateInstance(clip);
    reeelingSoundEventInstance->start();
}

void FishingSoundManger::stopSounds() {
    if (reeelingSoundEventInstance) reeelingSoundEventInstance->stop(AudioManager::STOP_MODE::NONE);
}

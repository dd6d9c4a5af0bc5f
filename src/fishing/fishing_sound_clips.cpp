/*
 * Plays a splash when the launcher starts firing and another when it returns to idle. onStart()
 * finds the launcher and adds the listeners, and removeListeners() undoes exactly that on
 * deactivation or destruction.
 */
#include "fishing/fishing_sound_clips.h"

#include "fishing/hook_launcher.h"
#include "platform/game_object.h"
#include "services/audio_manager.h"

namespace {

using Handler = fg::Delegate<void()>;

// The search starts at the parent, so the launcher may be a sibling of this object or the parent
// itself; an object with no parent gets nullptr.
HookLauncher* launcherBelowParent(const fg::Component& c) {
    const fg::Transform* parent = c.transform().parent();
    return parent ? parent->gameObject().getComponentInChildren<HookLauncher>() : nullptr;
}

}  // namespace

void FishingSoundClips::onStart() {
    hookLauncher = launcherBelowParent(*this);
    if (HookLauncher* launcher = hookLauncher.get()) {
        launcher->enterFiringStateEvent.add(Handler::bind<&FishingSoundClips::playsplashSound>(this));
        launcher->enterIdleStateEvent.add(Handler::bind<&FishingSoundClips::playPullSplashSound>(this));
    }
    audioSource = getComponent<fg::AudioSource>();
}

void FishingSoundClips::onDeactivate() { removeListeners(); }

void FishingSoundClips::onDestroy() { removeListeners(); }

void FishingSoundClips::removeListeners() {
    if (HookLauncher* launcher = hookLauncher.get()) {
        // The delegate must be bound to the same method and object as in onStart to match the one
        // added there.
        launcher->enterFiringStateEvent.remove(Handler::bind<&FishingSoundClips::playsplashSound>(this));
        launcher->enterIdleStateEvent.remove(Handler::bind<&FishingSoundClips::playPullSplashSound>(this));
    }
}

void FishingSoundClips::playsplashSound() {
    if (fg::AudioSource* source = audioSource.get()) source->playOneShot(splash);
}

void FishingSoundClips::playPullSplashSound() {
    if (fg::AudioSource* source = audioSource.get()) source->playOneShot(pulloutSplash);
    // Outside the source check, so the audio manager is told even if this object has no audio
    // source.
    if (AudioManager* manager = AudioManager::instance.get()) manager->EndFishing();
}

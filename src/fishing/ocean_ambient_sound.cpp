#include "fishing/ocean_ambient_sound.h"

#include "fishing/hook_launcher.h"
#include "platform/world.h"
#include "services/audio_manager.h"
#include "services/event_instance.h"

namespace {
using Handler = fg::Delegate<void()>;

std::shared_ptr<EventInstance> startNew(const std::shared_ptr<fg::AudioClip>& clip) {
    std::shared_ptr<EventInstance> handle = AudioManager::CreateInstance(clip);
    handle->start();
    return handle;
}
}  // namespace

void OceanAmbientSound::onStart() {
    FindHookLauncher();
    // The start-up pair is the above-water ambience with the below-water music.
    ambientEventInstance = startNew(ambientSoundAbove);
    MusicEvent = startNew(musicBelow);
}

void OceanAmbientSound::onUpdate() {
    if (HookLauncher || world().activeSceneName() != kBoatScene) return;
    world().log().warning("HookLauncher is null, reacquiring...");
    FindHookLauncher();
}

void OceanAmbientSound::FindHookLauncher() {
    fg::GameObject* boat = world().findWithTag(kBoatTag);
    HookLauncher = boat ? boat->getComponentInChildren<::HookLauncher>() : nullptr;
    ::HookLauncher* launcher = HookLauncher.get();
    if (!launcher) return;
    const Handler above = Handler::bind<&OceanAmbientSound::playAbovewater>(this);
    const Handler below = Handler::bind<&OceanAmbientSound::playUnderwater>(this);
    // Taken out first so a second search for the same launcher adds nothing twice.
    launcher->enterIdleStateEvent.remove(above);
    launcher->enterFiringStateEvent.remove(below);
    launcher->enterIdleStateEvent.add(above);
    launcher->enterFiringStateEvent.add(below);
}

void OceanAmbientSound::playUnderwater() { switchTo(hookSplashIn, ambientSoundBelow, musicBelow); }

void OceanAmbientSound::playAbovewater() { switchTo(hookSplashOut, ambientSoundAbove, musicAbove); }

void OceanAmbientSound::switchTo(const std::shared_ptr<fg::AudioClip>& splash,
                                 const std::shared_ptr<fg::AudioClip>& ambient,
                                 const std::shared_ptr<fg::AudioClip>& music) {
    // These run inside the launcher's state change: without an audio manager the game goes
    // on silent instead of breaking that change.
    if (!AudioManager::instance) return;
    AudioManager::PlayOneShot(splash, transform().position());
    // The old pair fades on its own sources (busy for the fade) while the new pair starts.
    if (ambientEventInstance) ambientEventInstance->stop(AudioManager::STOP_MODE::ALLOWFADEOUT);
    ambientEventInstance = startNew(ambient);
    if (MusicEvent) MusicEvent->stop(AudioManager::STOP_MODE::ALLOWFADEOUT);
    MusicEvent = startNew(music);
}

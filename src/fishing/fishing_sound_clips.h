#pragma once
// The splashes of a fishing trip, on an audio source of their own: one as the hook goes
// in, one as it comes out, after which the sea loop slides back to its normal pitch.
// Listens to the launcher found from its parent object downward.
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/object.h"

#include <memory>

class HookLauncher;

class FishingSoundClips : public fg::Component {
public:
    std::shared_ptr<fg::AudioClip> splash;         // hook in (editor-set)
    std::shared_ptr<fg::AudioClip> pulloutSplash;  // hook out (editor-set)
    fg::Ref<fg::AudioSource> audioSource;          // the one on this object, when first started

    void playsplashSound();
    // Then AudioManager.instance.EndFishing() (skipped when there is no audio manager).
    void playPullSplashSound();

    // Adds the two listeners; without a launcher under the parent, nothing.
    void onStart() override;
    // Both remove the listeners, which are not added again on a later activation.
    void onDeactivate() override;
    void onDestroy() override;

private:
    void removeListeners();

    fg::Ref<HookLauncher> hookLauncher;
};

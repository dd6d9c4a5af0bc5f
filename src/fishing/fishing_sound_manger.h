#pragma once
// The line running out while the hook dives and the reel while it is pulled in, through
// the audio manager. Each noise plays its clip once unless the next one stops it.
// Listens to the launcher found from its parent object downward.
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/object.h"

#include <memory>

class EventInstance;
class HookLauncher;

class FishingSoundManger : public fg::Component {
public:
    std::shared_ptr<fg::AudioClip> reelingSound;      // reel-in (editor-set)
    std::shared_ptr<fg::AudioClip> reelingDropSound;  // line out (editor-set)

    void PlayReelIn();
    void PlayRetractSound();
    // Stops the reel noise; the handle stays, so a second call stops that source again.
    void stopSounds();

    // The noise playing or last played, or nullptr.
    const std::shared_ptr<EventInstance>& reelHandle() const { return reeelingSoundEventInstance; }

    void onStart() override;
    // Removes the three listeners, then stops the reel noise.
    void onDestroy() override;

private:
    void play(const std::shared_ptr<fg::AudioClip>& clip);

    std::shared_ptr<EventInstance> reeelingSoundEventInstance;
    fg::Ref<HookLauncher> hookLauncher;
};

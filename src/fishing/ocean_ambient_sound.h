#pragma once
// Ambience and music above and below the water: the below-water pair while the hook is
// out, the above-water pair on deck. Outlives the boat scene and attaches to the
// launcher of each new "Hub World" it meets.
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/object.h"

#include <memory>

class EventInstance;
class HookLauncher;

class OceanAmbientSound : public fg::Component {
public:
    static constexpr const char* kBoatTag = "PlayerBoat";
    static constexpr const char* kBoatScene = "Hub World";

    fg::Ref<::HookLauncher> HookLauncher;  // the launcher under the object tagged "PlayerBoat"
    std::shared_ptr<fg::AudioClip> hookSplashIn, hookSplashOut;
    std::shared_ptr<fg::AudioClip> ambientSoundAbove, musicAbove;
    std::shared_ptr<fg::AudioClip> ambientSoundBelow, musicBelow;

    // Splash in at this object's position; the playing pair fades out and the
    // below-water ambience and music start. Silent without an audio manager.
    void playUnderwater();
    // The same with the splash out and the above-water pair.
    void playAbovewater();
    // Finds the launcher and adds playAbovewater (idle) and playUnderwater (firing) to it,
    // once per launcher.
    void FindHookLauncher();

    // The handles of the pair started last.
    const std::shared_ptr<EventInstance>& ambientHandle() const { return ambientEventInstance; }
    const std::shared_ptr<EventInstance>& musicHandle() const { return MusicEvent; }

    // Finds the launcher, then starts the above-water ambience with the below-water music.
    void onStart() override;
    // In "Hub World" without a live launcher: a warning, and a new search.
    void onUpdate() override;

private:
    void switchTo(const std::shared_ptr<fg::AudioClip>& splash, const std::shared_ptr<fg::AudioClip>& ambient,
                  const std::shared_ptr<fg::AudioClip>& music);

    std::shared_ptr<EventInstance> MusicEvent;
    std::shared_ptr<EventInstance> ambientEventInstance;
};

#pragma once
// A handle on one pooled audio source, for sounds that are started, stopped and faded
// (music, ambience, reel noise). The source belongs to the manager's pool; once stopped
// it may be handed out again, so an old handle then drives whatever plays there now.
#include "services/audio_manager.h"

#include <memory>

class EventInstance {
public:
    // Keeps `source` and gives it `clip`.
    EventInstance(fg::Ref<fg::AudioSource> source, std::shared_ptr<fg::AudioClip> clip);

    fg::Ref<fg::AudioSource> source;

    // Plays the source's clip from the beginning. Throws std::logic_error when the
    // source was destroyed (the handle outlived its manager).
    void start();
    // NONE stops at once; ALLOWFADEOUT fades the volume as sqrt(1 - t^2) over 0.8 s
    // of real time, then stops the source and clears its clip. Nothing happens when
    // the source was destroyed. A fade-out needs the manager.
    void stop(AudioManager::STOP_MODE stopMode);
    // Slides the pitch from `start` to `end` over `duration` seconds of real time,
    // along start + t^5 (end - start): it stays near `start` and moves late. The pitch
    // jumps to `start` at once and is exactly `end` at the last step.
    void FadePitch(float duration, float start, float end);
};

#pragma once
// The audio backend of headless runs, tests and machines without a sound device: nothing
// is heard, but every source keeps time as if it were. A clip sounds for its length
// divided by the pitch; a looping clip never ends; one-shots likewise. The clock is the
// engine's unscaled frame time, summed per frame, so a run replays identically and the
// game's time scale neither pauses nor slows a sound (as with a real device). A sound
// started in a frame begins counting with the next frame's time.
#include "platform/audio.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace fg {

class SilentAudio final : public AudioSystem {
public:
    explicit SilentAudio(World& world) : AudioSystem(world) {}

    void play(AudioSource& source) override;
    void stop(AudioSource& source) override;
    void playOneShot(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale) override;
    bool isPlaying(const AudioSource& source) override;
    void changed(AudioSource& source) override;
    void release(AudioSource& source) override;

    void lateFrame() override { now(); }

    // Seconds into the main clip (0 when it is not playing); for tests.
    double playbackPosition(const AudioSource& source);

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;  // the clip the main sound was started with
        double position = 0.0;            // seconds into `clip` at pitch 1
        double advancedAt = 0.0;          // clock reading of the last advance
        float pitch = 1.0f;               // settings as of the last advance
        bool loop = false;
        bool playing = false;
        std::vector<double> shots;        // clip seconds each one-shot has still to play
    };

    double now();
    Voice& voiceFor(AudioSource& source);
    void advance(Voice& v);

    std::vector<Voice> voices_;
    std::vector<std::uint32_t> freeVoices_;
    double clock_ = 0.0;
    std::uint64_t clockFrame_ = 0;
};

}  // namespace fg

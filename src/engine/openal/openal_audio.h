#pragma once
// The audio backend of a windowed run: OpenAL Soft. Each source gets one OpenAL source
// for its main clip; one-shots borrow spare OpenAL sources that return to the spare list
// when they finish. Clips are uploaded once, on first play. Sources are 2-D (relative to
// the listener, no distance fall-off). OpenAL plays in real time on its own thread.
#include "platform/audio.h"

#include <memory>
#include <string>

namespace fg {

class OpenAlAudio final : public AudioSystem {
public:
    // Opens the default sound device; with `waveFile`, OpenAL's wave writer instead, which
    // records the mix to that file (16-bit PCM, the device's rate and channels) in real
    // time until the backend is destroyed. OpenAL reads its configuration once per
    // process, so only the first device of a process can be a wave writer.
    // Returns nullptr and says why in `problem` when no device opens.
    static std::unique_ptr<OpenAlAudio> open(World& world, const std::string& waveFile, std::string& problem);
    ~OpenAlAudio() override;

    void play(AudioSource& source) override;
    void stop(AudioSource& source) override;
    void playOneShot(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale) override;
    bool isPlaying(const AudioSource& source) override;
    void changed(AudioSource& source) override;
    void release(AudioSource& source) override;

    // Hands finished one-shot sources back to the spare list.
    void lateFrame() override;

    struct Impl;

private:
    OpenAlAudio(World& world, std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace fg

#pragma once
// A clip of `seconds` of silence at 1000 frames a second: long enough to play, nothing
// to hear, for tests of the audio layer and the sound components.
#include "platform/audio.h"

#include <cstddef>
#include <memory>

namespace fg::test {

inline std::shared_ptr<AudioClip> clipOf(double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 1000;
    clip->samples.assign(static_cast<std::size_t>(seconds * 1000), 0);
    return clip;
}

}  // namespace fg::test

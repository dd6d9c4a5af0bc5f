#pragma once
// Picks a world's audio backend: OpenAL for a windowed run, the silent clock for headless
// runs, and the silent clock again (after one warning) when no sound device opens.
#include "platform/audio.h"  // registerAudioTypes, for the same wiring point

#include <string>

namespace fg {

class World;

// `audioOutFile` (windowed runs only) makes OpenAL write its mix to that WAV file.
void addAudioSystem(World& world, bool windowed, const std::string& audioOutFile);

}  // namespace fg

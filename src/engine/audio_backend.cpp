/*
 * Gives the world one audio system per call: the OpenAL branch returns as soon as its system is
 * added, and every other path reaches SilentAudio at the end, so a missing sound device never
 * stops the game.
 */
#include "engine/audio_backend.h"

#include "engine/headless/silent_audio.h"
#include "engine/openal/openal_audio.h"

namespace fg {

void addAudioSystem(World& world, bool windowed, const std::string& audioOutFile) {
    if (windowed) {
        std::string problem;
        if (std::unique_ptr<OpenAlAudio> openAl = OpenAlAudio::open(world, audioOutFile, problem)) {
            world.addSystem(std::move(openAl));
            return;
        }
        world.log().warning("Sound is off: " + problem + "; the game goes on silent");
    } else if (!audioOutFile.empty()) {
        world.log().warning("--audio-out is ignored without a window: headless runs are silent");
    }
    world.addSystem(std::make_unique<SilentAudio>(world));
}

}  // namespace fg

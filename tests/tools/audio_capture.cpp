// Plays the sea loop through the audio backend of a windowed run, with its mix written to
// a WAV file, so a test can measure what a player would hear.
//
//   audio_capture OUT.wav
//
// The sea loop is a 440 Hz tone. It plays at the manager's start-up pitch for 0.7 s, then
// EndFishing slides it to pitch 1 and it plays on until 2.0 s of real time have passed.
// Prints "backend: openal" or "backend: silent", every warning and error of the log
// ("[warning] ..."), and "slide-at SECONDS" (real time since the device opened).
#include "engine/audio_backend.h"
#include "engine/openal/openal_audio.h"
#include "services/audio_manager.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace {

class PrintSink : public fg::LogSink {
public:
    void write(const fg::LogLine& line) override {
        if (line.level != fg::LogLevel::Message) std::printf("[%s] %s\n", fg::logLevelName(line.level), line.text.c_str());
    }
};

std::shared_ptr<fg::AudioClip> tone(double hz) {
    auto clip = std::make_shared<fg::AudioClip>();
    clip->sampleRate = 22050;
    clip->samples.resize(22050);  // one second: a whole number of cycles, so it loops cleanly
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = static_cast<std::int16_t>(std::lround(16000.0 * std::sin(2.0 * M_PI * hz * i / 22050.0)));
    return clip;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: audio_capture OUT.wav\n");
        return 2;
    }
    fg::ContentRegistry registry;
    fg::registerAudioTypes(registry);
    registerAudioServiceTypes(registry);
    PrintSink print;
    {
        fg::World world(registry, std::filesystem::temp_directory_path());
        world.log().addSink(&print);
        using Clock = std::chrono::steady_clock;
        const Clock::time_point opened = Clock::now();
        fg::addAudioSystem(world, true, argv[1]);
        std::printf("backend: %s\n", world.system<fg::OpenAlAudio>() ? "openal" : "silent");

        auto manager = std::make_unique<AudioManager>();
        manager->seaBGM = tone(440.0);
        auto* audio = static_cast<AudioManager*>(world.createObject("Audio")->addComponent(std::move(manager)));

        bool slid = false;
        Clock::time_point last = Clock::now();
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            const Clock::time_point now = Clock::now();
            world.runFrame(std::chrono::duration<double>(now - last).count());
            last = now;
            const double since = std::chrono::duration<double>(now - opened).count();
            if (!slid && since >= 0.7) {
                audio->EndFishing();
                std::printf("slide-at %.3f\n", since);
                slid = true;
            }
            if (since >= 2.0) break;
        }
        world.shutdown();
        world.log().removeSink(&print);
    }  // the backend closes the device here, which completes the file
    std::fflush(stdout);
    return 0;
}

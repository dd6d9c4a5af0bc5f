// The cost of one PlayOneShot with a pool of 32 busy sources: the walk over the pool and,
// when every source is busy, the new source (and its object) that the pool grows by.
// On the silent backend, and on OpenAL through its null output where it opens.
#include "engine/headless/silent_audio.h"
#include "engine/openal/openal_audio.h"
#include "services/audio_manager.h"
#include "services/event_instance.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr int kBusy = 32;

std::shared_ptr<fg::AudioClip> clipOf(double seconds, int rate) {
    auto clip = std::make_shared<fg::AudioClip>();
    clip->sampleRate = rate;
    clip->samples.assign(static_cast<std::size_t>(seconds * rate), 0);
    return clip;
}

// A world whose manager has `busy` sources playing a long loop (the sea loop among them)
// and, with `spareLast`, one silent source after them.
struct PoolWorld {
    fg::ContentRegistry registry;
    std::unique_ptr<fg::World> world;
    AudioManager* manager = nullptr;
    std::shared_ptr<fg::AudioClip> longLoop = clipOf(10.0, 8000);
    std::shared_ptr<fg::AudioClip> shot = clipOf(0.2, 8000);
    std::vector<std::shared_ptr<EventInstance>> held;

    PoolWorld(bool openAl, int busy, bool spareLast) {
        world = std::make_unique<fg::World>(registry, std::filesystem::temp_directory_path());
        std::string problem;
        std::unique_ptr<fg::AudioSystem> audio;
        if (openAl) audio = fg::OpenAlAudio::open(*world, "", problem);
        if (!audio) audio = std::make_unique<fg::SilentAudio>(*world);
        world->addSystem(std::move(audio));
        auto m = std::make_unique<AudioManager>();
        m->seaBGM = longLoop;
        manager = static_cast<AudioManager*>(world->createObject("Audio")->addComponent(std::move(m)));
        for (int i = 1; i < busy; ++i) {
            held.push_back(AudioManager::CreateInstance(longLoop));
            held.back()->source->setLoop(true);
            held.back()->start();
        }
        if (spareLast) manager->AvailibleSource();
    }
    ~PoolWorld() { world->shutdown(); }
};

// 31 busy sources and a free 32nd: the request walks the pool and reuses the last one.
// The stop that frees it again is part of the measured loop.
void runReuseLast(benchmark::State& state, bool openAl) {
    PoolWorld pool(openAl, kBusy - 1, true);
    fg::AudioSource* last = pool.manager->players.back().get();
    for (auto _ : state) {
        AudioManager::PlayOneShot(pool.shot, {1, 2, 0});
        last->stop();
    }
    state.counters["pool"] = static_cast<double>(pool.manager->players.size());
    state.SetLabel(pool.world->system<fg::OpenAlAudio>() ? "openal" : "silent");
}

// 32 busy sources: every request makes a new source on a new object. The pool is rebuilt
// (untimed) every 8 requests so it stays near 32.
void runAllBusy(benchmark::State& state, bool openAl) {
    auto pool = std::make_unique<PoolWorld>(openAl, kBusy, false);
    int made = 0;
    for (auto _ : state) {
        AudioManager::PlayOneShot(pool->shot, {1, 2, 0});
        if (++made == 8) {
            state.PauseTiming();
            pool.reset();
            pool = std::make_unique<PoolWorld>(openAl, kBusy, false);
            made = 0;
            state.ResumeTiming();
        }
    }
}

void BM_PlayOneShot_Silent_ReusesTheLastOf32(benchmark::State& state) { runReuseLast(state, false); }
void BM_PlayOneShot_Silent_All32BusyGrowsThePool(benchmark::State& state) { runAllBusy(state, false); }
void BM_PlayOneShot_OpenAl_ReusesTheLastOf32(benchmark::State& state) { runReuseLast(state, true); }

BENCHMARK(BM_PlayOneShot_Silent_ReusesTheLastOf32);
BENCHMARK(BM_PlayOneShot_Silent_All32BusyGrowsThePool);
BENCHMARK(BM_PlayOneShot_OpenAl_ReusesTheLastOf32);

// OpenAL's null output mixes without a sound card; it must be chosen before the first
// device opens.
struct NullOutput {
    NullOutput() {
        const auto conf = std::filesystem::temp_directory_path() / "fishgalley-bench-openal.conf";
        std::ofstream(conf) << "[general]\ndrivers=null\n";
        ::setenv("ALSOFT_CONF", conf.c_str(), 1);
        ::setenv("ALSOFT_DRIVERS", "null", 1);
    }
} nullOutput;

}  // namespace

// Engine overhead of the frame loop: the frame step per component and routine resumes.
#include "platform/world.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <vector>

namespace {

class Counter : public fg::Component {
public:
    int ticks = 0;
    void onUpdate() override { benchmark::DoNotOptimize(++ticks); }
};

class Host : public fg::Component {};

// One frame with N updating components (10 per object); reported per component.
void BM_FrameStepPerComponent(benchmark::State& state) {
    fg::ContentRegistry registry;
    fg::World world(registry, std::filesystem::temp_directory_path());
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count / 10; ++i) {
        fg::GameObject* o = world.createObject("o");
        for (int k = 0; k < 10; ++k) o->addComponent<Counter>();
    }
    world.runFrame(1.0 / 60.0);  // start them all
    for (auto _ : state) world.runFrame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(count) * 1e-9,
                                                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameStepPerComponent)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

fg::Routine forever(int& resumes) {
    for (;;) {
        ++resumes;
        co_await fg::WaitFrame{};
    }
}

// One frame that resumes N routines waiting a frame; reported per routine.
void BM_RoutineResume(benchmark::State& state) {
    fg::ContentRegistry registry;
    fg::World world(registry, std::filesystem::temp_directory_path());
    Host* host = world.createObject("host")->addComponent<Host>();
    int resumes = 0;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) host->startRoutine(forever(resumes));
    for (auto _ : state) world.runFrame(1.0 / 60.0);
    state.counters["ns_per_resume"] = benchmark::Counter(static_cast<double>(count) * 1e-9,
                                                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// 1,000 routines fit the L2 cache, 10,000 do not: the pair tells compute from memory.
BENCHMARK(BM_RoutineResume)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same with the resume order unrelated to where the frames lie, as in a game that has
// run a while: the frames are made one after another, then started shuffled.
void BM_RoutineResumeScatteredFrames(benchmark::State& state) {
    fg::ContentRegistry registry;
    fg::World world(registry, std::filesystem::temp_directory_path());
    Host* host = world.createObject("host")->addComponent<Host>();
    int resumes = 0;
    const auto count = static_cast<int>(state.range(0));
    std::vector<fg::Routine> routines;
    for (int i = 0; i < count; ++i) routines.push_back(forever(resumes));
    std::shuffle(routines.begin(), routines.end(), std::mt19937(7));
    for (fg::Routine& routine : routines) host->startRoutine(std::move(routine));
    for (auto _ : state) world.runFrame(1.0 / 60.0);
    state.counters["ns_per_resume"] = benchmark::Counter(static_cast<double>(count) * 1e-9,
                                                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResumeScatteredFrames)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Starting 10,000 routines (first step included) and stopping them all by handle.
void BM_StartAndStopRoutines(benchmark::State& state) {
    fg::ContentRegistry registry;
    fg::World world(registry, std::filesystem::temp_directory_path());
    Host* host = world.createObject("host")->addComponent<Host>();
    int resumes = 0;
    std::vector<fg::RoutineHandle> handles(10000);
    for (auto _ : state) {
        for (auto& h : handles) h = host->startRoutine(forever(resumes));
        for (auto& h : handles) host->stopRoutine(h);
    }
    state.counters["ns_per_routine"] = benchmark::Counter(10000 * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StartAndStopRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

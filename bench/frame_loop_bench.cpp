// Engine overhead of the frame loop: the frame step per component and routine resumes,
// each beside its floor built with the same flags: a plain virtual call on the same
// components, and a bare coroutine resumed from a list of handles (goal: within 2x of each).
#include "platform/world.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <coroutine>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

namespace {

class Counter : public fg::Component {
public:
    int ticks = 0;
    void onUpdate() override { benchmark::DoNotOptimize(++ticks); }
};

class Host : public fg::Component {};

// N updating components, 10 per object, all started.
struct Crowd {
    fg::ContentRegistry registry;
    fg::World world{registry, std::filesystem::temp_directory_path()};
    std::vector<fg::Component*> components;

    explicit Crowd(int count) {
        for (int i = 0; i < count / 10; ++i) {
            fg::GameObject* o = world.createObject("o");
            for (int k = 0; k < 10; ++k) components.push_back(o->addComponent<Counter>());
        }
        world.runFrame(1.0 / 60.0);  // start them all
    }
};

void reportPerComponent(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(state.range(0)) * 1e-9,
                                                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One frame with N updating components; reported per component.
void BM_FrameStepPerComponent(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state) crowd.world.runFrame(1.0 / 60.0);
    reportPerComponent(state);
}
BENCHMARK(BM_FrameStepPerComponent)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The floor of the frame step: the same components' frame step called straight through a
// plain list of pointers (one virtual call each, nothing else of the frame).
void BM_VirtualCallFloor(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (fg::Component* c : crowd.components) c->onUpdate();
    reportPerComponent(state);
}
BENCHMARK(BM_VirtualCallFloor)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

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

// The floor of a resume: a bare coroutine that counts and suspends, resumed from a list.
struct BareCoroutine {
    struct promise_type {
        BareCoroutine get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept {}
    };
    std::coroutine_handle<promise_type> handle;
};

BareCoroutine bareForever(int& resumes) {
    for (;;) {
        ++resumes;
        co_await std::suspend_always{};
    }
}

void BM_CoroutineResumeFloor(benchmark::State& state) {
    int resumes = 0;
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::coroutine_handle<>> handles;
    for (std::size_t i = 0; i < count; ++i) handles.push_back(bareForever(resumes).handle);
    for (std::coroutine_handle<> h : handles) h.resume();  // the first step, as startRoutine runs it
    for (auto _ : state)
        for (std::coroutine_handle<> h : handles) h.resume();
    benchmark::DoNotOptimize(resumes);
    for (std::coroutine_handle<> h : handles) h.destroy();
    state.counters["ns_per_resume"] = benchmark::Counter(static_cast<double>(count) * 1e-9,
                                                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CoroutineResumeFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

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

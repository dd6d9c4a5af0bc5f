// Reading long JSON texts: an input script of many steps and a clip curve of many keys,
// written as objects and as pairs. The time per key should stay flat as the lists grow.

#include "app/input_script.h"
#include "platform/json_text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string scriptOfSteps(std::int64_t steps) {
    std::string text = "[";
    for (std::int64_t i = 0; i < steps; ++i) text += std::string(i ? ",\n" : "") + R"({"frames": 1, "hold": ["A"]})";
    return text + "]";
}

std::string clipOfKeys(std::int64_t keys, bool asObjects) {
    std::string text = R"({"record": "AnimationClip", "tracks": [{"path": "", "property": "position.y", "curve": [)";
    for (std::int64_t i = 0; i < keys; ++i) {
        const std::string t = std::to_string(i) + ".5";
        text += (i ? "," : "");
        text += asObjects ? R"({"time": )" + t + R"(, "value": 0.25})" : "[" + t + ", 0.25]";
    }
    return text + "]}]}";
}

void BM_ReadScript(benchmark::State& state) {
    const std::string text = scriptOfSteps(state.range(0));
    for (auto _ : state) {
        const fg::app::InputScript script = fg::app::parseInputScript(text, "bench.json");
        benchmark::DoNotOptimize(script.steps.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadScript)->Arg(20'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

void BM_ReadClipCurve(benchmark::State& state) {
    const std::string text = clipOfKeys(state.range(0), state.range(1) != 0);
    for (auto _ : state) {
        const fg::Json json = fg::parseJsonText(text);
        benchmark::DoNotOptimize(&json);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Second argument: 1 for {"time", "value"} keys, 0 for [time, value] pairs.
BENCHMARK(BM_ReadClipCurve)->Args({20'000, 1})->Args({200'000, 1})->Args({200'000, 0})->Unit(benchmark::kMillisecond);

}  // namespace

// What our portable sine, cosine and atan2 cost against the C library's, per call, over
// the angles and headings a fish uses. The sea bench shows the cost per frame.
#include "platform/portable_math.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

std::vector<float> angles() {
    std::vector<float> a(4096);
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = static_cast<float>(i) * 0.00317f - 6.5f;
    return a;
}

template <float (*F)(float)>
void oneArgument(benchmark::State& state) {
    const std::vector<float> a = angles();
    for (auto _ : state)
        for (float x : a) benchmark::DoNotOptimize(F(x));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * a.size()));
}

template <float (*F)(float, float)>
void twoArguments(benchmark::State& state) {
    const std::vector<float> a = angles();
    for (auto _ : state)
        for (std::size_t i = 0; i < a.size(); ++i) benchmark::DoNotOptimize(F(a[i], a[a.size() - 1 - i]));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * a.size()));
}

float librarySin(float x) { return std::sin(x); }
float libraryAtan2(float y, float x) { return std::atan2(y, x); }

BENCHMARK(oneArgument<librarySin>)->Name("sin/library");
BENCHMARK(oneArgument<fg::portable::sin>)->Name("sin/portable");
BENCHMARK(twoArguments<libraryAtan2>)->Name("atan2/library");
BENCHMARK(twoArguments<fg::portable::atan2>)->Name("atan2/portable");

}  // namespace

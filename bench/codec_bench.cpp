// Cost of storing and loading a typical saved fish list (five names) in its stored form:
// binary stream plus Base64 text.

#include "platform/codecs.h"

#include <benchmark/benchmark.h>

namespace {

const fg::codec::StringList kFiveNames = {"Salmon", "Cod", "Mackerel", "Tuna", "Sea Bream"};

void BM_EncodeFiveNames(benchmark::State& state) {
    for (auto _ : state) {
        const std::string text = fg::codec::base64Encode(fg::codec::writeStringList(kFiveNames, 5));
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_EncodeFiveNames);

void BM_DecodeFiveNames(benchmark::State& state) {
    const std::string text = fg::codec::base64Encode(fg::codec::writeStringList(kFiveNames, 5));
    for (auto _ : state) {
        const auto list = fg::codec::readStringList(fg::codec::base64Decode(text));
        benchmark::DoNotOptimize(list->data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DecodeFiveNames);

}  // namespace

namespace {

// A saved fish list of N fish (the game's kinds in turn), stored and read back; reported per
// fish, so the figures at 250 and 16,000 fish show whether the cost per fish stays flat.
fg::codec::StringList fishList(std::int64_t count) {
    const char* const kinds[] = {"Sardine", "Mackerel", "Snapper", "Salmon", "Tuna", "Swordfish"};
    fg::codec::StringList names;
    for (std::int64_t i = 0; i < count; ++i) names.emplace_back(kinds[i % 6]);
    return names;
}

void BM_StoreAndReadFishList(benchmark::State& state) {
    const fg::codec::StringList names = fishList(state.range(0));
    for (auto _ : state) {
        const std::string text = fg::codec::base64Encode(fg::codec::writeStringList(names, 5));
        const auto back = fg::codec::readStringList(fg::codec::base64Decode(text));
        benchmark::DoNotOptimize(back->data());
    }
    // Seconds per fish.
    state.counters["per_fish"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StoreAndReadFishList)->Arg(250)->Arg(16000)->Unit(benchmark::kMicrosecond);

}  // namespace

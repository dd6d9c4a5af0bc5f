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

// What a frame that changed one preference pays at its end: one setString and the commit.
// Besides the mean, each run reports percentiles of the single commits (p50_us, p99_us,
// p999_us, max_us): the write-ahead log's checkpoints land in the tail, not the mean.
#include "bench_support.h"
#include "engine/sqlite/sqlite_preference_store.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using bench::BenchFolder;

// range(0): length of the value written; 16 is a plain setting, 4096 a saved fish list.
void BM_SetStringCommit(benchmark::State& state)
{
    BenchFolder folder("fg_prefs_bench");
    fg::SqlitePreferenceStore store(folder.path() / "prefs.sqlite3");
    // A store the size of a played game: money, equipment, both fish lists, some settings.
    for (int i = 0; i < 40; ++i) store.setString("setting." + std::to_string(i), "value");
    store.setString("save.unscaledFish", std::string(4096, 'A'));
    store.setString("save.scaledFish", std::string(4096, 'B'));
    store.commitPending();

    const std::string key = "save.changed";
    std::string value(static_cast<std::size_t>(state.range(0)), 'v');
    std::vector<double> micros;
    micros.reserve(1 << 20);
    std::size_t n = 0;
    for (auto _ : state) {
        value[n % value.size()] = static_cast<char>('a' + n % 26);  // a new value every time
        ++n;
        const auto start = std::chrono::steady_clock::now();
        store.setString(key, value);
        store.commitPending();
        const auto stop = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
    }

    bench::reportPercentiles(state, micros);
}
BENCHMARK(BM_SetStringCommit)->Arg(16)->Arg(4096)->Unit(benchmark::kMicrosecond);

}  // namespace

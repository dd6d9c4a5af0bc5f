// What a frame that changed one preference pays at its end: one setString and the commit.
// Besides the mean, each run reports percentiles of the single commits (p50_us, p99_us,
// p999_us, max_us): the write-ahead log's checkpoints land in the tail, not the mean.
#include "engine/sqlite/sqlite_preference_store.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The store lives in a fresh folder under the system's temporary folder (TMPDIR).
class BenchFolder {
public:
    BenchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "fg_prefs_bench_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

double percentile(std::vector<double>& sorted, double fraction)
{
    if (sorted.empty()) return 0.0;
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

// range(0): length of the value written; 16 is a plain setting, 4096 a saved fish list.
void BM_SetStringCommit(benchmark::State& state)
{
    BenchFolder folder;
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

    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = percentile(micros, 0.50);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["p999_us"] = percentile(micros, 0.999);
    state.counters["max_us"] = micros.empty() ? 0.0 : micros.back();
}
BENCHMARK(BM_SetStringCommit)->Arg(16)->Arg(4096)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

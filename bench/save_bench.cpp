// What saving the player costs on the real SQLite store: one SetObj of a five-fish list
// (encode, Base64, write, commit), and a whole PlayerInventory.Save + PlayerStats.Save made
// one commit, as the game saves them together (and, beside it, the two made apart in two
// commits). The store commits only the values that changed: money each time, and in the
// NewCatch case the list of unscaled fish too. Besides the mean each run reports percentiles
// of the single operations (p50_us, p99_us, p999_us, max_us).
#include "bench_support.h"
#include "engine/render/render_wiring.h"
#include "engine/sqlite/sqlite_preference_store.h"
#include "platform/audio.h"
#include "platform/world.h"
#include "state/game_prefs.h"
#include "state/player_inventory.h"
#include "state/player_stats.h"
#include "state/state_types.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "asset_dir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using bench::BenchFolder;
using bench::reportPercentiles;

void BM_SetObjWithCommit(benchmark::State& state) {
    BenchFolder folder("fg_save_bench");
    fg::SqlitePreferenceStore store(folder.path() / "prefs.sqlite3");
    ScopedGamePrefs prefs(store);
    fg::codec::StringList names{"Sardine", "Mackerel", "Snapper", "Salmon", "Tuna"};
    std::vector<double> micros;
    micros.reserve(1 << 20);
    std::size_t n = 0;
    for (auto _ : state) {
        (*names[0])[0] = static_cast<char>('A' + n++ % 26);  // a new value every time
        const auto start = Clock::now();
        GamePrefs::SetObj("Player.unscaledFish", names);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    reportPercentiles(state, micros);
}
BENCHMARK(BM_SetObjWithCommit);

fg::ContentRegistry& withStateTypes(fg::ContentRegistry& registry) {
    registerStateTypes(registry);
    return registry;
}

// The player's two savers with a catch of five fish on each list, on a fresh store.
struct SavedPlayer {
    BenchFolder folder{"fg_save_bench"};
    fg::SqlitePreferenceStore store{folder.path() / "prefs.sqlite3"};
    fg::ContentRegistry registry;
    fg::World world{withStateTypes(registry), FG_ASSET_DIR};
    std::unique_ptr<ScopedGamePrefs> prefs;
    PlayerStats* stats = nullptr;
    PlayerInventory* inventory = nullptr;

    SavedPlayer() {
        fg::addPictureLoaders(world.assets());
        fg::addAudioClipLoader(world.assets());  // the knife's record names its sounds
        prefs = std::make_unique<ScopedGamePrefs>(store, &world);
        stats = world.createObject("PlayerStats")->addComponent<PlayerStats>();
        inventory = world.createObject("PlayerInventory")->addComponent<PlayerInventory>();
        stats->bao = inventory->bao = true;
        inventory->saveId = "Player";
        stats->currentHook = world.assets().load<HookItem>("records/hooks/Lure");
        stats->currentRod = world.assets().load<RodItem>("records/rods/Rod");
        stats->currentKnife = world.assets().load<Knife>("records/knives/1-ButterKnife");
        for (const char* kind : {"Sardine", "Mackerel", "Snapper", "Salmon", "Tuna"}) {
            auto fish = world.assets().load<FishItem>(std::string("records/fish/") + kind);
            inventory->unscaledFish.push_back(fish->Clone());
            auto scaled = fish->Clone();
            scaled->scaled = true;
            inventory->scaledFish.push_back(scaled);
        }
    }
    ~SavedPlayer() { prefs.reset(); }

    // As the end of a dive and the return from scraping save: one commit.
    void saveTogether() {
        GamePrefs::SaveTogether([&] {
            inventory->Save();
            stats->Save();
        });
    }
};

// Times `save` followed by the end-of-frame commit, with new money each time.
template <class Save>
void timeSaves(benchmark::State& state, SavedPlayer& player, Save save) {
    std::vector<double> micros;
    micros.reserve(1 << 20);
    for (auto _ : state) {
        player.stats->Money += 1.0f;  // a new value every time
        const auto start = Clock::now();
        save();
        player.store.commitPending();  // the end of the frame
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    reportPercentiles(state, micros);
}

// As the end of a dive and the return from scraping save: one commit.
void BM_InventoryAndStatsSave(benchmark::State& state) {
    SavedPlayer player;
    timeSaves(state, player, [&] { player.saveTogether(); });
}
BENCHMARK(BM_InventoryAndStatsSave);

// As above after a dive that changed the catch: the list of unscaled fish is written as well
// as the money (the store commits only the values that changed).
void BM_InventoryAndStatsSaveNewCatch(benchmark::State& state) {
    SavedPlayer player;
    auto& fish = player.inventory->unscaledFish;
    timeSaves(state, player, [&] {
        std::rotate(fish.begin(), fish.begin() + 1, fish.end());
        player.saveTogether();
    });
}
BENCHMARK(BM_InventoryAndStatsSaveNewCatch);

// The same two saves made apart, for comparison: the inventory's commit, then the stats in
// the end-of-frame commit.
void BM_InventoryAndStatsSavedApart(benchmark::State& state) {
    SavedPlayer player;
    timeSaves(state, player, [&] {
        player.inventory->Save();
        player.stats->Save();
    });
}
BENCHMARK(BM_InventoryAndStatsSavedApart);

}  // namespace

/*
 * Each test writes a small set of JSON records to a temporary folder, builds a world over it and
 * loads a scene whose objects are assembled from editable field strings. SetUp writes the records
 * and ends in newRun, which makes the world; start then writes the scenes that depend on the
 * strings, loads one and runs a frame. Only after that do the Instance pointers behind stats,
 * inventory and shop lead anywhere. The store and the folder outlive newRun, so calling newRun and
 * then start again plays the part of quitting and restarting the game.
 */
#pragma once
// A small catalogue and scenes on disk, a headless world and an in-memory preference store
// bound to GamePrefs: the player's state as the game sets it up, for the state and shop tests.
#include "engine/headless/memory_preference_store.h"
#include "shop/shop_manager.h"
#include "shop/shop_types.h"
#include "state/game_prefs.h"
#include "state/player_inventory.h"
#include "state/player_stats.h"
#include "state/save_manager.h"
#include "state/state_types.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace fg::test {

struct PlayerStateTest : ::testing::Test {
    // Members are destroyed in reverse order, so the folder and the store, declared first, outlive
    // the world and the binding that use them.
    TempDir dir;
    MemoryPreferenceStore store;
    std::unique_ptr<TestWorld> tw;
    std::unique_ptr<ScopedGamePrefs> prefs;

    // Editor-set parts of the scene's objects; tests change them before start().
    std::string statsFields = R"("bao": true, "currentHook": "records/hooks/Lure", "currentRod": "records/rods/Rod",
                                 "currentKnife": "records/knives/1-ButterKnife")";
    std::string inventoryFields = R"("saveId": "P", "bao": true, "maxFishInInventory": 2)";
    // Like the two strings above, this is a bare list of JSON members that start pastes after the
    // component's type and a comma. An empty string would therefore leave a trailing comma, which
    // JSON does not allow.
    std::string shopFields = R"(
        "HookUpgrades": [{"hook": "records/hooks/Lure", "cost": 0}, {"hook": "records/hooks/IronHook", "cost": 50},
                         {"hook": "records/hooks/SteelHook", "cost": 150}],
        "RodUpgrades": [{"rod": "records/rods/Rod", "cost": 0}, {"rod": "records/rods/CarbonRod", "cost": 80}],
        "KnifeUpgrades": [{"knife": "records/knives/1-ButterKnife", "cost": 0},
                          {"knife": "records/knives/2-PocketKnife", "cost": 40}])";

    void SetUp() override {
        record("hooks/Lure", "HookItem", R"("DisplayName": "hook.lure", "damage": 1)");
        record("hooks/IronHook", "HookItem", R"("DisplayName": "hook.iron", "damage": 2)");
        record("hooks/SteelHook", "HookItem", R"("DisplayName": "hook.steel", "damage": 3)");
        record("rods/Rod", "RodItem", R"("DisplayName": "rod.basic")");
        record("rods/CarbonRod", "RodItem", R"("DisplayName": "rod.carbon")");
        record("knives/1-ButterKnife", "Knife", R"("DisplayName": "knife.butter")");
        record("knives/2-PocketKnife", "Knife", R"("DisplayName": "knife.pocket")");
        record("fish/Sardine", "FishItem", R"("fishName": "Sardine", "value": 8)");
        record("fish/Salmon", "FishItem", R"("fishName": "Salmon", "value": 30)");
        dir.write("scenes/build.json", R"({"scenes": [{"name": "Game", "file": "scenes/game"},
            {"name": "Other", "file": "scenes/other"}, {"name": "NoRegistry", "file": "scenes/no_registry"}]})");
        dir.write("scenes/other.json", R"({"scene": "Other", "objects": [{"name": "Camera"}]})");
        // newRun reads the build list, so build.json has to be on disk by now. The game and
        // no_registry scenes it names are written later, by start.
        newRun();
    }

    void TearDown() override {
        // The binding holds a raw pointer to the world, so it goes first.
        prefs.reset();
        tw.reset();
    }

    void record(const std::string& path, const std::string& type, const std::string& fields) {
        dir.write("records/" + path + ".json", "{\"record\": \"" + type + "\", " + fields + "}");
    }

    // A new program run on the same store: a fresh world, and the once-per-run flags cleared.
    void newRun() {
        prefs.reset();
        tw.reset();
        // Statics survive the world and would otherwise carry over into the next run, and into the
        // next test of the same process.
        PlayerStats::csh = false;
        PlayerInventory::csh = false;
        tw = std::make_unique<TestWorld>(dir.path());
        registerStateTypes(tw->registry);
        registerShopTypes(tw->registry);
        prefs = std::make_unique<ScopedGamePrefs>(store, tw->world.get());
        world().loadBuildList();
    }

    // Writes the scenes from the current editor-set fields, loads `scene` and runs a frame
    // (the start phase, where the stored state loads).
    void start(const std::string& scene = "Game") {
        const std::string registry = R"({"name": "Registry", "components": [{"type": "SaveManager",
            "fishItems": ["records/fish/Sardine", "records/fish/Salmon"],
            "hookItems": ["records/hooks/Lure", "records/hooks/IronHook", "records/hooks/SteelHook"],
            "knifeItems": ["records/knives/1-ButterKnife", "records/knives/2-PocketKnife"],
            "rodItems": ["records/rods/Rod", "records/rods/CarbonRod"]}]})";
        const std::string state =
            R"({"name": "PlayerStats", "components": [{"type": "PlayerStats", )" + statsFields + R"(}]},
               {"name": "PlayerInventory", "components": [{"type": "PlayerInventory", )" + inventoryFields + R"(}]},
               {"name": "Shop", "components": [{"type": "ShopManager", )" + shopFields + "}]}";
        // Both files get the same state objects; only Game has the registry in front of them.
        dir.write("scenes/game.json", R"({"scene": "Game", "objects": [)" + registry + "," + state + "]}");
        dir.write("scenes/no_registry.json", R"({"scene": "NoRegistry", "objects": [)" + state + "]}");
        world().loadSceneNow(scene);
        tw->frames(1);
    }

    // Whether a line of this level contains `part`.
    bool logged(LogLevel level, std::string_view part) const {
        for (const LogLine& l : tw->log.lines)
            if (l.level == level && l.text.find(part) != std::string::npos) return true;
        return false;
    }

    // The first star opens the unique_ptr, the second is TestWorld's own operator.
    World& world() { return **tw; }
    PlayerStats& stats() { return *PlayerStats::Instance; }
    PlayerInventory& inventory() { return *PlayerInventory::Instance; }
    ShopManager& shop() { return *ShopManager::Instance; }
    template <class R>
    std::shared_ptr<R> load(const std::string& path) { return world().assets().load<R>("records/" + path); }
    // Works on a clone, because load hands out the shared record and a change to that would reach
    // everyone using it. The value argument replaces the record's own: caught("Sardine") is worth
    // 0, not 8.
    std::shared_ptr<FishItem> caught(const std::string& kind, bool scaled = false, int value = 0) {
        auto fish = load<FishItem>("fish/" + kind)->Clone();
        fish->scaled = scaled;
        fish->value = value;
        return fish;
    }
};

}  // namespace fg::test

// The fish collection played by the real game headless: a first dive's catches are counted
// (each kind's first catch said in a tip), the collection opens from the in-game panel and
// from the menu of the next run on the same save, and a scaled fish sets its kind's best.
#include "support/game_run.h"
#include "support/test_world.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "test_paths.h"

using namespace fg::test;
using ::testing::IsEmpty;
using Json = nlohmann::json;

namespace {

const std::filesystem::path kScripts = std::filesystem::path(__FILE__).parent_path();

Json play(const std::string& script, const std::filesystem::path& save, const std::string& lang = "CN") {
    return playScript(kScripts / script, save, {"--lang", lang});
}

std::vector<std::string> problems(const Json& dump) {
    return loggedProblems(dump, "warning", {"HookLauncher is null, reacquiring..."});
}

int startingWith(const Json& list, const std::string& prefix) {
    int n = 0;
    for (const Json& item : list) n += item.get<std::string>().starts_with(prefix);
    return n;
}

TEST(CollectionEndToEndTest, TheCatchesOfADiveAreCollectedAndKeptForTheNextRun) {
    TempDir dir;
    const auto save = dir.path() / "save";
    const Json first = play("collection_catch.json", save);
    const Json& collection = first["collection"];
    ASSERT_TRUE(collection.is_object()) << first.dump();
    EXPECT_EQ(collection["kinds"], 14);
    EXPECT_EQ(collection["screenOpen"], true) << "opened from the in-game panel";

    // Every fish in the bag was counted by kind, and each kind's first catch had its tip.
    std::map<std::string, int> bag;
    for (const Json& fish : first["unscaled"]) ++bag[fish["fishName"].get<std::string>()];
    ASSERT_FALSE(bag.empty()) << "the scripted dive catches";
    int kinds = 0;
    for (const Json& fish : collection["fish"]) {
        const std::string name = fish["fishName"];
        EXPECT_EQ(fish["caught"], bag[name]) << name;
        EXPECT_EQ(fish["best"], nullptr) << name << ": none scaled yet";
        if (bag[name] > 0) ++kinds;
    }
    EXPECT_EQ(collection["caught"], kinds);
    EXPECT_EQ(startingWith(first["tips"], "新鱼！"), kinds) << "one tip per new kind: " << first["tips"].dump();
    EXPECT_THAT(problems(first), IsEmpty());

    // The next run: the same collection, shown from the menu and closed with Return; the
    // deck stayed still behind it.
    const Json second = play("collection_from_menu.json", save, "EN");
    EXPECT_EQ(second["collection"]["fish"], collection["fish"]) << "kept between runs";
    EXPECT_EQ(second["collection"]["screenOpen"], false) << "Return pressed its Close button";
    EXPECT_EQ(second["menuShown"], true);
    EXPECT_EQ(second["inGame"], false);
    EXPECT_THAT(second["tips"], IsEmpty()) << "no new fish";
    EXPECT_THAT(problems(second), IsEmpty());
}

TEST(CollectionEndToEndTest, TheCollectionDoesNotOpenDuringADive) {
    TempDir dir;
    const Json run = play("collection_during_dive.json", dir.path() / "save");
    EXPECT_EQ(run["launcher"], "Firing");
    EXPECT_EQ(run["collection"]["screenOpen"], false) << "the steering keys stay with the hook";
}

TEST(CollectionEndToEndTest, AScaledFishSetsTheBestWorthOfItsKind) {
    TempDir dir;
    const auto save = dir.path() / "save";
    ASSERT_EQ(runProcess(FG_GAME_EXE, {"save", "--save-dir", save.string(), "set-list", "Player.unscaledFish",
                                       "Sardine", "Mackerel"})
                  .exitCode,
              0);
    const Json back = play("scale_one_fish.json", save);
    ASSERT_EQ(back["scene"], "Hub World");
    for (const Json& fish : back["collection"]["fish"]) {
        if (fish["fishName"] == "Sardine") EXPECT_EQ(fish["best"], 18) << "the meat's worth";
        else EXPECT_EQ(fish["best"], nullptr) << fish["fishName"];
    }
    const ProcessResult stored =
        runProcess(FG_GAME_EXE, {"save", "--save-dir", save.string(), "get", "Collection.Sardine.best"});
    EXPECT_EQ(stored.exitCode, 0) << stored.err;
    EXPECT_THAT(stored.out, ::testing::HasSubstr("18"));
}

}  // namespace

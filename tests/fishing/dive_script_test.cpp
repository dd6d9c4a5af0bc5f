// One dive of the real content, end to end: the headless game replays a recorded dive in
// the fishing test scene (fired with E, steered at the fish for the rod's 10 s), and the
// catch is in the dump and in the save.
#include "support/run_process.h"
#include "support/test_world.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include "test_paths.h"

using namespace fg::test;
using nlohmann::json;

namespace {

// The recorded dive lies beside this source file, so it is looked up from there and not from the
// working directory.
const std::string kScript = (std::filesystem::path(__FILE__).parent_path() / "dive_script.json").string();

ProcessResult game(const std::vector<std::string>& args) { return runProcess(FG_GAME_EXE, args); }

// Plays a script in the fishing test scene and returns the state the game prints at the end. The
// output is parsed whole, so it must be nothing but JSON; anything else throws and fails the test.
json dive(const TempDir& save, const std::string& script) {
    const ProcessResult r = game({"--headless", "--scene", "FishingTest", "--script", script, "--save-dir",
                                  save.path().string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return json::parse(r.out);
}

// Asks a second run of the game for the value, so it comes from what the dive left in the save
// directory. Trailing newlines are cut: "10\n" gives "10", and empty output stays empty because
// npos + 1 wraps to 0.
std::string stored(const TempDir& save, const std::string& command, const std::string& key) {
    const ProcessResult r = game({"save", "--save-dir", save.path().string(), command, key});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out.substr(0, r.out.find_last_not_of('\n') + 1);
}

TEST(DiveScriptTest, ARecordedDiveCatchesFishComesBackIdleAndStoresInventoryAndStats) {
    TempDir save;
    const json dump = dive(save, kScript);
    EXPECT_EQ(dump["scene"], "FishingTest");
    EXPECT_EQ(dump["launcher"], "Idle");
    EXPECT_TRUE(dump["hookPosition"].is_null());
    ASSERT_TRUE(dump["unscaled"].is_array());
    // Without a catch, the comparison of names below could pass on two empty lists.
    ASSERT_FALSE(dump["unscaled"].empty());

    int spawned = 0;
    // Each comparison adds 0 or 1, so this counts the matching log lines; one spawn means the
    // script fired a single dive.
    for (const json& line : dump["log"]) spawned += line["text"] == "hook spawn";
    EXPECT_EQ(spawned, 1);

    json names = json::array();
    for (const json& fish : dump["unscaled"]) names.push_back(fish["fishName"]);
    // Arrays compare element by element, so the saved names must also be in the order of the dump.
    EXPECT_EQ(json::parse(stored(save, "get-list", "Player.unscaledFish")), names);
    EXPECT_EQ(stored(save, "get", "CurrentRod"), "Rod");
    EXPECT_EQ(stored(save, "get", "Money"), "10");
}

TEST(DiveScriptTest, TheDumpShowsTheDivingHookAndNoLauncherWhereThereIsNone) {
    TempDir dir;
    // E is pressed for one frame and the script ends 60 frames later, with the hook still on its
    // way down: 3 units in that second, from about y -9 to -12.
    dir.write("s.json", R"([{"frames": 5}, {"frames": 1, "press": ["E"]}, {"frames": 60}])");
    const json diving = dive(dir, (dir.path() / "s.json").string());
    EXPECT_EQ(diving["launcher"], "Firing");
    ASSERT_TRUE(diving["hookPosition"].is_object());
    EXPECT_FLOAT_EQ(diving["hookPosition"]["x"].get<float>(), 6.0f) << "straight down from the firing point";
    EXPECT_NEAR(diving["hookPosition"]["y"].get<float>(), -12.0f, 0.1f) << "1 s at the rod's 3 units a second";

    // Calls game() directly because dive() is tied to the fishing scene. The same script runs
    // here, so E is pressed with no launcher to answer it, and the run must still exit with 0.
    const ProcessResult r = game({"--headless", "--script", (dir.path() / "s.json").string(), "--scene", "Start",
                                  "--save-dir", dir.path().string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json start = json::parse(r.out);
    EXPECT_TRUE(start["launcher"].is_null());
    EXPECT_TRUE(start["hookPosition"].is_null());
}

}  // namespace

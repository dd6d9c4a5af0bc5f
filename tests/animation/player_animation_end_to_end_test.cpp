// The deck character's animation in the real game, headless: walking left shows the walk
// state, E at the feeding zone plays the throw, and the character then settles on idle.
#include "support/run_process.h"
#include "support/test_world.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace fg::test;
using Json = nlohmann::json;

namespace {

// Start, then walk left from x 2 to the feeding zone at x -8 (2 s at 5 units/s).
Json walkThenFeed(int walkFrames, bool feed, int framesAfter) {
    // The walk covers 10 units in 120 frames, so 60 frames stop halfway, near x -3, with the cook
    // still walking.
    Json script = Json::array({{{"frames", 5}}, {{"click", "Main Menu/Panel/Start Button"}}, {{"frames", 30}},
                               {{"frames", walkFrames}, {"hold", {"A"}}}});
    // A is no longer held in this step, so the cook has stopped walking when E is pressed.
    if (feed) script.push_back({{"frames", 1}, {"press", {"E"}}});
    // With zero frames the step is left out and the run ends on the last walking frame, A still
    // held; that is how the Walk state gets into the dump.
    if (framesAfter > 0) script.push_back({{"frames", framesAfter}});
    return script;
}

// Runs in the same folder share one save and overwrite the same script file, so fish stored there
// beforehand is available to the game.
Json play(const TempDir& dir, const Json& script) {
    dir.write("script.json", script.dump());
    const std::string save = (dir.path() / "save").string();
    const ProcessResult r = runProcess(FG_GAME_EXE, {"--headless", "--script", (dir.path() / "script.json").string(),
                                                     "--save-dir", save});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Only a successful run is parsed; the output of a failed one need not be JSON.
    return r.exitCode == 0 ? Json::parse(r.out) : Json::object();
}

TEST(PlayerAnimationEndToEndTest, WalkingLeftThenFeedingShowsWalkThenTheThrowThenIdle) {
    TempDir dir;
    // The fish must be in the save before the game starts, in the very folder that play uses.
    // Without it the feeding zone would refuse and the later checks would mean nothing.
    const ProcessResult meat = runProcess(
        FG_GAME_EXE, {"save", "--save-dir", (dir.path() / "save").string(), "set-list", "Player.scaledFish", "Sardine"});
    ASSERT_EQ(meat.exitCode, 0) << meat.err;

    const Json walking = play(dir, walkThenFeed(60, false, 0));
    EXPECT_EQ(walking["animation"]["player"], (Json{{"state", "Walk"}, {"clip", "walk"}}));
    EXPECT_EQ(walking["animation"]["customer"], nullptr);

    // Ten frames after E the throw must still be running; the next run waits sixty, by which time
    // it must be over.
    const Json feeding = play(dir, walkThenFeed(120, true, 10));
    EXPECT_EQ(feeding["lastInteraction"], "Feeding Trigger");
    EXPECT_EQ(feeding["animation"]["player"], (Json{{"state", "Feeding"}, {"clip", "throw"}}));

    const Json after = play(dir, walkThenFeed(120, true, 60));
    EXPECT_EQ(after["animation"]["player"], (Json{{"state", "Idle"}, {"clip", "idle"}}));
    // A single warning or error in the log fails the test and prints its text.
    for (const Json& line : after["log"]) EXPECT_EQ(line["level"], "message") << line["text"];
}

TEST(PlayerAnimationEndToEndTest, WithoutMeatTheFeedingZoneOnlyTipsAndTheCookDoesNotThrow) {
    // A new folder means a new save with no scaled fish in it.
    TempDir dir;
    const Json refused = play(dir, walkThenFeed(120, true, 10));
    EXPECT_EQ(refused["lastInteraction"], "Feeding Trigger");
    EXPECT_EQ(refused["tips"], Json::array({"鱼肉不足，请去刮掉鱼鳞吧"}));
    EXPECT_EQ(refused["animation"]["player"], (Json{{"state", "Idle"}, {"clip", "idle"}}));
}

}  // namespace

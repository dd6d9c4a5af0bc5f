// The characters' animation in the real game, headless: walking left shows the cook's walk
// while the first customer rows in, E at the feeding zone plays the throw and the
// customer eats, and both then settle on idle.
#include "support/run_process.h"
#include "support/test_world.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include "test_paths.h"

using namespace fg::test;
using Json = nlohmann::json;

namespace {

// Start, then walk left from x 2 to the feeding zone at x -8 (2 s at 5 units/s).
Json walkThenFeed(int walkFrames, bool feed, int framesAfter) {
    // At 60 frames a second, 120 walking frames are the 2 s that cover the 10 units to the zone;
    // 60 frames stop half way, near x -3.
    Json script = Json::array({{{"frames", 5}}, {{"click", "Main Menu/Panel/Start Button"}}, {{"frames", 30}},
                               {{"frames", walkFrames}, {"hold", {"A"}}}});
    // This step lists no held key, so A is let go in the frame E is pressed and the cook stands
    // from then on.
    if (feed) script.push_back({{"frames", 1}, {"press", {"E"}}});
    // With 0 the step is left out and the run ends on the last walking frame, A still down.
    if (framesAfter > 0) script.push_back({{"frames", framesAfter}});
    return script;
}

// One run on a save of its own (named `run`), holding `meat` scaled fish.
Json play(const TempDir& dir, const std::string& run, const Json& script, const std::vector<std::string>& meat) {
    const std::string save = (dir.path() / run).string();
    // With no meat the command ends after the key, which stores an empty list.
    std::vector<std::string> setMeat{"save", "--save-dir", save, "set-list", "Player.scaledFish"};
    setMeat.insert(setMeat.end(), meat.begin(), meat.end());
    // A first process writes the save that the game process below then reads from the same folder.
    const ProcessResult stored = runProcess(FG_GAME_EXE, setMeat);
    // EXPECT rather than ASSERT, since ASSERT returns without a value and this function has to
    // return one.
    EXPECT_EQ(stored.exitCode, 0) << stored.err;
    dir.write(run + ".json", script.dump());
    const ProcessResult r =
        runProcess(FG_GAME_EXE, {"--headless", "--script", (dir.path() / (run + ".json")).string(), "--save-dir", save});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The output is parsed only after a good exit, because parsing text that is not JSON throws.
    return r.exitCode == 0 ? Json::parse(r.out) : Json::object();
}

TEST(CharacterAnimationEndToEndTest, WalkingLeftThenFeedingShowsWalkThenTheThrowAndEatingThenIdle) {
    TempDir dir;
    const std::vector<std::string> meat{"Sardine"};

    // Stopped half way and without E, so the cook is still walking and the customer still rowing
    // in.
    const Json walking = play(dir, "walking", walkThenFeed(60, false, 0), meat);
    // A list of string and value pairs builds a JSON object, so both fields are compared at once
    // and their order does not matter.
    EXPECT_EQ(walking["animation"]["player"], (Json{{"state", "Walk"}, {"clip", "walk"}}));
    EXPECT_EQ(walking["animation"]["customer"], (Json{{"state", "Entering"}, {"clip", "row"}}));

    // Ten frames after E, about 0.17 s: the throw still plays and the meat has not landed.
    const Json feeding = play(dir, "feeding", walkThenFeed(120, true, 10), meat);
    EXPECT_EQ(feeding["lastInteraction"], "Feeding Trigger");
    EXPECT_EQ(feeding["animation"]["player"], (Json{{"state", "Feeding"}, {"clip", "throw"}}));
    EXPECT_EQ(feeding["animation"]["customer"], (Json{{"state", "Idle"}, {"clip", "idle"}})) << "the meat is in the air";
    EXPECT_EQ(feeding["flying"], 1) << "one meat: it left the hand at the release";

    const Json eating = play(dir, "eating", walkThenFeed(120, true, 80), meat);
    EXPECT_EQ(eating["animation"]["customer"], (Json{{"state", "Feeding"}, {"clip", "eat"}})) << "it landed";

    // The second E comes 40 frames after the first, when the throw is over but the lock still
    // holds. Three more frames give a wrongly accepted press time to show as Feeding. One of the
    // two fish must be left.
    Json again = walkThenFeed(120, true, 40);
    again.push_back({{"frames", 1}, {"press", {"E"}}});
    again.push_back({{"frames", 3}});
    const Json locked = play(dir, "locked", again, {"Sardine", "Mackerel"});
    EXPECT_EQ(locked["animation"]["player"]["state"], "Idle") << "a press during the feeding lock throws nothing";
    EXPECT_EQ(locked["scaled"].size(), 1u);

    const Json after = play(dir, "after", walkThenFeed(120, true, 260), meat);
    EXPECT_EQ(after["animation"]["player"], (Json{{"state", "Idle"}, {"clip", "idle"}}));
    EXPECT_EQ(after["animation"]["customer"], (Json{{"state", "Idle"}, {"clip", "idle"}}));
    EXPECT_EQ(after["customer"]["hunger"], 42) << "the sardine (8) was eaten";
    // Fails on a line of any other level, such as a warning, anywhere in the run.
    for (const Json& line : after["log"]) EXPECT_EQ(line["level"], "message") << line["text"];
}

TEST(CharacterAnimationEndToEndTest, ACookFedWhileWalkingStandsForTheThrowThenWalksOn) {
    TempDir dir;
    // Walking left into the feeding zone, E with A still held, and A held on.
    const auto walkingThrow = [](int framesAfter) {
        // Built without the feeding step, because that one would let go of A; the E step added
        // below holds A as well.
        Json script = walkThenFeed(120, false, 0);
        script.push_back({{"frames", 1}, {"hold", {"A"}}, {"press", {"E"}}});
        script.push_back({{"frames", framesAfter}, {"hold", {"A"}}});
        return script;
    };
    // Three runs of one script that differ only in how long they go on, giving snapshots 1, 20 and
    // 45 frames after the press. Comparing positions across them relies on a run being repeatable.
    const Json thrown = play(dir, "thrown", walkingThrow(1), {"Sardine"});
    const Json mid = play(dir, "mid", walkingThrow(20), {"Sardine"});
    const Json after = play(dir, "after", walkingThrow(45), {"Sardine"});
    // Stops here if the zone was not reached, as the later checks would then say nothing about a
    // throw.
    ASSERT_EQ(thrown["lastInteraction"], "Feeding Trigger");
    EXPECT_EQ(mid["animation"]["player"], (Json{{"state", "Feeding"}, {"clip", "throw"}}));
    EXPECT_EQ(mid["playerX"], thrown["playerX"]) << "the feet stay put while the throw plays";
    EXPECT_EQ(after["animation"]["player"], (Json{{"state", "Walk"}, {"clip", "walk"}}));
    // Left is towards smaller x.
    EXPECT_LT(after["playerX"].get<float>(), thrown["playerX"].get<float>()) << "A still held walks on after it";
}

TEST(CharacterAnimationEndToEndTest, WithoutMeatTheFeedingZoneOnlyTipsAndTheCookDoesNotThrow) {
    TempDir dir;
    const Json refused = play(dir, "refused", walkThenFeed(120, true, 10), {});
    EXPECT_EQ(refused["lastInteraction"], "Feeding Trigger");
    // Compares the whole list, so a second tip would fail too.
    EXPECT_EQ(refused["tips"], Json::array({"鱼肉不足，请去刮掉鱼鳞吧"}));
    // Taken at the same moment at which the run with meat shows Feeding, so Idle here means that
    // no throw began.
    EXPECT_EQ(refused["animation"]["player"], (Json{{"state", "Idle"}, {"clip", "idle"}}));
}

}  // namespace

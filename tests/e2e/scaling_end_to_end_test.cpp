// Scaling played end to end by the real game on its real content, headless. The save is
// seeded with caught fish (`fishgalley save set-list`), so these runs do not depend on how
// well a dive catches; each walks from the menu to the scaling zone and scrapes with
// pointer drags (scripts written by make_scaling_scripts.py from the fish bodies).
#include "support/game_run.h"
#include "support/test_world.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace fg::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Json = nlohmann::json;

namespace {

const std::filesystem::path kScripts = std::filesystem::path(__FILE__).parent_path();

Json fish(const std::string& name, int value) { return {{"fishName", name}, {"value", value}}; }

// Warnings and errors, but the ocean sound's note that it looks for the new boat's launcher.
std::vector<std::string> problems(const Json& dump) {
    return loggedProblems(dump, "warning", {"HookLauncher is null, reacquiring..."});
}

TEST(ScalingEndToEndTest, ACarefullyScrapedFishIsStoredAsMeatWorthWhatWasCollected) {
    SeededSave open({"Sardine", "Mackerel"});
    const Json done = open.play(kScripts / "scale_one_fish_done.json");
    EXPECT_EQ(done["scene"], "Scaling");
    EXPECT_EQ(done["scaling"],
              Json({{"fish", "Sardine"}, {"totalValue", 18}, {"largestValue", 18}, {"scalesLeft", 0}, {"scalesCracked", 0},
                    {"dialogOpen", true}}))
        << "every scale came off";

    SeededSave save({"Sardine", "Mackerel"});
    const Json back = save.play(kScripts / "scale_one_fish.json");
    EXPECT_EQ(back["scene"], "Hub World");
    EXPECT_EQ(back["scaling"], nullptr);
    EXPECT_EQ(back["scaled"], Json::array({fish("Sardine", 18)}));
    EXPECT_EQ(back["unscaled"], Json::array({fish("Mackerel", 14)}));
    EXPECT_THAT(back["placements"].get<std::vector<std::string>>(),
                ElementsAre("HomePage", "PlayGame", "OpenGameUI", "OpenPlayScene"));
    EXPECT_THAT(problems(back), IsEmpty());
    EXPECT_EQ(save.stored("Player.scaledFish"), Json::array({"Sardine"}));
    EXPECT_EQ(save.stored("Player.unscaledFish"), Json::array({"Mackerel"}));
}

TEST(ScalingEndToEndTest, TwoFishInARowAreStoredOnlyWhenThePlayerReturnsToTheBoat) {
    SeededSave save({"Sardine", "Mackerel"});
    const Json back = save.play(kScripts / "scale_two_fish.json");
    EXPECT_EQ(back["scene"], "Hub World");
    EXPECT_EQ(back["scaled"], Json::array({fish("Sardine", 18), fish("Mackerel", 28)}));
    EXPECT_THAT(back["unscaled"], IsEmpty());
    EXPECT_THAT(problems(back), IsEmpty());
    EXPECT_EQ(save.stored("Player.scaledFish"), Json::array({"Sardine", "Mackerel"}));
    EXPECT_EQ(save.stored("Player.unscaledFish"), Json::array());

    // Stopped on the second fish: Next Fish saves nothing, so the save still holds both
    // fish unscaled, as seeded.
    SeededSave stopped({"Sardine", "Mackerel"});
    const Json mid = stopped.play(kScripts / "scale_two_fish_stopped.json");
    EXPECT_EQ(mid["scene"], "Scaling");
    EXPECT_EQ(mid["scaling"]["fish"], "Mackerel");
    EXPECT_EQ(mid["scaling"]["totalValue"], 28);
    EXPECT_EQ(mid["scaled"], Json::array({fish("Sardine", 18)})) << "in memory only";
    EXPECT_EQ(stopped.stored("Player.scaledFish"), nullptr);
    EXPECT_EQ(stopped.stored("Player.unscaledFish"), Json::array({"Sardine", "Mackerel"}));
}

TEST(ScalingEndToEndTest, SwipingTooFastCracksScalesAndTheFishIsWorthLess) {
    SeededSave open({"Sardine"});
    const Json done = open.play(kScripts / "scale_too_fast_done.json");
    const Json& scaling = done["scaling"];
    ASSERT_TRUE(scaling.is_object());
    EXPECT_GT(scaling["scalesCracked"].get<int>(), 0);
    EXPECT_EQ(scaling["scalesLeft"], scaling["scalesCracked"]) << "every whole scale came off; the cracked ones stay";
    const int collected = scaling["totalValue"].get<int>();
    EXPECT_LT(collected, 18);
    EXPECT_EQ(collected + scaling["scalesCracked"].get<int>(), 18);

    SeededSave save({"Sardine"});
    const Json back = save.play(kScripts / "scale_too_fast.json");
    EXPECT_EQ(back["scaled"], Json::array({fish("Sardine", std::max(collected, 5))}));
    EXPECT_EQ(save.stored("Player.scaledFish"), Json::array({"Sardine"}));
}

TEST(ScalingEndToEndTest, AFingerPutDownOnTheFishCracksNothing) {
    SeededSave save({"Sardine", "Mackerel"});
    const Json d = save.play(kScripts / "scale_touches.json");
    ASSERT_EQ(d["scene"], "Scaling");
    EXPECT_EQ(d["scaling"]["scalesCracked"], 0) << "the jump to where the finger lands is no swipe";
    EXPECT_GT(d["scaling"]["totalValue"].get<int>(), 0) << "each touch still scrapes the scale under it";
}

TEST(ScalingEndToEndTest, ReturnPressesDoneAndThenTheDialogsDefaultBackToTheBoat) {
    SeededSave save({"Sardine", "Mackerel"});
    const Json back = save.play(kScripts / "scale_one_fish_keys.json");
    EXPECT_EQ(back["scene"], "Hub World");
    EXPECT_EQ(back["scaled"], Json::array({fish("Sardine", 18)}));
    EXPECT_EQ(save.stored("Player.scaledFish"), Json::array({"Sardine"})) << "returning saved";
}

}  // namespace

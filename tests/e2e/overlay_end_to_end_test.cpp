// What the screens put over the game, played by the real game headless: no first-time hint,
// no ad card, no tip and no dive summary ever covers a control, a label or the play (the
// run's own audit checks every frame from the laid-out rectangles), for every hint and
// placement, in both languages; and Esc closes the topmost screen only.
#include "support/game_run.h"
#include "support/test_world.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace fg::test;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using Json = nlohmann::json;

namespace {

const std::filesystem::path kScripts = std::filesystem::path(__FILE__).parent_path();

TEST(OverlayEndToEndTest, NoHintAndNoAdCardCoversAControlALabelOrThePlayInEitherLanguage) {
    struct Run {
        const char* script;
        std::vector<std::string> shows;
    };
    // The whole loop meets every hint and all placements but the menu button's, which
    // the second run presses; tips rest on the deck and in a dive.
    const std::vector<Run> runs = {
        {"whole_loop.json",
         {"Hints.Walk", "Hints.FishingZone", "Hints.ScalingZone", "Hints.FeedingZone", "Hints.Dive", "Hints.Scaling",
          "Hints.Feeding", "Hints.Shop", "HomePage", "PlayGame", "Show30s", "OpenGameUI", "OpenPlayScene", "OpenShop", "Tip", "Dive Summary"}},
        {"menu_blocks_deck.json", {"Hints.Walk", "HomePage", "PlayGame", "ReturnHomePage"}},
        {"english_tips.json", {"Tip"}},
    };
    for (const char* lang : {"CN", "EN"})
        for (const Run& run : runs) {
            SCOPED_TRACE(std::string(lang) + " " + run.script);
            TempDir dir;
            const Json dump = playScript(kScripts / run.script, dir.path() / "save", {"--lang", lang});
            ASSERT_TRUE(dump.contains("overlayAudit"));
            EXPECT_THAT(strings(dump["overlayAudit"]["seen"]), IsSupersetOf(run.shows)) << "each of them was on screen";
            EXPECT_THAT(dump["overlayAudit"]["overlaps"], IsEmpty()) << dump["overlayAudit"]["overlaps"].dump();
        }
}

TEST(OverlayEndToEndTest, TheDivesHintSitsBesideTheHookItSpeaksOf) {
    // A first dive steered right (the catch moment's run), looked at as the hook sinks,
    // strikes and goes on: the hint stays near the hook, on screen pixels of the 1280x720 run.
    for (const char* lang : {"CN", "EN"})
        for (const int frame : {180, 230, 300}) {
            SCOPED_TRACE(std::string(lang) + " frame " + std::to_string(frame));
            TempDir dir;
            const Json d = playScript(kScripts / "catch_moment.json", dir.path() / "save",
                                      {"--lang", lang, "--frames", std::to_string(frame)});
            ASSERT_EQ(d["hint"], "Hints.Dive");
            ASSERT_TRUE(d["hintBox"].is_object() && d["hookPosition"].is_object());
            const Json& view = d["camera"];
            const double hookX = (d["hookPosition"]["x"].get<double>() - view["minX"].get<double>()) /
                                 (view["maxX"].get<double>() - view["minX"].get<double>()) * 1280.0;
            const double hookY = (view["maxY"].get<double>() - d["hookPosition"]["y"].get<double>()) /
                                 (view["maxY"].get<double>() - view["minY"].get<double>()) * 720.0;
            const Json& box = d["hintBox"];
            const double dx = std::max({box["minX"].get<double>() - hookX, hookX - box["maxX"].get<double>(), 0.0});
            const double dy = std::max({box["minY"].get<double>() - hookY, hookY - box["maxY"].get<double>(), 0.0});
            EXPECT_LT(std::hypot(dx, dy), 150.0) << "the hook at " << hookX << ", " << hookY << "; the hint " << box.dump();
            EXPECT_THAT(d["overlayAudit"]["overlaps"], IsEmpty()) << "and it covers neither the hook nor anything else";
        }
}

TEST(OverlayEndToEndTest, EscClosesTheTopmostScreenOnly) {
    TempDir dir;
    // The collection, the settings over it (F1), then Esc three times.
    const auto frames = [](int n) { return std::vector<std::string>{"--frames", std::to_string(n)}; };
    struct Moment {
        int frames;
        bool settingsOpen, collectionOpen, paused;
    };
    const std::vector<Moment> moments = {
        {93, true, true, false},    // the settings over the collection
        {104, false, true, false},  // the first Esc closed the settings only
        {115, false, false, false}, // the second the collection, and it did not pause too
        {126, false, false, true},  // the third, with nothing open, pauses
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.frames);
        const Json dump = playScript(kScripts / "collection_escape.json", dir.path() / std::to_string(m.frames), frames(m.frames));
        EXPECT_EQ(dump["settingsOpen"], m.settingsOpen);
        EXPECT_EQ(dump["collection"]["screenOpen"], m.collectionOpen);
        EXPECT_EQ(dump["paused"], m.paused);
    }
}

}  // namespace

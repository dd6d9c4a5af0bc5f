// The boat played with a game controller only, headless: the south button starts and
// dives, the stick and d-pad walk and steer, the west button opens the shop, the
// shoulders move the focus over its buttons, south presses them and east closes it; start
// pauses and resumes.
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

Json play(const std::string& script, const std::filesystem::path& save) { return playScript(kScripts / script, save); }

std::vector<std::string> problems(const Json& dump) { return loggedProblems(dump); }

TEST(GamepadEndToEndTest, TheStickWalksToTheFishingZoneAndTheSouthButtonDives) {
    TempDir dir;
    // The same run with the keyboard (D held, then E, then D steering) and with the controller.
    const Json keys = play("catch_moment.json", dir.path() / "keys");
    const Json pad = play("pad_walk_dive.json", dir.path() / "pad");
    EXPECT_EQ(pad["inGame"], true) << "south pressed the menu's start button";
    EXPECT_EQ(pad["lastInteraction"], "Fishing Trigger");
    EXPECT_EQ(pad["launcher"], "Firing") << "south acted in the zone";
    EXPECT_EQ(pad["playerX"], keys["playerX"]) << "the stick walks as D does";
    ASSERT_TRUE(pad["hookPosition"].is_object());
    EXPECT_EQ(pad["hookPosition"], keys["hookPosition"]) << "the d-pad steers as D does";
    EXPECT_EQ(pad["padConnected"], true);
    EXPECT_EQ(pad["lastDevice"], "Gamepad");
    EXPECT_EQ(keys["lastDevice"], "Keyboard");
    EXPECT_THAT(problems(pad), IsEmpty());
}

TEST(GamepadEndToEndTest, TheShopIsOpenedNavigatedAndClosedWithTheController) {
    TempDir dir;
    const Json run = play("pad_shop.json", dir.path() / "save");
    EXPECT_THAT(run["placements"].get<std::vector<std::string>>(),
                ElementsAre("HomePage", "PlayGame", "OpenShop", "WatchAddFunds2"))
        << "west opened the shop; the focus went back to its video button, pressed with south";
    EXPECT_EQ(run["hook"], "IronHook") << "two steps on from the video button: the first card's buy button, the hook's";
    EXPECT_EQ(run["money"], 220.0) << "10 + 300 - 90";
    EXPECT_EQ(run["shopOpen"], false) << "east closed it";
    EXPECT_LT(run["playerX"].get<double>(), 0.0) << "and the stick walks again";
    EXPECT_THAT(problems(run), IsEmpty());
}

TEST(GamepadEndToEndTest, TheStartButtonPausesAndResumes) {
    TempDir dir;
    // South starts the game, start pauses it, and the stick held right walks nowhere.
    const Json paused = play("pad_pause.json", dir.path() / "paused");
    EXPECT_EQ(paused["paused"], true);
    EXPECT_EQ(paused["timeScale"], 0.0);
    EXPECT_EQ(paused["playerX"], 2.0) << "no walking behind the pause";
    // Start again resumes, and the same stick walks.
    const Json resumed = play("pad_pause_resume.json", dir.path() / "resumed");
    EXPECT_EQ(resumed["paused"], false);
    EXPECT_GT(resumed["playerX"].get<double>(), 2.0);
    EXPECT_THAT(problems(resumed), IsEmpty());
}

}  // namespace

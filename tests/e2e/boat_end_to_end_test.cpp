// The boat played end to end by the real game on its real content, headless: a first run
// from the main menu through a dive, a rewarded video and a purchase, then runs on the
// same save showing what was restored and the way to the scaling zone and back.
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

TEST(BoatEndToEndTest, AFirstRunFromTheMenuThroughADiveAndAPurchaseThenTheSaveRestored) {
    TempDir dir;
    const auto save = dir.path() / "save";

    // Start, walk to the fishing zone, one dive steered through the shallows, then the
    // shop: a rewarded video (+300) pays for the iron hook (90); then E at the feeding
    // zone with no meat.
    const Json first = play("first_run.json", save);
    EXPECT_EQ(first["scene"], "Hub World");
    EXPECT_EQ(first["inGame"], true);
    EXPECT_EQ(first["launcher"], "Idle") << "the hook came back";
    EXPECT_EQ(first["hookPosition"], nullptr);
    EXPECT_EQ(first["money"], 220.0) << "10 to start, +300, -90";
    EXPECT_EQ(first["hook"], "IronHook");
    EXPECT_EQ(first["rod"], "Rod");
    EXPECT_EQ(first["knife"], "1-ButterKnife");
    ASSERT_GE(first["unscaled"].size(), 1u) << "the scripted dive no longer catches a fish: retune first_run.json";
    EXPECT_THAT(first["scaled"], IsEmpty());
    EXPECT_THAT(strings(first["placements"]), ElementsAre("HomePage", "PlayGame", "OpenShop", "WatchAddFunds2"));
    // Each kind's first catch is announced, then E at the feeding zone says there is no meat.
    EXPECT_THAT(strings(first["tips"]), ElementsAre("新鱼！沙丁鱼", "新鱼！鲭鱼", "鱼肉不足，请去刮掉鱼鳞吧"));
    EXPECT_EQ(first["lastInteraction"], "Feeding Trigger");
    EXPECT_NEAR(first["playerX"].get<double>(), -8.83, 0.01);
    EXPECT_TRUE(logged(first, "Purchase of item.hook.iron Successful! | Player Balance: $220"));
    EXPECT_THAT(loggedProblems(first), IsEmpty());

    // The same save, left on the menu: everything restored, the launcher not yet idle.
    const Json menu = play("restored_menu.json", save);
    EXPECT_EQ(menu["scene"], "Hub World");
    EXPECT_EQ(menu["inGame"], false);
    EXPECT_EQ(menu["launcher"], "Inactive");
    EXPECT_EQ(menu["money"], 220.0);
    EXPECT_EQ(menu["hook"], "IronHook");
    EXPECT_EQ(menu["knife"], "1-ButterKnife");
    EXPECT_EQ(menu["unscaled"], first["unscaled"]);
    EXPECT_EQ(menu["scaled"], first["scaled"]);
    EXPECT_THAT(strings(menu["placements"]), ElementsAre("HomePage"));

    // And played: start, E at the scaling zone, Done at once and back to the boat, where
    // the menu steps aside by itself. The oldest fish is now meat worth the least value, 5.
    const Json second = play("second_run.json", save);
    EXPECT_EQ(second["scene"], "Hub World");
    EXPECT_EQ(second["inGame"], true);
    EXPECT_EQ(second["launcher"], "Idle");
    EXPECT_EQ(second["money"], 220.0);
    EXPECT_EQ(second["hook"], "IronHook");
    Json waiting = first["unscaled"];
    const Json scaled = Json::array({{{"fishName", waiting[0]["fishName"]}, {"value", 5}}});
    waiting.erase(0);
    EXPECT_EQ(second["unscaled"], waiting);
    EXPECT_EQ(second["scaled"], scaled);
    EXPECT_THAT(strings(second["placements"]), ElementsAre("HomePage", "PlayGame", "OpenGameUI", "OpenPlayScene"));
    EXPECT_THAT(strings(second["tips"]), IsEmpty());
    EXPECT_EQ(second["playerX"], 2.0) << "a fresh deck";
}

}  // namespace

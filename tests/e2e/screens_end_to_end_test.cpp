// The screens of the boat played by the real game on its real content, headless: the
// menu and the shop keep the deck still, Esc closes the shop, the keyboard alone plays, a rewarded video pays after
// its panel is gone, a key purchase survives quitting, tips speak English, and the camera
// keeps its bounds after a trip to the scaling scene.
#include "support/game_run.h"
#include "support/test_world.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace fg::test;
using ::testing::ElementsAre;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using Json = nlohmann::json;

namespace {

const std::filesystem::path kScripts = std::filesystem::path(__FILE__).parent_path();

Json play(const std::string& script, const std::filesystem::path& save, const std::vector<std::string>& options = {}) {
    return playScript(kScripts / script, save, options);
}

// Two unscaled fish in a fresh save, so that E at the scaling zone leaves the boat.
void storeTwoFish(const std::filesystem::path& save) { storeList(save, "Player.unscaledFish", {"Sardine", "Sardine"}); }

std::vector<std::string> errors(const Json& dump) { return loggedProblems(dump, "error"); }

TEST(ScreensEndToEndTest, TheShownMenuAndTheOpenShopKeepTheDeckStillAndEscClosesTheShop) {
    TempDir dir;
    // Start, then the menu button: D, E, A and E behind the menu do nothing.
    const Json menu = play("menu_blocks_deck.json", dir.path() / "menu");
    EXPECT_EQ(menu["menuShown"], true);
    EXPECT_EQ(menu["inGame"], false);
    EXPECT_EQ(menu["playerX"], 2.0) << "no walking behind the menu";
    EXPECT_EQ(menu["launcher"], "Idle") << "no cast behind the menu";
    EXPECT_EQ(menu["hookPosition"], nullptr);
    EXPECT_THAT(strings(menu["placements"]), ElementsAre("HomePage", "PlayGame", "ReturnHomePage"));
    EXPECT_THAT(errors(menu), IsEmpty());

    // Into the fishing zone, the shop opened: D and E do nothing, then Esc closes it.
    const Json shop = play("shop_blocks_deck.json", dir.path() / "shop");
    EXPECT_EQ(shop["shopOpen"], false) << "Esc closed the shop";
    EXPECT_EQ(shop["lastInteraction"], "Fishing Trigger");
    EXPECT_NEAR(shop["playerX"].get<double>(), 6.17, 0.01) << "no walking while the shop was open";
    EXPECT_EQ(shop["launcher"], "Idle") << "no cast while the shop was open";
    EXPECT_THAT(strings(shop["placements"]), ElementsAre("HomePage", "PlayGame", "OpenShop"));
    EXPECT_THAT(errors(shop), IsEmpty());
}

TEST(ScreensEndToEndTest, TheKeyboardAloneOpensAndClosesThePrivacyNoticeStartsAndOpensTheShop) {
    TempDir dir;
    // Tab to the privacy button and Return; Space presses the notice's Agree, Return opens
    // it again and Esc closes it; two Tabs (past the collection button) wrap to Start, Return;
    // in play Tab reaches the shop button, Return opens the shop, Esc closes it.
    const Json run = play("keyboard_only.json", dir.path() / "save");
    EXPECT_EQ(run["inGame"], true);
    EXPECT_EQ(run["menuShown"], false);
    EXPECT_EQ(run["shopOpen"], false);
    EXPECT_THAT(strings(run["placements"]), ElementsAre("HomePage", "PlayGame", "OpenShop"));
    EXPECT_THAT(errors(run), IsEmpty());

    // The notice step by step: Tab three times and Return open it; Space presses its
    // default button (Agree), which closes it; so does Esc. The menu stays, unstarted.
    struct Case {
        const char* script;
        bool shown;
    };
    for (const Case c : {Case{"keyboard_privacy_open.json", true}, Case{"keyboard_privacy_agree.json", false},
                         Case{"keyboard_privacy_escape.json", false}}) {
        const Json notice = play(c.script, dir.path() / c.script);
        EXPECT_EQ(notice["privacyShown"], c.shown) << c.script;
        EXPECT_EQ(notice["menuShown"], true) << c.script;
        EXPECT_EQ(notice["inGame"], false) << c.script;
    }
}

TEST(ScreensEndToEndTest, TheMenusQuitButtonEndsTheGame) {
    TempDir dir;
    const Json run = play("menu_quit.json", dir.path() / "save");
    EXPECT_EQ(run["frames"], 31) << "the run ended after the frame of the press, not after the script";
    ASSERT_FALSE(run["log"].empty());
    EXPECT_EQ(run["log"].back()["text"], "Quitting Game...");
}

TEST(ScreensEndToEndTest, AVideoFinishedAfterLeavingTheBoatPaysOnceAndIsSaved) {
    TempDir dir;
    const auto save = dir.path() / "save";
    storeTwoFish(save);
    // The shop's video, the shop closed, into the scaling scene before it ends; Done and back
    // to the boat; there the panel's video, and off to the scaling scene again before it ends.
    // No cap between videos here (the cap has its own run below).
    const Json run = play("video_after_leaving.json", save, {"--video-cap", "0"});
    EXPECT_EQ(run["scene"], "Scaling");
    EXPECT_EQ(run["money"], 610.0) << "10 to start and 300 for each video, once";
    EXPECT_THAT(strings(run["placements"]),
                ElementsAre("HomePage", "PlayGame", "OpenShop", "WatchAddFunds2", "OpenGameUI", "OpenPlayScene",
                            "WatchAddFunds", "OpenGameUI"));
    EXPECT_THAT(errors(run), IsEmpty());
    const Json again = play("restored_menu.json", save);
    EXPECT_EQ(again["money"], 610.0) << "both rewards were saved";
}

TEST(ScreensEndToEndTest, VideosComeOnceInThreeMinutesAndARestartDoesNotResetTheWait) {
    TempDir dir;
    const auto save = dir.path() / "save";
    // The panel's video watched to its end; at once the panel's and the shop's again; three
    // minutes of play later the panel's once more.
    const Json run = play("video_cap.json", save, {"--lang", "EN"});
    EXPECT_EQ(run["money"], 610.0) << "10 to start, 300 for the first video, nothing within the cap, 300 after it";
    std::vector<std::string> videos;
    for (const Json& line : run["log"])
        if (line["text"].get<std::string>().starts_with("Rewarded video")) videos.push_back(line["text"]);
    ASSERT_EQ(videos.size(), 2u);
    EXPECT_THAT(videos[0], StartsWith("Rewarded video 'WatchAddFunds' refused: no video available for "));
    EXPECT_THAT(videos[1], StartsWith("Rewarded video 'WatchAddFunds2' refused: no video available for "));
    const std::vector<std::string> tips = strings(run["tips"]);
    ASSERT_GE(tips.size(), 2u);
    EXPECT_THAT(tips, Contains(StartsWith("No video available: the next one in 3:00")));
    EXPECT_THAT(tips, Contains(StartsWith("No video available: the next one in 2:59"))) << "the shop's, a moment later";
    EXPECT_THAT(errors(run), IsEmpty());

    // Started again at once: the wait goes on from the last video watched.
    const Json restarted = play("video_right_away.json", save);
    EXPECT_EQ(restarted["money"], 610.0) << "no video right after a restart";
    EXPECT_TRUE(std::any_of(restarted["log"].begin(), restarted["log"].end(), [](const Json& line) {
        return line["text"].get<std::string>().starts_with("Rewarded video 'WatchAddFunds' refused: no video available");
    }));
}

TEST(ScreensEndToEndTest, AKeyPurchaseNeedsItsSecondPressAndIsKeptWhenTheGameEndsRightAfter) {
    TempDir dir;
    // A video for money, J (the question), J again (the purchase), and the run ends on the next frame.
    const Json asked = play("key_purchase.json", dir.path() / "asked", {"--frames", "384"});
    EXPECT_EQ(asked["hook"], "Lure") << "the first press only asks";
    EXPECT_EQ(asked["money"], 310.0);
    EXPECT_THAT(strings(asked["tips"]), ElementsAre("再按一次 J：花 90 买铁鱼钩"));
    const auto save = dir.path() / "save";
    const Json run = play("key_purchase.json", save, {"--lang", "EN"});
    EXPECT_EQ(run["hook"], "IronHook");
    EXPECT_EQ(run["money"], 220.0);
    EXPECT_THAT(strings(run["tips"]), ElementsAre("J again: Iron Hook for 90", "Bought Iron Hook"));
    const Json again = play("restored_menu.json", save);
    EXPECT_EQ(again["hook"], "IronHook") << "the purchase was saved at once";
    EXPECT_EQ(again["money"], 220.0);
}

TEST(ScreensEndToEndTest, TipsAreShownInEnglishWithLangEn) {
    TempDir dir;
    // E at the feeding zone with no meat, then J with 10 money for a hook of 90.
    const Json run = play("english_tips.json", dir.path() / "save", {"--lang", "EN"});
    EXPECT_EQ(run["lastInteraction"], "Feeding Trigger");
    EXPECT_THAT(strings(run["tips"]), ElementsAre("Not enough meat. Go and scale some fish!",
                                                  "Not enough money: the Iron Hook costs $90, you need $80 more"));
    // A press on the dimmed buy button of a hook the player cannot afford answers too.
    const Json refused = play("refused_buy.json", dir.path() / "refused", {"--lang", "EN"});
    EXPECT_EQ(refused["shopOpen"], true);
    EXPECT_EQ(refused["hook"], "Lure");
    EXPECT_EQ(refused["money"], 10.0);
    EXPECT_THAT(strings(refused["tips"]), ElementsAre("Not enough money: the Iron Hook costs $90, you need $80 more"));
    const Json chinese = play("english_tips.json", dir.path() / "cn");
    EXPECT_THAT(strings(chinese["tips"]), ElementsAre("鱼肉不足，请去刮掉鱼鳞吧", "金币不足：铁鱼钩需要 $90，还差 $80"));
}

TEST(ScreensEndToEndTest, TheCameraStaysInItsBoundsAfterAReturnFromScaling) {
    TempDir dir;
    const auto save = dir.path() / "save";
    storeTwoFish(save);
    // To the scaling scene and back, then to the deck's left end, where an unconfined
    // view would show past the end of the sea.
    const Json run = play("camera_after_return.json", save);
    EXPECT_EQ(run["scene"], "Hub World");
    EXPECT_EQ(run["playerX"], -10.0);
    ASSERT_TRUE(run["cameraBounds"].is_object()) << "the view is confined again";
    const Json& view = run["camera"];
    const Json& bounds = run["cameraBounds"];
    ASSERT_TRUE(view.is_object());
    constexpr double kSlack = 1e-3;
    EXPECT_GE(view["minX"].get<double>(), bounds["minX"].get<double>() - kSlack);
    EXPECT_LE(view["maxX"].get<double>(), bounds["maxX"].get<double>() + kSlack);
    EXPECT_GE(view["minY"].get<double>(), bounds["minY"].get<double>() - kSlack);
    EXPECT_LE(view["maxY"].get<double>(), bounds["maxY"].get<double>() + kSlack);
}

}  // namespace

namespace {

TEST(ScreensEndToEndTest, AKeyHeldWhenADiveEndsWalksTheCookOnlyOncePressedAgain) {
    TempDir dir;
    // Into the fishing zone, E, D held through the whole dive and on; let go, D again.
    const auto at = [&](int frames) {
        return play("held_after_dive.json", dir.path() / std::to_string(frames), {"--frames", std::to_string(frames)});
    };
    const Json cast = at(117), ended = at(1617), again = at(1652);
    EXPECT_EQ(cast["launcher"], "Firing");
    EXPECT_EQ(ended["launcher"], "Idle") << "the dive is over";
    EXPECT_EQ(ended["playerX"], cast["playerX"]) << "the steering key still held walks nobody";
    EXPECT_GT(again["playerX"].get<double>(), cast["playerX"].get<double>() + 1.0) << "pressed again, it walks";
}

}  // namespace

namespace {

TEST(ScreensEndToEndTest, TheEBadgeShowsTheFeedingLockRunningOut) {
    TempDir dir;
    // E at the feeding zone throws the salmon at frame 182; it lands about a second later, and
    // the customer eats for 2 s (120 frames) from then.
    struct Moment {
        int frames;
        std::optional<double> left;
    };
    const std::vector<Moment> moments = {{230, 1.0}, {290, 0.675}, {340, 0.258}, {380, std::nullopt}};
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.frames);
        const auto save = dir.path() / std::to_string(m.frames);
        storeList(save, "Player.scaledFish", {"Salmon", "Snapper", "Sardine"});
        const Json d = play("feed_during_lock.json", save, {"--frames", std::to_string(m.frames)});
        if (m.left) EXPECT_NEAR(d["feedingLockLeft"].get<double>(), *m.left, 0.02);
        else EXPECT_EQ(d["feedingLockLeft"], nullptr) << "E feeds again";
    }
}

}  // namespace

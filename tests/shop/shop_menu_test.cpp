// The shop menu: opening from the in-game panel, the three panels drawn from the shop
// manager, buying with the pressed panel redrawn and the stats saved, the fully bought
// track, the rewarded video, and closing and reopening.
#include "boat/menu_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace boat_test;
using ::testing::ElementsAre;
using Click = fg::UiSystem::ClickResult;

namespace {

// Drives the shop with simulated clicks, key presses and frames, and compares what the widgets
// show with the shop manager's upgrade indices and the player's stats. Each test begins with the
// main menu's Start already clicked and the three tracks at their first entry, then calls
// openWith, which sets the money before the menu opens because the panels are drawn from it at
// that moment. After a purchase the tests look at the money, the item now held and the redrawn
// panel. TearDown accepts no logged errors, so a test that provokes some has to clear the log
// before it ends.
struct ShopMenuTest : ::testing::Test {
    MenuWorld mw;
    // Refers to a member of mw, so mw has to be declared, and thus constructed, first.
    BoatWorld& bw = mw.bw;

    void SetUp() override {
        // Whatever indices the scene holds, the titles and costs expected below are those of entry
        // 0.
        mw.shop->currentKnifeUpgradeIndex = mw.shop->currentRodUpgradeIndex = mw.shop->currentHookUpgradeIndex = 0;
        mw.click("Main Menu/Start");
    }
    void TearDown() override { EXPECT_THAT(bw.errors(), ::testing::IsEmpty()); }
    // The ASSERT leaves only this helper: after a failed click the calling test still runs on.
    void openWith(float money) {
        bw.stats->Money = money;
        ASSERT_EQ(mw.click("In-Game/Shop"), Click::Clicked);
    }
    // Reads the state the panel's last redraw gave the button, which can differ from what the
    // money allows now.
    bool usable(const std::string& track) const { return mw.at<fg::Button>("Shop/" + track + "/Buy").interactable(); }
};

TEST_F(ShopMenuTest, TheShopButtonOpensTheMenuOverTheHiddenPanel) {
    openWith(120.0f);
    EXPECT_TRUE(mw.shown("Shop"));
    EXPECT_FALSE(mw.shown("In-Game"));
    // The first placement comes from the Start click in SetUp, the second from opening the shop.
    EXPECT_THAT(bw.ads->placements(), ElementsAre("PlayGame", "OpenShop"));
    EXPECT_EQ(mw.text("Shop/Balance"), "120");
    EXPECT_EQ(mw.text("Shop/Knife/Title"), "黄油刀") << "the title in the current language";
    EXPECT_EQ(mw.text("Shop/Knife/Cost"), "$100");
    EXPECT_EQ(mw.text("Shop/Rod/Title"), "普通鱼竿");
    EXPECT_EQ(mw.text("Shop/Hook/Cost"), "$10");
    EXPECT_EQ(mw.at<fg::Image>("Shop/Hook/Image").sprite(), mw.shop->HookUpgrades[0].hook->DisplayImage);
    EXPECT_FLOAT_EQ(mw.at<fg::Slider>("Shop/Knife/Bar").value(), 0.0f);

    ASSERT_EQ(mw.click("Shop/Exit"), Click::Clicked);
    EXPECT_FALSE(mw.shown("Shop"));
    EXPECT_TRUE(mw.shown("In-Game"));
    EXPECT_TRUE(mw.at<fg::Button>("In-Game/Shop").usable());
}

TEST_F(ShopMenuTest, ABuyRedrawsOnlyItsPanelSoAnotherMayStayStaleUntilTheNextFullRedraw) {
    openWith(120.0f);
    EXPECT_TRUE(usable("Knife"));
    EXPECT_TRUE(usable("Rod"));

    ASSERT_EQ(mw.click("Shop/Knife/Buy"), Click::Clicked);
    // 120 - 100 = 20, which does not cover the next knife at $150, so the redrawn button below is
    // dead.
    EXPECT_FLOAT_EQ(bw.stats->Money, 20.0f);
    EXPECT_EQ(bw.stats->currentKnife, mw.shop->KnifeUpgrades[0].knife);
    EXPECT_EQ(mw.text("Shop/Knife/Title"), "折叠刀") << "the next knife on offer";
    EXPECT_EQ(mw.text("Shop/Knife/Cost"), "$150");
    EXPECT_FALSE(usable("Knife"));
    // The bar shows the bought part of the track: one purchase moves it from 0 to 0.5.
    EXPECT_FLOAT_EQ(mw.at<fg::Slider>("Shop/Knife/Bar").value(), 0.5f);
    bw.frames(25);  // the balance counts to its new value in half a second
    EXPECT_EQ(mw.text("Shop/Balance"), "20");
    EXPECT_EQ(bw.store.getFloat("Money"), 20.0f) << "the stats were saved";
    EXPECT_TRUE(usable("Rod")) << "not redrawn yet";

    // The stale button still takes the click, so the purchase itself has to check the money: 20 is
    // too little, nothing is deducted and the index stays at 0.
    ASSERT_EQ(mw.click("Shop/Rod/Buy"), Click::Clicked);
    EXPECT_FLOAT_EQ(bw.stats->Money, 20.0f);
    EXPECT_EQ(mw.shop->currentRodUpgradeIndex, 0);
    EXPECT_FALSE(usable("Rod")) << "the failed press redrew the rod panel";
    EXPECT_TRUE(bw.tw.log.contains("Purchase of rod.1 Failed! | Player Balance: $20"));
}

TEST_F(ShopMenuTest, AFullyBoughtTrackKeepsShowingItsLastItem) {
    openWith(100.0f);
    mw.click("Shop/Hook/Buy");
    mw.click("Shop/Hook/Buy");
    ASSERT_TRUE(mw.shop->IsHookMaxUpgraded());
    EXPECT_EQ(mw.text("Shop/Hook/Title"), "铁鱼钩");
    EXPECT_EQ(mw.text("Shop/Hook/Cost"), "");
    EXPECT_FLOAT_EQ(mw.at<fg::Slider>("Shop/Hook/Bar").value(), 1.0f);
    // The end of the track disables the button here, not a lack of money: 70 is left.
    EXPECT_FALSE(usable("Hook"));
    // The two hooks cost $10 and $20: 100 - 10 - 20 = 70.
    EXPECT_FLOAT_EQ(bw.stats->Money, 70.0f);
}

TEST_F(ShopMenuTest, TheShopsRewardedVideoAddsFundsAndRedrawsEveryPanel) {
    openWith(0.0f);
    EXPECT_FALSE(usable("Knife"));
    EXPECT_FALSE(usable("Rod"));
    // A video closed early pays nothing but is still recorded, which is why the last check lists
    // two videos.
    bw.ads->setVideoOutcome(fg::RecordingAdService::VideoOutcome::Close);
    mw.click("Shop/Video");
    bw.frames(2);
    EXPECT_FLOAT_EQ(bw.stats->Money, 0.0f);
    EXPECT_EQ(mw.text("Shop/Balance"), "0");

    bw.ads->setVideoOutcome(fg::RecordingAdService::VideoOutcome::Complete);
    mw.click("Shop/Video");
    bw.frames(2);
    EXPECT_FLOAT_EQ(bw.stats->Money, 300.0f);
    // The money is credited before these frames; they only let the balance text count up to it.
    bw.frames(25);
    EXPECT_EQ(mw.text("Shop/Balance"), "300");
    EXPECT_TRUE(usable("Knife"));
    EXPECT_TRUE(usable("Rod"));
    EXPECT_TRUE(usable("Hook"));
    EXPECT_THAT(bw.ads->videos(), ElementsAre("WatchAddFunds2", "WatchAddFunds2"));
}

TEST_F(ShopMenuTest, ReopeningRedrawsFromTheCurrentStateAndAClosedMenuStopsListening) {
    openWith(0.0f);
    mw.click("Shop/Exit");
    bw.stats->Money = 500.0f;
    EventCenter::Instance().TriggerEventListener("刷新商店");  // nobody listens: the menu is closed
    // Money is already 500, so a text still at 0 shows that the event redrew nothing.
    EXPECT_EQ(mw.text("Shop/Balance"), "0");
    mw.shop->OnKnifeUpgradeButtonPressed();  // bought elsewhere (the L key) while closed
    ASSERT_EQ(mw.click("In-Game/Shop"), Click::Clicked);
    // 500 - 100 = 400. No frames have run since the click: opening sets the balance at once
    // instead of counting to it.
    EXPECT_EQ(mw.text("Shop/Balance"), "400");
    EXPECT_EQ(mw.text("Shop/Knife/Title"), "折叠刀");
    EXPECT_TRUE(usable("Knife"));
    EXPECT_TRUE(usable("Rod"));
}

TEST_F(ShopMenuTest, ATrackWithoutEntriesIsReportedAndTheOtherPanelsStillDraw) {
    mw.shop->RodUpgrades.clear();
    openWith(120.0f);
    EXPECT_THAT(bw.errors(), ElementsAre("ShopMenu: the rod track of the ShopManager has no entries; add at least one",
                                         "ShopMenu: the rod track of the ShopManager has no entries; add at least one"))
        << "the opening redraw and the first start's";
    EXPECT_FALSE(usable("Rod"));
    EXPECT_EQ(mw.text("Shop/Knife/Title"), "黄油刀");
    EXPECT_EQ(mw.text("Shop/Hook/Cost"), "$10");
    // TearDown would otherwise fail on the two errors expected above.
    bw.tw.log.clear();
}

}  // namespace

namespace {

TEST_F(ShopMenuTest, JRedrawsTheOpenShopAndEscapeClosesIt) {
    openWith(100.0f);
    EXPECT_EQ(mw.text("Shop/Hook/Title"), "拟饵钩");
    for (int press = 0; press < 2; ++press) {  // the first press asks, the second buys
        // One frame with the key held and one without make a press of their own; the second press
        // needs the release in between.
        bw.held = {fg::Key::J};
        bw.frames(1);
        bw.held.clear();
        bw.frames(1);
    }
    EXPECT_EQ(bw.stats->currentHook, mw.shop->HookUpgrades[0].hook);
    EXPECT_EQ(mw.text("Shop/Hook/Title"), "铁鱼钩") << "the key purchase redrew the open shop";
    EXPECT_EQ(mw.text("Shop/Hook/Cost"), "$20");
    EXPECT_EQ(bw.store.getFloat("Money"), 90.0f) << "and was saved";

    // Too little for the next hook: the balance flashes red, then takes its colour back.
    const glm::vec4 gold = mw.at<fg::Text>("Shop/Balance").color();
    // The next hook costs $20. A refusal needs no second press: the colour is checked after a
    // single frame.
    bw.stats->Money = 5.0f;
    bw.held = {fg::Key::J};
    bw.frames(1);
    bw.held.clear();
    EXPECT_EQ(mw.at<fg::Text>("Shop/Balance").color(), ShopMenu::kRefusedColor);
    bw.frames(25);
    EXPECT_EQ(mw.at<fg::Text>("Shop/Balance").color(), gold);

    bw.held = {fg::Key::Escape};
    bw.frames(1);
    bw.held.clear();
    bw.frames(1);
    EXPECT_FALSE(mw.shown("Shop"));
    EXPECT_TRUE(mw.shown("In-Game")) << "Escape closes the shop as its close button does";
}

}  // namespace

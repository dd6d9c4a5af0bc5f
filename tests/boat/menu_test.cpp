// The main menu and the in-game panel: starting and leaving play, coming back to the boat
// during play, the money and counts, the control swap and the lock during a dive, the
// rewarded video, and the small scene buttons.
#include "boat/button_functions.h"
#include "boat/return_home.h"
#include "boat/trigger.h"
#include "menu_world.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace boat_test;
using ::testing::ElementsAre;
using Click = fg::UiSystem::ClickResult;

namespace {

struct MenuTest : ::testing::Test {
    MenuWorld mw;
    // A reference into `mw`, so it has to be declared after it.
    BoatWorld& bw = mw.bw;
    void TearDown() override { EXPECT_THAT(bw.errors(), ::testing::IsEmpty()); }
};

TEST_F(MenuTest, TheStartButtonPutsTheLauncherIdleAndShowsThePanel) {
    EXPECT_TRUE(mw.shown("Main Menu"));
    EXPECT_FALSE(mw.shown("In-Game")) << "hidden by its first start";
    EXPECT_EQ(bw.launcher->launcherState(), State::Inactive);
    EXPECT_FALSE(bw.stats->inGame);

    ASSERT_EQ(mw.click("Main Menu/Start"), Click::Clicked);
    EXPECT_EQ(bw.launcher->launcherState(), State::Idle);
    EXPECT_TRUE(bw.stats->inGame);
    EXPECT_FALSE(mw.shown("Main Menu"));
    EXPECT_TRUE(mw.shown("In-Game"));
    EXPECT_TRUE(mw.at<fg::Button>("In-Game/Shop").usable());
    EXPECT_TRUE(mw.at<fg::Button>("In-Game/Exit").usable());
    EXPECT_THAT(bw.ads->placements(), ElementsAre("PlayGame"));
    // The flag belongs to the class, so a menu created later sees the change as well.
    EXPECT_FALSE(MainMenu::firstStart);
    // One second for the pitch to glide back to 1.
    bw.frames(50);
    EXPECT_NEAR(AudioManager::instance->bgmInstance->source->pitch(), 1.0f, 1e-4f) << "the sea back to normal";
}

TEST_F(MenuTest, ExitReturnsToTheMenuWhichTakesTheDecksInput) {
    mw.click("Main Menu/Start");
    ASSERT_EQ(mw.click("In-Game/Exit"), Click::Clicked);
    EXPECT_FALSE(bw.stats->inGame);
    EXPECT_TRUE(mw.shown("Main Menu"));
    EXPECT_FALSE(mw.shown("In-Game"));
    // Exit does not make the launcher Inactive, so the keys below are tried in the same launcher
    // state that play uses.
    EXPECT_EQ(bw.launcher->launcherState(), State::Idle);
    EXPECT_THAT(bw.ads->placements(), ElementsAre("PlayGame", "ReturnHomePage"));
    const float x = bw.playerX();
    bw.held = {fg::Key::D};
    bw.frames(5);
    EXPECT_EQ(bw.playerX(), x) << "no walking behind the menu";
    EXPECT_EQ(bw.player->WalkDirection, 0) << "the character stands";
    // Assigning the set lets go of D and puts E down in the same frame.
    bw.held = {fg::Key::E};
    bw.frames(2);
    EXPECT_EQ(bw.launcher->launcherState(), State::Idle) << "no cast behind the menu";

    mw.click("Main Menu/Start");
    bw.held = {fg::Key::D};
    bw.frames(5);
    EXPECT_GT(bw.playerX(), x) << "back in the game the deck walks again";
}

TEST_F(MenuTest, BackOnTheBoatDuringPlayTheMenuStepsAsideInItsFirstFrame) {
    mw.click("Main Menu/Start");
    bw.launcher->setLauncherState(State::Inactive);  // as a freshly loaded boat scene has it
    // The boat scene again, as after scaling: a new menu and panel while in game.
    fg::GameObject* again =
        mw.world().instantiate(*mw.world().assets().load<fg::Template>("templates/menus"), glm::vec3(0.0f), glm::quat());
    // `inGame` is still true from the first click, so the new menu has to give way by itself
    // within one frame, with no click. It is looked up through `again` because the first one is
    // still in the world.
    bw.frames(1);
    EXPECT_FALSE(again->transform().find("Main Menu")->gameObject().activeSelf());
    EXPECT_TRUE(again->transform().find("In-Game")->gameObject().activeSelf());
    EXPECT_EQ(bw.launcher->launcherState(), State::Idle);
    EXPECT_THAT(bw.ads->placements(), ElementsAre("PlayGame")) << "no second PlayGame";
}

TEST_F(MenuTest, ThePanelShowsTheMoneyAndTheCountsRedWhenFull) {
    mw.click("Main Menu/Start");
    bw.stats->Money = 300.0f;
    bw.fish(2);  // the bag holds 2
    bw.frames(25);  // the money counts to its new value in half a second
    EXPECT_EQ(mw.text("In-Game/Money"), "300");
    EXPECT_EQ(mw.text("In-Game/Fish"), "2");
    EXPECT_EQ(mw.text("In-Game/Meat"), "0");
    EXPECT_EQ(mw.at<fg::Text>("In-Game/Fish").color(), InGameButton::kFullColor);
    EXPECT_EQ(mw.at<fg::Text>("In-Game/Meat").color(), InGameButton::kCountColor);
    bw.stats->Money = 12.5f;
    // One fish of two is below the limit, so the red has to go.
    bw.inventory->unscaledFish.pop_back();
    bw.frames(6);  // about a quarter of the half second the money counts
    // Checked against bounds only, as the exact value on the way depends on how the count runs.
    const float counting = std::stof(mw.text("In-Game/Money"));
    EXPECT_LT(counting, 300.0f) << "the money counts down to its new value";
    EXPECT_GT(counting, 12.5f);
    // With the 6 frames above this makes 0.52 s, just past the half second.
    bw.frames(20);
    EXPECT_EQ(mw.text("In-Game/Money"), "12.5") << "and lands on it exactly";
    EXPECT_EQ(mw.at<fg::Text>("In-Game/Fish").color(), InGameButton::kCountColor);
}

TEST_F(MenuTest, ADiveSwapsTheControlsAndLocksThePanelUntilTheHookComesBack) {
    mw.click("Main Menu/Start");
    // Opened and closed once before the dive, to show that the same button answers while the
    // launcher is Idle.
    mw.click("In-Game/Shop");
    ASSERT_TRUE(mw.shopObject->activeSelf());
    mw.click("Shop/Exit");
    ASSERT_TRUE(mw.ship->activeSelf());

    bw.standAt(BoatWorld::kFishingX);
    bw.press(fg::Key::E);
    ASSERT_EQ(bw.launcher->launcherState(), State::Firing);
    EXPECT_TRUE(mw.fishingControls->activeSelf());
    EXPECT_FALSE(mw.ship->activeSelf());
    // The panel stays on screen, but its buttons take no click while the launcher is Firing.
    EXPECT_EQ(mw.click("In-Game/Shop"), Click::Ignored);
    EXPECT_EQ(mw.click("In-Game/Exit"), Click::Ignored);

    // The shop opened in code during the dive closes again in the next frame.
    mw.shopMenu()->EnableMenu();
    // Opening from code gets past the locked button, so the lock has to be kept by closing what
    // was opened. This also brings the panel back.
    bw.frames(1);
    EXPECT_FALSE(mw.shopObject->activeSelf());
    EXPECT_TRUE(mw.shown("In-Game"));

    // With the frames since the cast this is a little over 2 s. The check after it rules out
    // Firing only, so it does not depend on how far the reeling has come.
    bw.frames(100);  // the rod's 2 s are up: reeling in
    ASSERT_NE(bw.launcher->launcherState(), State::Firing);
    EXPECT_FALSE(mw.fishingControls->activeSelf());
    EXPECT_TRUE(mw.ship->activeSelf());
    EXPECT_EQ(mw.click("In-Game/Shop"), Click::Clicked);
}

TEST_F(MenuTest, TheControlEventsDoNothingWhileThePanelIsHidden) {
    mw.click("Main Menu/Start");
    // Opening the shop hides the panel, which is the state this test needs.
    mw.click("In-Game/Shop");
    ASSERT_FALSE(mw.shown("In-Game"));
    // Raised by hand, with no dive going on: a panel that is hidden must not swap the controls.
    EventCenter::Instance().TriggerEventListener("显示钓鱼按钮");
    EXPECT_TRUE(mw.ship->activeSelf());
    EXPECT_FALSE(mw.fishingControls->activeSelf());
}

TEST_F(MenuTest, TheRewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    mw.click("Main Menu/Start");
    const float before = bw.stats->Money;
    // Has to be set before the click, which starts the video.
    bw.ads->setVideoOutcome(fg::RecordingAdService::VideoOutcome::Close);
    mw.click("In-Game/Video");
    bw.frames(2);
    EXPECT_FLOAT_EQ(bw.stats->Money, before);
    bw.ads->setVideoOutcome(fg::RecordingAdService::VideoOutcome::Complete);
    mw.click("In-Game/Video");
    bw.frames(2);
    EXPECT_FLOAT_EQ(bw.stats->Money, before + 300.0f);
    // The closed video is listed too, so this list tells what was shown and not what was paid.
    EXPECT_THAT(bw.ads->videos(), ElementsAre("WatchAddFunds", "WatchAddFunds"));
    // Read from the store and not from the stats, so the new sum must have been written.
    EXPECT_EQ(bw.store.getFloat("Money"), before + 300.0f) << "the reward is saved";
}

TEST(SceneButtonsTest, ReturnHomeLoadsTheFirstSceneAndButtonFunctionsLogTheirLines) {
    fg::test::TempDir dir;
    dir.write("scenes/first.json", R"({"scene": "First", "objects": [{"name": "Home"}]})");
    // No code connects the two: the event names its target, component and method in text, here the
    // lever's own ButtonFunctions.
    dir.write("templates/trigger.json", R"({"object": {"name": "Lever", "components": [
        {"type": "ButtonFunctions"},
        {"type": "Trigger", "triggerEvent": [{"target": "Lever", "component": "ButtonFunctions", "method": "PrintMessage"}]}]}})");
    dir.write("scenes/second.json", R"({"scene": "Second", "objects": [{"name": "Away"}]})");
    fg::test::TestWorld tw(dir.path());
    registerBoatTypes(tw.registry);
    fg::GameObject* lever = tw->instantiate(*tw->assets().load<fg::Template>("templates/trigger"), glm::vec3(0.0f), glm::quat());
    lever->getComponent<Trigger>()->runEvent();  // the content-wired list
    EXPECT_EQ(tw.log.count("Button Pressed!"), 1u);
    // The order counts: `ReturnHome` goes to the first entry.
    tw->setBuildList({{"First", "scenes/first"}, {"Second", "scenes/second"}});
    tw->loadSceneNow("Second");
    fg::GameObject* o = tw->createObject("Buttons");
    auto* functions = o->addComponent<ButtonFunctions>();
    functions->PrintMessage();
    // Only asks for the end; the world keeps running, so the scene change below still works.
    functions->QuitGame();
    EXPECT_EQ(tw.log.count("Button Pressed!"), 2u);
    EXPECT_TRUE(tw.log.contains("Quitting Game..."));
    EXPECT_TRUE(tw->quitRequested()) << "the runner ends the game after this frame";
    // Checked after a frame, unlike `loadSceneNow`, which is done when it returns.
    functions->TransitionToScene("First");
    tw.frames(1);
    EXPECT_EQ(tw->activeSceneName(), "First");
    // Back to the second scene, so that reaching First again is the work of `ReturnHome`.
    tw->loadSceneNow("Second");
    tw->createObject("Home Button")->addComponent<ReturnHome>()->LoadScence();
    tw.frames(1);
    EXPECT_EQ(tw->activeSceneName(), "First");
}

}  // namespace

// Walking the deck between its bounds with footsteps, the E key in the three zones with
// their tips, and the lock while the launcher is not idle.
#include "boat_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace boat_test;
using ::testing::ElementsAre;

namespace {

// A target for delegates, which are bound to its address, so a Counter must stay in place for as
// long as it can be called.
struct Counter {
    int hits = 0;
    void hit() { ++hits; }
};

// Each test gets a fresh deck, but the EventCenter is shared by the whole process, so whatever is
// added to it in SetUp has to be taken out in TearDown.
struct PlayerMovementTest : ::testing::Test {
    BoatWorld bw;
    TipListener tips;
    Counter shown;

    void SetUp() override {
        EventCenter::Instance().AddEventListener("显示钓鱼按钮", fg::Delegate<void()>::bind<&Counter::hit>(&shown));
        // The player walks and acts only while the launcher is idle, so without this the walking
        // tests would not move at all.
        bw.launcher->setLauncherState(State::Idle);
    }
    void TearDown() override {
        // Checked after each test of the fixture: a test that passes its own expectations still
        // fails if an error was logged on the way.
        EXPECT_THAT(bw.errors(), ::testing::IsEmpty());
        // Has to name the same event and the same bound method as SetUp did. The counter dies with
        // the fixture, and a listener left behind would point at it.
        EventCenter::Instance().RemoveEventListener("显示钓鱼按钮", fg::Delegate<void()>::bind<&Counter::hit>(&shown));
    }
    // Reads the pitch of the playing source, which slides over time: 1 is the normal sea and 0.25
    // the lowered one.
    float seaPitch() const { return AudioManager::instance->bgmInstance->source->pitch(); }
};

// The rows show a speed of 5 units a second, 0.5 in a frame of 0.1 s, and a direction of 1 for
// left and -1 for right. From 9.9 a step right would reach 10.4 and is held at 10; from -9.8 a
// step left would reach -10.3 and is held at -10.
TEST_F(PlayerMovementTest, WalksBetweenTheBoundsAndReportsItsDirection) {
    struct Case {
        const char* what;
        float startX;
        std::set<fg::Key> keys;
        double dt;
        float x;
        int direction;
    };
    const Case cases[] = {
        {"D walks right, stopped at the right bound", 9.9f, {fg::Key::D}, 0.1, 10.0f, -1},
        {"A walks left", 0.0f, {fg::Key::A}, 0.1, -0.5f, 1},
        {"A and D together walk left", 0.0f, {fg::Key::A, fg::Key::D}, 0.1, -0.5f, 1},
        {"A stops at the left bound", -9.8f, {fg::Key::A}, 0.1, -10.0f, 1},
        {"no key: standing", 3.0f, {}, 0.1, 3.0f, 0},
    };
    // Each row sets its own start and keys and runs a single frame, so the rows do not depend on
    // their order.
    for (const Case& c : cases) {
        bw.standAt(c.startX);
        bw.held = c.keys;
        bw.frames(1, c.dt);
        bw.held.clear();
        EXPECT_NEAR(bw.playerX(), c.x, 1e-4f) << c.what;
        EXPECT_EQ(bw.player->WalkDirection, c.direction) << c.what;
        EXPECT_EQ(bw.player->IsWalking(), c.direction != 0) << c.what;
    }
}

TEST_F(PlayerMovementTest, OneFootstepAtTheStartOfAWalkThenOneEveryHalfSecond) {
    bw.standAt(-6.0f);
    bw.held = {fg::Key::D};
    bw.frames(72, 1.0 / 60.0);  // 1.2 s
    bw.held.clear();
    EXPECT_EQ(bw.audio->count(bw.footstep), 3u) << "at 0, 0.5 and 1.0 s";

    // The timer stands still while standing: the last step was 11 frames before the
    // stop, so the next comes 19 frames into the next walk, however long the pause.
    bw.frames(120, 1.0 / 60.0);
    EXPECT_EQ(bw.audio->count(bw.footstep), 3u);
    bw.held = {fg::Key::A};
    // The step is due on the 19th frame. Eighteen frames stop one short of it and two more go one
    // past, so rounding in the summed frame times cannot decide the result.
    bw.frames(18, 1.0 / 60.0);
    EXPECT_EQ(bw.audio->count(bw.footstep), 3u);
    bw.frames(2, 1.0 / 60.0);
    EXPECT_EQ(bw.audio->count(bw.footstep), 4u);
}

TEST_F(PlayerMovementTest, NothingMovesOrStartsWhileTheLauncherIsNotIdle) {
    // One world serves both busy states, so each pass first goes back to Idle to be able to walk
    // into place.
    for (State busy : {State::Inactive, State::Firing}) {
        bw.launcher->setLauncherState(State::Idle);
        bw.standAt(BoatWorld::kFishingX + 0.1f);
        bw.held = {fg::Key::A};
        bw.frames(1);  // 0.1 units left, into the zone's middle
        ASSERT_EQ(bw.player->WalkDirection, 1);
        bw.launcher->setLauncherState(busy);
        // The counter runs on across the passes, so the check compares with its value before the
        // press and not with zero.
        const int firesBefore = shown.hits;
        bw.held = {fg::Key::D};
        // Unlocked, ten frames with D would carry the player about one unit to the right and turn
        // the direction to -1, so both checks below would notice.
        bw.frames(10);
        bw.held.clear();
        EXPECT_NEAR(bw.playerX(), BoatWorld::kFishingX, 1e-4f) << static_cast<int>(busy);
        EXPECT_EQ(bw.player->WalkDirection, 1) << "kept from the last walk";
        bw.press(fg::Key::E);
        EXPECT_EQ(shown.hits, firesBefore) << "E does nothing while the hook is out";
        EXPECT_EQ(bw.launcher->launcherState(), busy);
    }
}

TEST_F(PlayerMovementTest, EInTheFishingZoneFiresAndSwapsTheControls) {
    bw.standAt(BoatWorld::kFishingX);
    // Guards the setup: E acts on the zone the player stands in, and a press outside it would make
    // the later checks fail for the wrong reason.
    ASSERT_EQ(bw.zones->lastInteraction, "Fishing Trigger");
    bw.press(fg::Key::E);
    EXPECT_EQ(bw.launcher->launcherState(), State::Firing);
    EXPECT_NE(bw.launcher->hook(), nullptr);
    EXPECT_EQ(shown.hits, 1);
    EXPECT_TRUE(tips.tips.empty());
    bw.frames(45);  // 0.9 s: past the 0.8 s slide
    EXPECT_NEAR(seaPitch(), 0.25f, 1e-4f);
}

// The rows show that two fish fill the bag and two pieces fill the meat store. In the third row a
// fish is at hand, so the refusal can only come from the full store; in the fourth the fish show
// that feeding asks for meat.
TEST_F(PlayerMovementTest, RefusedActionsRaiseTheirTipsAndChangeNothingElse) {
    struct Case {
        const char* what;
        float x;
        int fish, meat;
        const char* tip;
    };
    const Case cases[] = {
        {"fishing with the bag full", BoatWorld::kFishingX, 2, 0, "背包满了，请去刮掉鱼鳞吧"},
        {"scaling without fish", BoatWorld::kScalingX, 0, 0, "鱼不足了，快去钓鱼吧"},
        {"scaling with the meat store full", BoatWorld::kScalingX, 1, 2, "鱼肉满了，快去投喂吧"},
        {"feeding without meat", BoatWorld::kFeedingX, 2, 0, "鱼肉不足，请去刮掉鱼鳞吧"},
    };
    for (const Case& c : cases) {
        // All rows share one world, so both lists are emptied before they are filled with the
        // row's amounts.
        bw.inventory->unscaledFish.clear();
        bw.inventory->scaledFish.clear();
        bw.fish(c.fish);
        bw.meat(c.meat);
        bw.standAt(c.x);
        // Cleared after the player is placed, so the list holds just what the press raises.
        tips.tips.clear();
        bw.press(fg::Key::E);
        EXPECT_THAT(tips.tips, ElementsAre(c.tip)) << c.what;
        EXPECT_EQ(bw.launcher->launcherState(), State::Idle) << c.what;
        EXPECT_EQ(shown.hits, 0) << c.what;
        EXPECT_EQ(bw.inventory->unscaledFish.size(), static_cast<std::size_t>(c.fish)) << c.what;
        EXPECT_EQ(bw.inventory->scaledFish.size(), static_cast<std::size_t>(c.meat)) << c.what;
    }
    EXPECT_EQ(bw.world().activeSceneName(), "") << "no scene was loaded";
}

// The sea starts low, so it is first raised with EndFishing(); otherwise the drop to 0.25 could
// not be told from the starting pitch. The tip shows that the cast was refused, and the sea goes
// down all the same.
TEST_F(PlayerMovementTest, ARefusedCastStillLowersTheSea) {
    bw.frames(50);
    ASSERT_NEAR(seaPitch(), 0.25f, 1e-4f);  // the sea starts low
    AudioManager::instance->EndFishing();
    bw.frames(50);
    ASSERT_NEAR(seaPitch(), 1.0f, 1e-4f);
    bw.fish(2);
    bw.standAt(BoatWorld::kFishingX);
    bw.press(fg::Key::E);
    EXPECT_THAT(tips.tips, ElementsAre(PlayerMovement::kBagFullTip));
    bw.frames(45);
    EXPECT_NEAR(seaPitch(), 0.25f, 1e-4f);
}

// The first press is refused for want of fish and still shows the placement, so the placement does
// not depend on the check for fish. Only the second press, with a fish, changes the scene.
TEST_F(PlayerMovementTest, EachEInTheScalingZoneShowsOpenGameUIAndLoadsTheScene) {
    bw.dir.write("scenes/scaling.json", R"({"scene": "Scaling", "objects": [{"name": "Note"}]})");
    bw.world().setBuildList({{"Boat", "scenes/boat"}, {"Scaling", "scenes/scaling"}});
    bw.standAt(BoatWorld::kScalingX);
    bw.press(fg::Key::E);  // refused: no fish
    EXPECT_THAT(bw.ads->placements(), ElementsAre("OpenGameUI"));

    bw.fish(1);
    bw.press(fg::Key::E);
    EXPECT_THAT(bw.ads->placements(), ElementsAre("OpenGameUI", "OpenGameUI"));
    EXPECT_EQ(bw.world().activeSceneName(), "Scaling");
}

// Builds its own worlds, since whether there are customers is chosen in the BoatWorld constructor,
// and so has to set the launcher to Idle itself.
TEST(PlayerMovementFeedingTest, EWithMeatStartsFeedingAndServesTheCustomerWhenThereIsOne) {
    for (bool withCustomers : {false, true}) {
        BoatWorld bw(2, withCustomers);
        Counter feeding;
        bw.player->FeedingCustomer.add(fg::Delegate<void()>::bind<&Counter::hit>(&feeding));
        bw.launcher->setLauncherState(State::Idle);
        bw.meat(1);
        bw.standAt(BoatWorld::kFeedingX);
        bw.press(fg::Key::E);
        // The event is raised with and without customers to serve.
        EXPECT_EQ(feeding.hits, 1) << withCustomers;
        if (withCustomers) {
            EXPECT_EQ(bw.customers->fed, 1);
        }
        EXPECT_EQ(bw.inventory->scaledFish.size(), 1u) << "the customers take the meat, not the deck";
    }
}

}  // namespace

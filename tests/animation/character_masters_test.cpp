// The concrete masters: the deck cook's walking condition, feeding trigger and mirror
// turn; the customers' master following their movement; the test scene's keyboard master
// with its "Fall" trigger and override removal.
#include "animation/circle_test_animation_state_master.h"
#include "animation/customer_animation_state_master.h"
#include "animation/player_animation_state_master.h"
#include "animation_world.h"
#include "boat/boat_types.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace fg::test {
namespace {

// Drives three animation state masters through what they watch, the cook's movement, the keyboard
// and a customer's movement, and checks which state they pick. Each fixture builds a small world
// with a fake handler, which supplies clip lengths and records plays, and gives the master an
// ordered list of states. The order is a ranking: a state higher in the list wins over those below
// it, and Idle at the end runs when nothing else does. A test changes the input, steps frames of
// 0.1 s and reads the current state's name.
class PlayerMasterTest : public ::testing::Test {
protected:
    AnimationWorld aw;
    PlayerMovement* movement = nullptr;
    PlayerAnimationStateMaster* master = nullptr;

    void SetUp() override {
        registerBoatTypes(aw.tw.registry);
        GameObject* cook = aw.tw->createObject("Cook");
        movement = cook->addComponent<PlayerMovement>();  // no launcher: it never moves by itself
        aw.handler = cook->addComponent<FakeHandler>();
        // The fake answers -1 for a name that is not listed, so each clip used by the states below
        // needs its length here.
        aw.handler->lengths = {{"panic", 5.0f}, {"throw", 0.5f}, {"walk", 0.4f}, {"idle", 1.0f}};
        // The master sits on a child: it finds the movement from the top-level object down.
        GameObject* rig = aw.tw->createObject("Rig", &cook->transform());
        // Same lengths as on the cook, so a clip lasts equally long whichever of the two handlers
        // plays it.
        rig->addComponent<FakeHandler>()->lengths = aw.handler->lengths;
        master = addConfigured<PlayerAnimationStateMaster>(rig, [&](PlayerAnimationStateMaster& m) {
            // Panic and Feeding have no condition and are started by a trigger. Walk starts when
            // IsWalking is true and its block runs until IsWalking is false.
            m.DefaultStates() = {aw.state("Panic", {{"panic"}}), aw.state("Feeding", {{"throw"}}),
                                 aw.state("Walk", {{"walk", true, {"IsWalking", false}}}, {"IsWalking", true}),
                                 aw.state("Idle", {{"idle"}})};
        });
        // Lets the master start up, so that each test begins in Idle.
        aw.frames(1);
    }
    // Follows where the object's own x axis points: at +1 it is unturned, at -1 turned by half.
    // The margin of 0.01 absorbs rounding in the rotation.
    bool mirrored() const { return (master->transform().rotation() * glm::vec3(1, 0, 0)).x < -0.99f; }
    // One frame with this walking direction, the cook moved by `dx` (it has no launcher,
    // so it never moves by itself).
    void walk(int direction, float dx) {
        // The signs run against each other: direction 1 is left, which is a negative `dx`.
        movement->WalkDirection = direction;
        // Moved before the frame runs, so the master finds the new position when it updates.
        movement->transform().translate({dx, 0.0f, 0.0f});
        aw.frames(1);
    }
};

TEST_F(PlayerMasterTest, ItWalksOnlyWhileItReallyMovesAndFacesItsWay) {
    EXPECT_EQ(master->movement(), movement);
    EXPECT_EQ(aw.current(*master), "Idle");
    struct Step {
        int direction;
        float moved;
        const char* state;
        bool mirrored;
        const char* why;
    };
    // The steps build on each other. Facing follows the direction alone, while walking also needs
    // a change of place: {1, 0.0} stands in Idle yet stays mirrored, and direction 0 turns the
    // cook back.
    for (const Step s : {Step{1, -0.1f, "Walk", true, "walking left"}, Step{-1, 0.1f, "Walk", false, "walking right"},
                         Step{-1, 0.0f, "Idle", false, "held against the deck's end: no walking on the spot"},
                         Step{1, 0.0f, "Idle", true, "the hook is out: the last direction stays, the cook stands"},
                         Step{1, -0.1f, "Walk", true, "walking again"}, Step{0, 0.0f, "Idle", false, "stopped"}}) {
        walk(s.direction, s.moved);
        EXPECT_EQ(aw.current(*master), s.state) << s.why;
        EXPECT_EQ(mirrored(), s.mirrored) << s.why;
    }
}

TEST_F(PlayerMasterTest, FeedingPlaysTheThrowUnlessAStateAboveItRuns) {
    walk(1, -0.1f);
    movement->FeedingCustomer.invoke();
    // No frame has run since the event, so the listener itself has switched the state.
    EXPECT_EQ(aw.current(*master), "Feeding");
    // Seven frames are 0.7 s, enough for the throw to end and the walk to be picked again.
    for (int i = 0; i < 7; ++i) walk(1, -0.1f);  // the throw's 0.5 s; still walking, so walking comes back after it
    EXPECT_EQ(aw.current(*master), "Walk");
    master->TriggerAnimationState("Panic", true);
    // Feeding ranks below Panic, so the event must not break into it.
    movement->FeedingCustomer.invoke();
    EXPECT_EQ(aw.current(*master), "Panic");
}

TEST(PlayerMasterFacingTest, TheThrowFacesTheCustomerWhicheverWayTheCookWalks) {
    struct Case {
        std::optional<float> customerX;
        int walkDirection;
        bool mirrored;  // the throw is drawn facing left, the walk facing right
    };
    // The cook is at x -8, so a customer at -14 is on the left, where the throw already faces, and
    // one at 14 needs the mirror. The walking direction must change nothing, and without a
    // customer the drawing stays as it is.
    for (const Case c : {Case{-14.0f, 1, false}, Case{-14.0f, -1, false}, Case{-14.0f, 0, false}, Case{14.0f, 1, true},
                         Case{std::nullopt, 1, false}}) {
        EXPECT_EQ(PlayerAnimationStateMaster::Mirrored(true, c.walkDirection, -8.0f, c.customerX), c.mirrored)
            << "customer at " << c.customerX.value_or(0.0f) << ", walking " << c.walkDirection;
    }
    // With the first argument false the customer's place no longer counts. The walk is drawn
    // facing right, so only direction 1, left, is mirrored.
    EXPECT_TRUE(PlayerAnimationStateMaster::Mirrored(false, 1, -8.0f, -14.0f)) << "walking left, no throw";
    EXPECT_FALSE(PlayerAnimationStateMaster::Mirrored(false, -1, -8.0f, -14.0f));
}

TEST_F(PlayerMasterTest, TheFeedingListenerIsThereOnceWhileTheMasterIsActive) {
    EXPECT_EQ(movement->FeedingCustomer.size(), 1u);
    master->setEnabled(false);
    EXPECT_EQ(movement->FeedingCustomer.size(), 0u);
    // With no listener left, the event must leave the state alone.
    movement->FeedingCustomer.invoke();
    EXPECT_EQ(aw.current(*master), "Idle");
    // Switched on twice in all; if switching off left a listener behind, the count would grow
    // beyond 1 and one feeding would trigger more than once.
    master->setEnabled(true);
    master->setEnabled(false);
    master->setEnabled(true);
    EXPECT_EQ(movement->FeedingCustomer.size(), 1u);
}

class CircleMasterTest : public ::testing::Test {
protected:
    AnimationWorld aw;
    // The keys the test holds down. The input pump copies them into the world's input, so a test
    // only edits this set and steps frames.
    std::set<Key> held;
    CircleTestAnimationStateMaster* master = nullptr;

    void SetUp() override {
        aw.tw->setInputPump([this](Input& input) {
            // Keys that are not in the set are written as up, which is what turns clearing it into
            // a release.
            for (Key k : {Key::Up, Key::K, Key::R}) input.setKey(k, held.contains(k));
        });
        GameObject* circle = aw.tw->createObject("Circle");
        aw.handler = circle->addComponent<FakeHandler>();
        aw.handler->lengths = {{"fall", 0.5f}, {"tumble", 0.5f}, {"grow", 0.3f}, {"pop", 0.2f}, {"idle", 1.0f}};
        // Offers another Fall, with the clip "tumble", under the key "tumble". It sits on a child
        // of the circle and exists before the master is added.
        addConfigured<AnimationStateOverrideHandler>(
            aw.tw->createObject("Tumble", &circle->transform()), [&](AnimationStateOverrideHandler& h) {
                h.setKey("tumble");
                h.editStates() = {aw.state("Fall", {{"tumble"}})};
            });
        master = addConfigured<CircleTestAnimationStateMaster>(circle, [&](CircleTestAnimationStateMaster& m) {
            // Pop stands above Grow, so the release can take over from a Grow that is still
            // playing.
            m.DefaultStates() = {aw.state("Fall", {{"fall"}}), aw.state("Pop", {{"pop"}}, {"UpButtonReleased", true}),
                                 aw.state("Grow", {{"grow"}}, {"UpButtonPressed", true}), aw.state("Idle", {{"idle"}})};
        });
        aw.frames(1);
    }
};

TEST_F(CircleMasterTest, UpGrowsWhileHeldAndPopsInTheFrameItIsLetGo) {
    held = {Key::Up};
    aw.frames(2);
    EXPECT_EQ(aw.current(*master), "Grow");
    held.clear();
    // The release holds for this one frame only, so Pop has to start right here.
    aw.frames(1);
    EXPECT_EQ(aw.current(*master), "Pop");
    // Pop lasts 0.2 s; by the third frame it is over and, with no key held, Idle is back.
    aw.frames(3);
    EXPECT_EQ(aw.current(*master), "Idle");
}

TEST_F(CircleMasterTest, KTriggersFallWithTheAssignedOverrideAndRRemovesIt) {
    // Without an assigned override the checks for "tumble" below would have no meaning, so the
    // test stops here.
    ASSERT_TRUE(master->assignedOverrideHandlers());
    held = {Key::K};
    aw.frames(2);
    EXPECT_EQ(aw.current(*master), "Fall");
    // The state is called Fall with or without the override; only the clip that was played tells
    // them apart.
    EXPECT_EQ(aw.handler->plays.back().name, "tumble");
    held = {Key::R};
    aw.frames(3);  // removes the key every frame it is held; after the first, nothing to remove
    EXPECT_FALSE(aw.tw.log.contains("Could not remove"));
    held = {Key::K};
    aw.frames(2);
    // The same key now plays the clip of the master's own Fall, since the override is gone.
    EXPECT_EQ(aw.handler->plays.back().name, "fall");
}

}  // namespace
}  // namespace fg::test

namespace fg::test {
namespace {

// A customer rowing in to x -2, standing, eating and rowing off to x -12.
class CustomerMasterTest : public ::testing::Test {
protected:
    AnimationWorld aw;
    CustomerMovement* movement = nullptr;
    CustomerAnimationStateMaster* master = nullptr;

    void SetUp() override {
        GameObject* customer = aw.tw->createObject("Granny");
        // Starts where it will later leave to, 10 units from the feeding place.
        customer->transform().setPosition({-12, 0, 0});
        movement = customer->addComponent<CustomerMovement>();
        // Both places are set before a frame runs, so the customer has its goal from its first
        // update.
        movement->SetFeedingPos({-2, 0, 0});
        movement->SetLeavePos({-12, 0, 0});
        aw.handler = customer->addComponent<FakeHandler>();
        aw.handler->lengths = {{"eat", 0.4f}, {"row", 0.8f}, {"idle", 2.0f}};
        master = addConfigured<CustomerAnimationStateMaster>(customer, [&](CustomerAnimationStateMaster& m) {
            // Uses one name for both the state and its condition: the state starts when the
            // condition becomes true, and its block plays until it is false. whileIn("Feeding",
            // "eat") plays "eat" for as long as "Feeding" is met.
            auto whileIn = [&](const char* state, const char* clip) {
                return aw.state(state, {{clip, true, {state, false}}}, {state, true});
            };
            m.DefaultStates() = {whileIn("Feeding", "eat"), whileIn("Entering", "row"), whileIn("Leaving", "row"),
                                 aw.state("Idle", {{"idle"}})};
        });
    }
};

TEST_F(CustomerMasterTest, TheStatesFollowTheCustomersMovement) {
    aw.frames(2);
    EXPECT_EQ(master->customer(), movement);
    EXPECT_EQ(aw.current(*master), "Entering");
    // The way takes 2.5 s, and these 30 frames alone are 3 s, so the arrival does not hang on a
    // single frame.
    aw.frames(30);  // 10 units at 4 per second: arrived and idle
    EXPECT_EQ(movement->currentState(), CustomerMovement::CustomerState::Idle);
    EXPECT_EQ(aw.current(*master), "Idle") << "an idle customer meets none of the three conditions";
    EXPECT_FALSE(master->IsConditionMet("Feeding") || master->IsConditionMet("Entering") ||
                 master->IsConditionMet("Leaving"));
    movement->SetFeeding(0.5f);
    aw.frames(1);
    EXPECT_EQ(aw.current(*master), "Feeding");
    EXPECT_EQ(aw.handler->plays.back().name, "eat");
    // Sent off only one frame after the feeding began, so Leaving has to replace a Feeding state
    // whose 0.4 s clip is not over.
    movement->SetLeaving();
    aw.frames(2);
    EXPECT_EQ(aw.current(*master), "Leaving");
    // Any line logged during the whole visit fails the test, whatever its level.
    EXPECT_TRUE(aw.tw.log.lines.empty());
}

}  // namespace
}  // namespace fg::test

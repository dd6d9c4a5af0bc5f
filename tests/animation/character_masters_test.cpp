// The concrete masters: the deck cook's walking condition, feeding trigger and mirror
// turn; the test scene's keyboard master with its "Fall" trigger and override removal.
#include "animation/circle_test_animation_state_master.h"
#include "animation/player_animation_state_master.h"
#include "animation_world.h"
#include "boat/boat_types.h"

#include <gtest/gtest.h>

#include <set>

namespace fg::test {
namespace {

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
        aw.handler->lengths = {{"panic", 5.0f}, {"throw", 0.5f}, {"walk", 0.4f}, {"idle", 1.0f}};
        // The master sits on a child: it finds the movement from the top-level object down.
        GameObject* rig = aw.tw->createObject("Rig", &cook->transform());
        rig->addComponent<FakeHandler>()->lengths = aw.handler->lengths;
        master = addConfigured<PlayerAnimationStateMaster>(rig, [&](PlayerAnimationStateMaster& m) {
            m.DefaultStates() = {aw.state("Panic", {{"panic"}}), aw.state("Feeding", {{"throw"}}),
                                 aw.state("Walk", {{"walk", true, {"IsWalking", false}}}, {"IsWalking", true}),
                                 aw.state("Idle", {{"idle"}})};
        });
        aw.frames(1);
    }
    bool mirrored() const { return (master->transform().rotation() * glm::vec3(1, 0, 0)).x < -0.99f; }
};

TEST_F(PlayerMasterTest, WalkingLeftTurnsTheCharacterAndStoppingTurnsItBack) {
    EXPECT_EQ(master->movement(), movement);
    EXPECT_EQ(aw.current(*master), "Idle");
    movement->WalkDirection = 1;  // walking left
    aw.frames(1);
    EXPECT_EQ(aw.current(*master), "Walk");
    EXPECT_TRUE(mirrored());
    movement->WalkDirection = -1;
    aw.frames(1);
    EXPECT_EQ(aw.current(*master), "Walk");
    EXPECT_FALSE(mirrored());
    movement->WalkDirection = 0;
    aw.frames(1);
    EXPECT_EQ(aw.current(*master), "Idle");
    EXPECT_FALSE(mirrored());
}

TEST_F(PlayerMasterTest, FeedingPlaysTheThrowUnlessAStateAboveItRuns) {
    movement->WalkDirection = 1;
    aw.frames(1);
    movement->FeedingCustomer.invoke();
    EXPECT_EQ(aw.current(*master), "Feeding");
    aw.frames(6);  // the throw's 0.5 s; still walking, so walking comes back after it
    aw.frames(1);
    EXPECT_EQ(aw.current(*master), "Walk");
    master->TriggerAnimationState("Panic", true);
    movement->FeedingCustomer.invoke();
    EXPECT_EQ(aw.current(*master), "Panic");
}

TEST_F(PlayerMasterTest, TheFeedingListenerIsThereOnceWhileTheMasterIsActive) {
    EXPECT_EQ(movement->FeedingCustomer.size(), 1u);
    master->setEnabled(false);
    EXPECT_EQ(movement->FeedingCustomer.size(), 0u);
    movement->FeedingCustomer.invoke();
    EXPECT_EQ(aw.current(*master), "Idle");
    master->setEnabled(true);
    master->setEnabled(false);
    master->setEnabled(true);
    EXPECT_EQ(movement->FeedingCustomer.size(), 1u);
}

class CircleMasterTest : public ::testing::Test {
protected:
    AnimationWorld aw;
    std::set<Key> held;
    CircleTestAnimationStateMaster* master = nullptr;

    void SetUp() override {
        aw.tw->setInputPump([this](Input& input) {
            for (Key k : {Key::Up, Key::K, Key::R}) input.setKey(k, held.contains(k));
        });
        GameObject* circle = aw.tw->createObject("Circle");
        aw.handler = circle->addComponent<FakeHandler>();
        aw.handler->lengths = {{"fall", 0.5f}, {"tumble", 0.5f}, {"grow", 0.3f}, {"pop", 0.2f}, {"idle", 1.0f}};
        addConfigured<AnimationStateOverrideHandler>(
            aw.tw->createObject("Tumble", &circle->transform()), [&](AnimationStateOverrideHandler& h) {
                h.setKey("tumble");
                h.editStates() = {aw.state("Fall", {{"tumble"}})};
            });
        master = addConfigured<CircleTestAnimationStateMaster>(circle, [&](CircleTestAnimationStateMaster& m) {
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
    aw.frames(1);
    EXPECT_EQ(aw.current(*master), "Pop");
    aw.frames(3);
    EXPECT_EQ(aw.current(*master), "Idle");
}

TEST_F(CircleMasterTest, KTriggersFallWithTheAssignedOverrideAndRRemovesIt) {
    ASSERT_TRUE(master->assignedOverrideHandlers());
    held = {Key::K};
    aw.frames(2);
    EXPECT_EQ(aw.current(*master), "Fall");
    EXPECT_EQ(aw.handler->plays.back().name, "tumble");
    held = {Key::R};
    aw.frames(3);  // removes the key every frame it is held; after the first, nothing to remove
    EXPECT_FALSE(aw.tw.log.contains("Could not remove"));
    held = {Key::K};
    aw.frames(2);
    EXPECT_EQ(aw.handler->plays.back().name, "fall");
}

}  // namespace
}  // namespace fg::test

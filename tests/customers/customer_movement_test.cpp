// A customer's own state machine on a bare object: walking at 4 units per second, the
// 0.1 arrival distance, the feeding timer and its notification, leaving and removal.
#include "customers/customer_movement.h"
#include "customers/customer_types.h"
#include "platform/render.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <vector>

using State = CustomerMovement::CustomerState;

namespace {

struct Listener {
    std::vector<State> seen;  // the customer's state when each notification came
    CustomerMovement* movement = nullptr;
    void heard() { seen.push_back(movement->currentState()); }
    void sendOff() { movement->SetLeaving(); }
};

struct CustomerMovementTest : ::testing::Test {
    fg::test::TestWorld tw;
    fg::GameObject* object = nullptr;
    CustomerMovement* customer = nullptr;
    Listener listener;

    void SetUp() override {
        fg::registerRenderTypes(tw.registry);
        registerCustomerTypes(tw.registry);
        object = tw->createObject("Customer");
        object->transform().setPosition({0, 0, 0});
        customer = object->addComponent<CustomerMovement>();
        customer->SetFeedingPos({2, 0, 0});
        customer->SetLeavePos({-3, 0, 0});
        listener.movement = customer;
        customer->OnFeedingComplete.add(fg::Delegate<void()>::bind<&Listener::heard>(&listener));
    }
    float x() const { return object->transform().position().x; }
};

TEST_F(CustomerMovementTest, WalksInAtFourUnitsASecondAndStopsOnceCloserThanATenth) {
    tw.frames(1, 0.1);
    EXPECT_EQ(customer->currentState(), State::Entering);
    EXPECT_FLOAT_EQ(x(), 0.4f);
    // 0.9 s at 4/s leaves exactly 0.1 to go: not yet arrived.
    customer->SetFeedingPos({0.4f + 1.7f, 0, 0});
    tw.frames(4, 0.1);
    EXPECT_NEAR(x(), 2.0f, 1e-5f);
    tw.frames(1, 0.0);  // a frame that moves nothing: still 0.1 away
    EXPECT_EQ(customer->currentState(), State::Entering) << "exactly 0.1 away is not there";
    tw.frames(1, 0.01);
    EXPECT_EQ(customer->currentState(), State::Idle);
    EXPECT_NEAR(x(), 2.04f, 1e-5f) << "stops a little short of the point";
}

TEST_F(CustomerMovementTest, AFeedingOnTheWayInStartsAtTheBoatAndEndsIdleAfterItsTime) {
    tw.frames(1, 0.1);
    customer->SetFeeding(0.5f);
    EXPECT_EQ(customer->currentState(), State::Entering) << "it comes on to the boat first";
    EXPECT_TRUE(customer->FeedingOnArrival());
    tw.frames(4, 0.1);
    EXPECT_EQ(customer->currentState(), State::Feeding);
    EXPECT_NEAR(x(), 2.0f, 1e-5f) << "eating at the feeding position";
    tw.frames(2, 0.1);
    EXPECT_NEAR(x(), 2.0f, 1e-5f) << "does not walk while feeding";
    customer->SetFeeding(0.5f);  // a second feeding restarts the timer
    tw.frames(4, 0.1);
    EXPECT_TRUE(listener.seen.empty());
    tw.frames(1, 0.1);
    ASSERT_EQ(listener.seen.size(), 1u);
    EXPECT_EQ(listener.seen[0], State::Idle) << "Idle before the subscribers run";
    tw.frames(10, 0.1);
    EXPECT_EQ(customer->currentState(), State::Idle) << "stays there until told to leave";
    EXPECT_NEAR(x(), 2.0f, 1e-5f);
    EXPECT_EQ(listener.seen.size(), 1u);

    customer->SetFeeding(0.0f);  // no time at all: ends in the first frame of feeding
    tw.frames(1, 0.1);
    EXPECT_EQ(listener.seen.size(), 2u);
}

TEST_F(CustomerMovementTest, ASubscriberMaySendItOffAndItIsRemovedAtTheLeavePoint) {
    customer->OnFeedingComplete.add(fg::Delegate<void()>::bind<&Listener::sendOff>(&listener));
    fg::Ref<fg::GameObject> alive(object);
    tw.frames(5, 0.1);  // at the boat
    customer->SetFeeding(0.1f);
    tw.frames(1, 0.1);
    EXPECT_EQ(customer->currentState(), State::Leaving) << "turns straight back from where it stood";
    tw.frames(12, 0.1);  // 5 units at 4/s
    EXPECT_TRUE(alive);
    tw.frames(2, 0.1);
    EXPECT_FALSE(alive);
}

TEST_F(CustomerMovementTest, AFeedingAskedForBeforeItsFirstFrameIsKept) {
    customer->SetFeeding(0.3f);  // the manager fed it in the frame it was created
    tw.frames(1, 0.1);
    EXPECT_EQ(customer->currentState(), State::Feeding);
    tw.frames(2, 0.1);
    EXPECT_EQ(listener.seen.size(), 1u) << "the manager hears the end of the feeding";
}

TEST_F(CustomerMovementTest, SpritesAreHiddenOutsideTheBoatScene) {
    auto* sprite = tw->createObject("Body", &object->transform())->addComponent<fg::SpriteRenderer>();
    tw.frames(1, 0.1);
    EXPECT_FALSE(sprite->enabled()) << "this world's scene is not \"Hub World\"";
    EXPECT_NEAR(x(), 0.4f, 1e-5f) << "but the customer walks on";
}

}  // namespace

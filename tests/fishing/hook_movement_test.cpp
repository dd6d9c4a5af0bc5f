// The hook's descent (the surface ceiling, obstacles only in deep water), steering with A
// and D, and the reel-in toward the boat.
#include "fishing/hook_movement.h"
#include "fishing_world.h"

#include <gtest/gtest.h>

#include <set>

using namespace fishing_test;

namespace {

struct HookMovementTest : ::testing::Test {
    FishingWorld fw;
    std::set<fg::Key> held;

    void SetUp() override {
        fw.world().setInputPump([this](fg::Input& input) {
            for (fg::Key k : {fg::Key::A, fg::Key::D}) input.setKey(k, held.count(k) > 0);
        });
    }
    // A kinematic hook pointing down (rotated by `degrees`) with the obstacle layer set.
    HookMovement* hookAt(glm::vec2 position, float degrees = 0.0f) {
        fg::GameObject* o = fw.object("Hook", position, kHookLayer);
        o->transform().setEulerZ(degrees);
        fw.add<fg::Rigidbody2D>(o, [](fg::Rigidbody2D& b) { b.setBodyType(fg::RigidbodyType2D::Kinematic); });
        return fw.add<HookMovement>(o, [](HookMovement& m) { m.obstacles = fg::LayerMask::of(kObstacleLayer); });
    }
    float y(const HookMovement* h) const { return h->transform().position().y; }
};

TEST_F(HookMovementTest, NeverRisesAboveTheCeilingWhileDescendingEvenWhenTurnedUp) {
    HookMovement* up = hookAt({0, -5}, 180.0f);  // its downward axis points up
    fw.frames(1);
    EXPECT_FLOAT_EQ(y(up), -9.0f) << "put at the ceiling in its first descent step";
    for (int i = 0; i < 50; ++i) {
        fw.frames(1);
        EXPECT_LE(y(up), -9.0f);
    }
    EXPECT_FLOAT_EQ(up->velocity().y, 5.0f) << "it still pushes upward; the ceiling holds it";

    HookMovement* turning = hookAt({4, -11});
    held = {fg::Key::D};
    for (int i = 0; i < 90; ++i) {  // 1.8 s: a full turn and then some, rising on the way
        fw.frames(1);
        EXPECT_LE(y(turning), -9.0f);
    }
}

TEST_F(HookMovementTest, ObstaclesStopTheHookOnlyFromDeepWaterDown) {
    struct Case {
        float y;
        int wallLayer;
        bool stops;
    };
    const Case cases[] = {
        {-14.0f, kObstacleLayer, false},  // above deep water the wall is ignored
        {-15.0f, kObstacleLayer, true},
        {-20.0f, kObstacleLayer, true},
        {-20.0f, kFishLayer, false},      // not one of the obstacle layers
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "y " << c.y << " layer " << c.wallLayer);
        // The wall's top is 0.5 below the hook: inside the 1-unit look-ahead.
        fw.wall({x, c.y - 1.0f}, {1.0f, 1.0f}, c.wallLayer);
        HookMovement* hook = hookAt({x, c.y});
        fw.frames(3);
        if (c.stops) {
            EXPECT_EQ(hook->velocity(), glm::vec2(0.0f));
            EXPECT_FLOAT_EQ(y(hook), c.y);
        } else {
            EXPECT_EQ(hook->velocity(), glm::vec2(0.0f, -5.0f));
            EXPECT_LT(y(hook), c.y);
        }
        x += 10.0f;
    }
}

TEST_F(HookMovementTest, TheSideWallsHoldTheDescendingHookAtEveryDepth) {
    struct Case {
        float y;
        float degrees;  // 90: the path points right, 270: left
        float wallX;
    };
    // Above deep water obstacles are ignored, so only the limits keep the hook in the sea.
    const Case cases[] = {{-10.0f, 90.0f, 19.6f}, {-12.0f, 270.0f, -19.6f}, {-25.0f, 45.0f, 19.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "y " << c.y << " heading " << c.degrees);
        HookMovement* hook = hookAt({c.wallX > 0 ? 17.0f : -17.0f, c.y}, c.degrees);
        hook->minXPosition = -19.6f;
        hook->maxXPosition = 19.6f;
        fw.frames(100);  // 2 s at 5 units a second: far past the wall if nothing held it
        const glm::vec3 p = hook->transform().position();
        EXPECT_NEAR(p.x, c.wallX, 0.11f) << "one step may overshoot until the next descent step";
        EXPECT_LE(std::abs(p.x), 19.6f + 0.11f);
        fw.world().destroy(&hook->gameObject());
        fw.frames(1);
    }
    // Turned along the wall, a hook held there slides down it.
    HookMovement* sliding = hookAt({19.0f, -12.0f}, 45.0f);
    sliding->maxXPosition = 19.6f;
    fw.frames(50);
    EXPECT_LT(y(sliding), -14.0f);
    EXPECT_LE(sliding->transform().position().x, 19.6f + 0.11f);
}

// The rod's line: the hook sinks to its end and no further; steered, it sweeps along it.
TEST_F(HookMovementTest, TheLineHoldsTheHookAtItsReachAndItSweepsAlongIt) {
    HookMovement* hook = hookAt({0.0f, -10.0f});
    hook->lineLength = 6.0f;  // below the ceiling at -9: down to -15
    EXPECT_FLOAT_EQ(hook->lowestY(), -15.0f);
    fw.frames(100);  // 2 s at 5 units a second: 10 units if nothing held it
    EXPECT_FLOAT_EQ(y(hook), -15.0f);
    EXPECT_EQ(hook->velocity(), glm::vec2(0.0f)) << "no push against the line's end";
    hook->transform().setEulerZ(60.0f);  // steered: its path points down and to the right
    fw.frames(50);
    EXPECT_GT(hook->transform().position().x, 3.0f) << "it sweeps sideways at the end of its line";
    EXPECT_FLOAT_EQ(y(hook), -15.0f);
    EXPECT_FLOAT_EQ(hook->velocity().y, 0.0f);
    hook->lineLength = 0.0f;
    fw.frames(10);
    EXPECT_LT(y(hook), -15.1f) << "a line without a limit lets it sink on";
}

TEST_F(HookMovementTest, WithoutLimitsTheHookGoesWhereItIsSteered) {
    HookMovement* hook = hookAt({17.0f, -10.0f}, 90.0f);
    fw.frames(100);
    EXPECT_GT(hook->transform().position().x, 25.0f);
}

TEST_F(HookMovementTest, AStoppedHookTurnedAwayGoesOn) {
    fw.wall({0, -21}, {1.0f, 1.0f});
    HookMovement* hook = hookAt({0, -20});
    fw.frames(2);
    ASSERT_EQ(hook->velocity(), glm::vec2(0.0f));
    held = {fg::Key::D};
    fw.tw.frames(27, 1.0 / 60.0);  // 0.45 s of D: a quarter turn counter-clockwise
    held.clear();
    fw.frames(1);
    EXPECT_GT(hook->velocity().x, 4.9f) << "the path swings to the right";
    EXPECT_NEAR(hook->velocity().y, 0.0f, 0.1f);
}

TEST_F(HookMovementTest, SteersAt200DegreesASecondWithAOrDAndNotWithBoth) {
    struct Case {
        std::set<fg::Key> keys;
        float degrees;  // after 0.45 s
    };
    const Case cases[] = {
        {{fg::Key::D}, 90.0f},
        {{fg::Key::A}, 270.0f},
        {{fg::Key::A, fg::Key::D}, 0.0f},
        {{}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.keys.size() << " keys, expecting " << c.degrees);
        HookMovement* hook = hookAt({0, -20});
        held = c.keys;
        fw.tw.frames(27, 1.0 / 60.0);  // 0.45 s
        const float z = hook->transform().eulerZ();
        EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), c.degrees, 0.01f) << z;
        fw.world().destroy(&hook->gameObject());
        held.clear();
        fw.frames(1);
    }
}

TEST_F(HookMovementTest, ReelInTurnsTheNoseTowardTheBoatAtThreeTimesTheSteeringRate) {
    fg::GameObject* boat = fw.object("FiringPoint", {0, -5});
    HookMovement* hook = hookAt({0, -20}, 90.0f);  // nose pointing left
    hook->retractionSpeed = 6.0f;
    fw.wall({0, -16}, {4.0f, 1.0f});  // in its way: no obstacle test while reeling
    fw.frames(1);
    hook->RetractHook(&boat->transform());
    fw.frames(1);
    // Straight up to the boat (the first descent step had moved it 0.1 to the right).
    EXPECT_NEAR(hook->velocity().x, -0.04f, 0.001f);
    EXPECT_NEAR(hook->velocity().y, 6.0f, 0.001f);
    EXPECT_NEAR(hook->transform().eulerZ(), 78.0f, 0.01f) << "600 degrees a second, 0.02 s";
    fw.frames(7);
    EXPECT_NEAR(hook->transform().eulerZ(), 0.38f, 0.01f) << "reaches the target (straight at the boat) and stays";
    fw.frames(150);
    EXPECT_GT(y(hook), -9.0f) << "no ceiling while reeling in";
    EXPECT_LE(glm::distance(hook->transform().position(), boat->transform().position()), 0.2f);

    hook->EnableControls();
    EXPECT_FALSE(hook->retracting());
}

// With a steering limit a held key swings the path aside but never up: the hook sinks on
// every frame, and a hook made beyond the limit may only be turned back in.
TEST_F(HookMovementTest, ASteeringLimitKeepsAHeldKeyFromTurningTheHookUp) {
    struct Case {
        std::set<fg::Key> keys;
        float startDegrees;
        float endDegrees;  // after 3 s
    };
    const Case cases[] = {
        {{fg::Key::D}, 0.0f, 60.0f},
        {{fg::Key::A}, 0.0f, -60.0f},
        {{fg::Key::D}, 90.0f, 90.0f},   // made beyond: D cannot turn it further out
        {{fg::Key::A}, 90.0f, -60.0f},  // but A turns it back in and on to the other side
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.startDegrees << " degrees, " << (c.keys.count(fg::Key::D) ? "D" : "A"));
        HookMovement* hook = hookAt({x, -20}, c.startDegrees);
        hook->maxSteerAngle = 60.0f;
        fw.frames(1);  // started: from now on the body moves each step
        held = c.keys;
        for (int i = 0; i < 150; ++i) {
            const float before = y(hook);
            fw.frames(1);
            if (c.startDegrees < 60.0f) {
                EXPECT_LT(y(hook), before) << "frame " << i;
            }
        }
        EXPECT_NEAR(std::remainder(hook->transform().eulerZ(), 360.0f), c.endDegrees, 0.01f);
        fw.world().destroy(&hook->gameObject());
        held.clear();
        fw.frames(1);
        x += 30.0f;
    }
}

}  // namespace

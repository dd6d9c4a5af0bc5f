// The animation test scene on its real content: the ball's keyboard master (Up grows,
// release pops, K falls, R removes the tumble override) and the platformer character on
// the ground and ledges, with nothing logged.
#include "animation/circle_test_animation_state_master.h"
#include "app/engine_wiring.h"
#include "app/game_types.h"
#include "engine/box2d/box2d_physics.h"
#include "engine/render/render_wiring.h"
#include "platform/animator.h"
#include "platformer/platformer_pose.h"
#include "platformer/two_d_platformer_movement.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include "asset_dir.h"

namespace fg::test {
namespace {

// Runs the real AnimationTest scene and plays it through the keyboard alone. A test puts keys in
// `held`, the input pump copies them into the world's input, and after some frames the test reads
// back state names, the ball's turn or the character's height. One test follows the ball's state
// master, the other the platformer with its pose and animator. Both end by turning each logged
// line into a failure, so a run that reaches the right states but logs something still fails.
class AnimationTestScene : public ::testing::Test {
protected:
    TestWorld tw{FG_ASSET_DIR};
    std::set<Key> held;
    CircleTestAnimationStateMaster* ball = nullptr;
    TwoD_PlatformerMovement* platformer = nullptr;

    void SetUp() override {
        app::registerEngineTypes(tw.registry);
        app::registerGameTypes(tw.registry);
        addPictureLoaders(tw->assets());
        addBox2DPhysics(*tw);
        // The pump writes all five keys from `held`, pressed or not, so assigning a new set also
        // releases the old keys. A key missing from this list would never reach the game, even
        // when a test holds it.
        tw->setInputPump([this](Input& input) {
            for (Key k : {Key::Up, Key::K, Key::R, Key::D, Key::Space}) input.setKey(k, held.contains(k));
        });
        tw->loadBuildList();
        tw->loadSceneNow("AnimationTest");
        ball = tw->findObjectOfType<CircleTestAnimationStateMaster>();
        platformer = tw->findObjectOfType<TwoD_PlatformerMovement>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers unchecked.
        ASSERT_TRUE(ball && platformer);
        tw.frames(2);
    }
    std::string state() const { return ball->GetCurrentState() ? ball->GetCurrentState()->name : "<none>"; }
    float ballTurn() const { return ball->transform().find("Ball")->eulerZ(); }
};

TEST_F(AnimationTestScene, TheBallGrowsPopsAndFallsWithItsTumbleOverrideUntilRRemovesIt) {
    EXPECT_EQ(state(), "Idle");
    held = {Key::Up};
    tw.frames(10);
    EXPECT_EQ(state(), "Grow");
    held.clear();
    tw.frames(1);
    EXPECT_EQ(state(), "Pop");
    tw.frames(40);
    EXPECT_EQ(state(), "Idle");

    for (int tumble = 1; tumble <= 3; ++tumble) {
        held = {Key::K};
        tw.frames(1);
        held.clear();
        tw.frames(20);  // the override's tumble: the fall and a spin together
        EXPECT_EQ(state(), "Fall") << "tumble " << tumble;
        EXPECT_GT(ballTurn(), 10.0f) << "every K spins, not only the first: tumble " << tumble;
        tw.frames(60);
        EXPECT_EQ(state(), "Idle");
    }

    held = {Key::R};
    tw.frames(2);
    held = {Key::K};
    tw.frames(1);
    held.clear();
    // The baseline is taken once the fall has begun, so the check needs no particular angle, only
    // that 20 more frames leave it unchanged.
    const float turnBefore = ballTurn();
    tw.frames(20);  // the plain fall: no spin
    EXPECT_EQ(state(), "Fall");
    EXPECT_FLOAT_EQ(ballTurn(), turnBefore);
    for (const LogLine& line : tw.log.lines) ADD_FAILURE() << line.text;
}

TEST_F(AnimationTestScene, ThePlatformerStandsOnTheFloorAndJumpsOntoTheLowLedgeWithAPoseForEachMove) {
    const PlatformerPose* pose = platformer->getComponent<PlatformerPose>();
    const Animator* animator = platformer->getComponent<Animator>();
    ASSERT_TRUE(pose && animator);
    tw.frames(30);
    const float floorY = platformer->transform().position().y;
    EXPECT_TRUE(platformer->isGrounded());
    EXPECT_EQ(animator->currentState(), "idle");
    held = {Key::D};
    tw.frames(25);
    EXPECT_EQ(animator->currentState(), "walk");
    held = {Key::D, Key::Space};
    // Jump and fall are passing states, so the state is noted after each of the 65 frames; looking
    // only at the end would show just "idle".
    std::set<std::string> poses;
    for (int i = 0; i < 25; ++i) {
        tw.frames(1);
        poses.insert(animator->currentState());
    }
    held.clear();
    for (int i = 0; i < 40; ++i) {
        tw.frames(1);
        poses.insert(animator->currentState());
    }
    EXPECT_TRUE(poses.contains("jump") && poses.contains("fall")) << "rising, then coming down";
    EXPECT_EQ(animator->currentState(), "idle") << "landed and still";
    EXPECT_TRUE(platformer->isGrounded());
    // Measured against the height noted while standing, so the floor's own position in the scene
    // doesn't matter.
    EXPECT_NEAR(platformer->transform().position().y - floorY, 1.5f, 0.05f) << "on the low ledge, 1.5 above the floor";
    for (const LogLine& line : tw.log.lines) ADD_FAILURE() << line.text;
}

}  // namespace
}  // namespace fg::test

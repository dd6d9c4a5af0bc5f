// The platformer controller on the Box2D physics layer: easing toward the input speed,
// jumping within the grace period after a ledge, standing, its own gravity and the caps.
#include "../engine/box2d/physics_world.h"
#include "platformer/two_d_platformer_movement.h"

#include <gtest/gtest.h>

#include <set>

namespace fg::test {
namespace {

// Notes the velocity right after the controller's step, before the world steps.
class VelocityProbe : public Component {
public:
    std::vector<glm::vec2> seen;
    void onPhysicsStep() override { seen.push_back(getComponent<Rigidbody2D>()->velocity()); }
};

class PlatformerTest : public PhysicsTest {
protected:
    static constexpr int kGround = 8;
    std::set<Key> held;
    TwoD_PlatformerMovement* mover = nullptr;
    VelocityProbe* probe = nullptr;
    BoxCollider2D* ground = nullptr;

    void SetUp() override {
        registerPlatformerTypes(tw.registry);
        world().setInputPump([this](Input& input) {
            for (Key k : {Key::A, Key::D, Key::Space, Key::W}) input.setKey(k, held.contains(k));
        });
    }
    // A 1 x 1 character whose feet rest at y 0 when `onGround`, with a thin test box under
    // its feet; the ground is a wide box on layer 8 whose top is y 0.
    void build(bool onGround, glm::vec2 at = {0, 0.5f}) {
        if (onGround) ground = box("Ground", {0, -0.5f}, {40, 1}, kGround);
        GameObject* hero = object("Hero", at, 0);
        hero->addComponent<BoxCollider2D>();
        body(*hero, RigidbodyType2D::Dynamic, 0.0f);
        mover = addConfigured<TwoD_PlatformerMovement>(hero, [](TwoD_PlatformerMovement&) {});
        probe = hero->addComponent<VelocityProbe>();
        // The test box: 0.9 wide, 0.1 high, just under the feet.
        const ComponentType& type = tw.registry.require("TwoD_PlatformerMovement");
        LoadContext ctx(world().assets(), "test");
        ContentRegistry::readFields(type, mover,
                                    Json{{"groundCheckPosition", {0, -0.5}}, {"groundCheckSize", {0.9, 0.1}},
                                         {"groundLayer", 1 << kGround}},
                                    ctx, {});
        tw.frames(1, 0.0);  // the start phase: physics steps reach the components from the next frame
    }
};

TEST_F(PlatformerTest, TheHorizontalSpeedClosesItsGapToTheInputSpeedAtTheEasingRate) {
    build(false);
    held = {Key::D};
    steps(1);
    EXPECT_NEAR(probe->seen.back().x, 1.4f, 1e-4f);  // 10 x 7 x 0.02
    steps(1);
    EXPECT_NEAR(probe->seen.back().x, 1.4f + 8.6f * 0.14f, 1e-4f);
    steps(100);
    EXPECT_NEAR(probe->seen.back().x, 10.0f, 1e-3f);
    held = {Key::A, Key::D};  // both: no input, eases back toward 0
    steps(1);
    EXPECT_LT(probe->seen.back().x, 10.0f);
    held = {Key::A};
    steps(200);
    EXPECT_NEAR(probe->seen.back().x, -10.0f, 1e-3f);
}

TEST_F(PlatformerTest, OnAFloorAFrictionlessCharacterWalksAtFullSpeedAndARubbingOneSlower) {
    build(true);
    held = {Key::D};
    steps(100);
    const float rubbing = probe->seen.back().x;
    EXPECT_LT(rubbing, 9.0f) << "the default friction of 0.4 holds it back";
    mover->getComponent<BoxCollider2D>()->setFriction(0.0f);
    steps(100);
    EXPECT_NEAR(probe->seen.back().x, 10.0f, 1e-3f);
}

TEST_F(PlatformerTest, StandingHoldsTheGroundingSpeedAndAFallIsCappedAtEachStep) {
    build(true);
    steps(10);
    for (std::size_t i = 1; i < probe->seen.size(); ++i) EXPECT_FLOAT_EQ(probe->seen[i].y, -1.5f);
    EXPECT_NEAR(mover->transform().position().y, 0.5f, 0.05f) << "rests on the ground";
    ground->gameObject().setActive(false);
    steps(100);
    // Capped at -20 at the start of each step, then one step of gravity more.
    EXPECT_FLOAT_EQ(probe->seen.back().y, -20.0f - 50.0f * 0.02f);
}

// Steps in the air before Space is held: 7 (the jump comes 0.16 s after the ledge) and
// 12 (0.26 s, too late).
class GracePeriodTest : public PlatformerTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(GracePeriodTest, AJumpIsAllowedWithinTheGracePeriodAfterLeavingTheGround) {
    const auto [airSteps, jumps] = GetParam();
    build(true);
    steps(3);
    ground->gameObject().setActive(false);  // walked off the ledge
    steps(airSteps);
    held = {Key::Space};
    steps(1);
    EXPECT_EQ(probe->seen.back().y == 15.0f - 50.0f * 0.02f, jumps);
    EXPECT_EQ(mover->jumped(), jumps);
}

INSTANTIATE_TEST_SUITE_P(Ledge, GracePeriodTest, ::testing::Values(std::pair{7, true}, std::pair{12, false}));

TEST_F(PlatformerTest, HoldingJumpDoesNotJumpAgainInTheAirButDoesAfterLanding) {
    build(true);
    steps(2);
    held = {Key::W};
    steps(1);
    EXPECT_TRUE(mover->jumped());
    steps(20);  // up and back down to the ground, key still held
    int jumps = 0;
    for (std::size_t i = 1; i < probe->seen.size(); ++i)
        if (probe->seen[i].y > probe->seen[i - 1].y + 5.0f) ++jumps;
    EXPECT_EQ(jumps, 1) << "no second jump in the air";
    steps(60);
    jumps = 0;
    for (std::size_t i = 1; i < probe->seen.size(); ++i)
        if (probe->seen[i].y > probe->seen[i - 1].y + 5.0f) ++jumps;
    EXPECT_GE(jumps, 2) << "held on landing, it jumps again";
}

}  // namespace
}  // namespace fg::test

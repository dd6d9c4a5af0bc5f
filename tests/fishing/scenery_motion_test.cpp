// The sea's and sky's calm loops: drifts that wrap round, sways about a pivot, bobs and
// pulses, all from game time and the starting place; and the far layer's slow slide.
#include "fishing/parallax_layer.h"
#include "fishing/scenery_motion.h"
#include "fishing_world.h"

#include <gtest/gtest.h>

using namespace fishing_test;

namespace {

// The cases share one world per test. The table's lambdas convert to the plain function pointer
// that moving() takes, so they can't capture anything; each sets all it needs on the component it
// is given.
struct SceneryMotionTest : ::testing::Test {
    FishingWorld fw;

    SceneryMotion* moving(glm::vec2 at, void (*configure)(SceneryMotion&)) {
        fg::GameObject* o = fw.object("Scenery", at);
        return fw.add<SceneryMotion>(o, configure);
    }
    // Drops z, so the checks look at the plane only.
    static glm::vec2 at(const fg::Component* c) { return glm::vec2(c->transform().position()); }
};

TEST_F(SceneryMotionTest, DriftsWrapRoundSwaysTurnAboutTheirPivotAndBobsReturn) {
    struct Case {
        const char* what;
        glm::vec2 start;
        void (*configure)(SceneryMotion&);
        float seconds;
        glm::vec2 expected;
        float degrees;
    };
    // Worked values: from x 8, five seconds at 1 a second reach 13, 3 past the edge at 10, so the
    // cloud re-enters at -10 + 3 = -7. The bubble gets to -9, 1 past -10, and comes back at -20 +
    // 1 = -19. The axis that doesn't drift has limits too wide to matter. A quarter of the weed's
    // 4 s period gives the full 10 degrees, turning the point 1 above the pivot to the left and
    // slightly down.
    const Case cases[] = {
        {"a cloud drifting right", {0, 2}, [](SceneryMotion& m) { m.drift = {0.5f, 0}; m.wrapMin = {-10, -100}; m.wrapMax = {10, 100}; },
         4.0f, {2, 2}, 0.0f},
        {"past the edge it comes in from the other side", {8, 2}, [](SceneryMotion& m) { m.drift = {1, 0}; m.wrapMin = {-10, -100}; m.wrapMax = {10, 100}; },
         5.0f, {-7, 2}, 0.0f},
        {"a bubble rising back from the bottom", {0, -12}, [](SceneryMotion& m) { m.drift = {0, 1}; m.wrapMin = {-100, -20}; m.wrapMax = {100, -10}; },
         3.0f, {0, -19}, 0.0f},
        {"a weed at the top of its sway about its foot", {0, 0}, [](SceneryMotion& m) { m.swayDegrees = 10; m.swayPeriod = 4; m.pivot = {0, -1}; },
         1.0f, {-std::sin(glm::radians(10.0f)), -1 + std::cos(glm::radians(10.0f))}, 10.0f},
        {"a bob half way round is back", {3, 3}, [](SceneryMotion& m) { m.bob = {0, 0.5f}; m.bobPeriod = 2; },
         1.0f, {3, 3}, 0.0f},
        {"a bob a quarter round is at its height", {3, 3}, [](SceneryMotion& m) { m.bob = {0, 0.5f}; m.bobPeriod = 2; },
         0.5f, {3, 3.5f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneryMotion* m = moving(c.start, c.configure);
        fw.frames(1);  // started at its place
        // Rounded, because a quotient a hair below a whole number would lose a frame if merely cut
        // off.
        fw.frames(static_cast<int>(std::lround(c.seconds / kStep)));
        // It started and took its first step in the first frame: its clock is a frame on.
        const glm::vec3 expected = m->positionAt(c.seconds + kStep);
        EXPECT_NEAR(at(m).x, expected.x, 1e-4f);
        EXPECT_NEAR(at(m).y, expected.y, 1e-4f);
        // Asks for the time directly, without the extra frame, so the formula is held to the table
        // while the two checks above hold the moved object to the formula.
        EXPECT_NEAR(m->positionAt(c.seconds).x, c.expected.x, 1e-4f);
        EXPECT_NEAR(m->positionAt(c.seconds).y, c.expected.y, 1e-4f);
        EXPECT_NEAR(m->swayAt(c.seconds), c.degrees, 1e-3f);
        // The next case makes its own object; m must not be used after this.
        fw.world().destroy(&m->gameObject());
        fw.frames(1);
    }
}

TEST_F(SceneryMotionTest, AFarLayerSitsInPlaceUnderTheCameraAndSlidesByAShareOfItsMove) {
    fg::GameObject* camera = fw.object("Main Camera", {0, -20});
    camera->setTag("MainCamera");
    fw.add<fg::Camera>(camera);
    ParallaxLayer* layer = fw.add<ParallaxLayer>(fw.object("Far", {0, -20}), [](ParallaxLayer& p) { p.factor = {0.4f, 0.4f}; });
    fw.frames(1);
    EXPECT_EQ(at(layer), glm::vec2(0, -20)) << "the camera looks straight at it";
    // The camera moves by (5, 10), and 0.4 of that is (2, 4), which takes the layer from (0, -20)
    // to (2, -16).
    camera->transform().setPosition({5, -10, -10});
    fw.frames(1);
    EXPECT_NEAR(at(layer).x, 2.0f, 1e-5f);
    EXPECT_NEAR(at(layer).y, -16.0f, 1e-5f) << "the camera went up 10, the far layer 4";
}

}  // namespace

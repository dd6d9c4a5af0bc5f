// The arc of thrown meat and money (checked against the Bezier formula), its landing at
// exactly one second whatever the frame rate, the sounds at the manager's position and
// the removal 0.2 s after landing; and the rocking chunk.
#include "boat/boat_world.h"
#include "customers/bag_of_money_manager.h"
#include "customers/customer_types.h"
#include "customers/meat_chunk_manager.h"
#include "customers/rotate_meat_chunk.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace {

// Quadratic curve: a at t = 0, b at t = 1, and c pulls without being reached. Halfway it gives a
// quarter of a, half of c and a quarter of b, so a control point 2 above a level line lifts the
// middle by 1.
glm::vec3 bezier(glm::vec3 a, glm::vec3 c, glm::vec3 b, float t) {
    return (1 - t) * (1 - t) * a + 2 * (1 - t) * t * c + t * t * b;
}

struct ThrownObjectsTest : ::testing::Test {
    fg::test::TempDir dir;
    // Needs dir to be declared above it, because its initializer writes the templates there.
    fg::test::TestWorld tw{writeAssets(dir)};
    boat_test::OneShotAudio* audio = nullptr;
    MeatChunkManager* meat = nullptr;
    BagOfMoneyManager* bags = nullptr;

    static std::filesystem::path writeAssets(const fg::test::TempDir& d) {
        d.write("templates/chunk.json", R"({"object": {"name": "Chunk", "components": [{"type": "RotateMeatChunk"}]}})");
        d.write("templates/bag.json", R"({"object": {"name": "Bag"}})");
        return d.path();
    }
    void SetUp() override {
        fg::registerRenderTypes(tw.registry);
        fg::registerAudioTypes(tw.registry);
        registerAudioServiceTypes(tw.registry);
        registerCustomerTypes(tw.registry);
        audio = static_cast<boat_test::OneShotAudio*>(&tw->addSystem(std::make_unique<boat_test::OneShotAudio>(*tw)));
        tw->createObject("Audio")->addComponent<AudioManager>();
        fg::GameObject* o = tw->createObject("Throwers");
        // The throwers stand away from every arc used here, so a throw placed relative to them
        // instead of in world coordinates would fail the position checks.
        o->transform().setPosition({5, 5, 0});
        meat = o->addComponent<MeatChunkManager>();
        bags = o->addComponent<BagOfMoneyManager>();
    }
    std::shared_ptr<fg::Template> chunk() { return tw->assets().load<fg::Template>("templates/chunk"); }
};

TEST_F(ThrownObjectsTest, AChunkFliesTheArcAndLandsOnTheTargetAfterOneSecondAtAnyFrameRate) {
    const glm::vec3 start{-8, -6, 0}, end{-12, -7, 0};
    const auto throwClip = boat_test::clipOf(0.1);
    // The last step does not divide a second evenly: it lands on its 4th frame, at 1.2 s, where
    // the others take 60 and 50 frames.
    for (const double dt : {1.0 / 60.0, 0.02, 0.3}) {
        meat->InstantiateMeatChunk(chunk(), start, end, throwClip);
        // The Ref turns false when the object is destroyed, which the checks after landing rely
        // on; a raw pointer could not show it.
        fg::Ref<fg::GameObject> flown(meat->currentMeatChunk());
        ASSERT_TRUE(flown);
        EXPECT_EQ(flown->transform().position(), start);
        // The midpoint of the throw is (-10, -6.5), raised by 2.
        EXPECT_EQ(meat->currentFlight().controlPoint, glm::vec3(-10, -4.5f, 0));
        double elapsed = 0;
        while (meat->isFlying()) {
            tw.frames(1, dt);
            elapsed += dt;
            // Held at 1 so that the landing frame is compared with the end point, not with a point
            // beyond it.
            const float t = static_cast<float>(std::min(elapsed, 1.0));
            const glm::vec3 expected = bezier(start, meat->currentFlight().controlPoint, end, t);
            EXPECT_NEAR(glm::distance(flown->transform().position(), expected), 0.0f, 1e-4f) << dt << " at " << elapsed;
        }
        // The small subtraction keeps a quotient that rounds to just over a whole number, such as
        // 50 for 0.02, from being pushed up to an extra frame.
        EXPECT_NEAR(elapsed, std::ceil(1.0 / dt - 1e-6) * dt, 1e-9) << "lands in the first frame at or past 1 s";
        EXPECT_EQ(flown->transform().position(), end);
        tw.frames(1, 0.1);
        EXPECT_TRUE(flown) << "kept 0.2 s after landing";
        // Brings the time since landing to 0.3 s, clearly past the limit, so the test does not
        // hang on rounding at exactly 0.2.
        tw.frames(2, 0.1);
        EXPECT_FALSE(flown);
    }
    EXPECT_EQ(audio->count(throwClip), 3u);
}

TEST_F(ThrownObjectsTest, ALevelThrowPeaksOneUnitUpAndTheBagFliesFromStartToEnd) {
    auto* bagManager = bags;
    bagManager->InstantiateBagOfMoney(tw->assets().load<fg::Template>("templates/bag"), {0, 0, 0}, {4, 0, 0});
    fg::Ref<fg::GameObject> bag(bagManager->currentBagOfMoney());
    float highest = 0;
    while (bagManager->isFlying()) {
        tw.frames(1, 0.01);
        highest = std::max(highest, bag->transform().position().y);
    }
    EXPECT_NEAR(highest, 1.0f, 1e-3f);
    // The bag can still be read here because it is removed only some time after landing.
    EXPECT_EQ(bag->transform().position(), glm::vec3(0, 0, 0)) << "the end position comes first";
}

TEST_F(ThrownObjectsTest, ASecondThrowLeavesTheFirstObjectHanging) {
    meat->InstantiateMeatChunk(chunk(), {0, 0, 0}, {4, 0, 0}, nullptr);
    fg::Ref<fg::GameObject> first(meat->currentMeatChunk());
    // Half a second, so the first chunk is at the top of its arc when the second throw takes over.
    tw.frames(25, 0.02);
    const glm::vec3 where = first->transform().position();
    meat->InstantiateMeatChunk(chunk(), {0, 0, 0}, {4, 0, 0}, nullptr);
    // Two seconds is enough for the second chunk to land and be removed, yet the first is neither
    // moved nor removed: the manager follows only its latest throw.
    tw.frames(100, 0.02);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->transform().position(), where);
}

TEST_F(ThrownObjectsTest, AChunkDestroyedInFlightIsNoLongerMoved) {
    meat->InstantiateMeatChunk(chunk(), {0, 0, 0}, {4, 0, 0}, nullptr);
    tw->destroy(meat->currentMeatChunk());
    // Runs 1.2 s, past the moment of landing, so both the flight steps and the landing meet the
    // destroyed chunk.
    tw.frames(60, 0.02);
    EXPECT_FALSE(meat->isFlying());
    for (const fg::LogLine& line : tw.log.lines) EXPECT_NE(line.level, fg::LogLevel::Error) << line.text;
}

TEST_F(ThrownObjectsTest, TheChunkRocksBetweenMinusAndPlusFifteenDegreesStartingUpward) {
    fg::GameObject* c = tw->instantiate(*chunk(), {0, 0, 0}, glm::quat(1, 0, 0, 0));
    c->transform().setEulerZ(40.0f);  // replaced, not added to
    double t = 0;
    // Four seconds covers more than one full swing, which takes about 3.14 s at this rate.
    for (int i = 0; i < 200; ++i) {
        tw.frames(1, 0.02);
        t += 0.02;
        const float expected = static_cast<float>(std::sin(t * 2.0) * 15.0);
        float angle = c->transform().eulerZ();
        // Brings angles above 180 into the signed range of the expected value: 350 becomes -10.
        if (angle > 180.0f) angle -= 360.0f;
        ASSERT_NEAR(angle, expected, 1e-2f) << "at " << t;
        if (i == 0) {
            EXPECT_GT(angle, 0.0f);
        }
    }
}

}  // namespace

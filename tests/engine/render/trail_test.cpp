// Trails sample their object once per frame and forget points after their life time.
#include "engine/render/render_fixture.h"

#include <gtest/gtest.h>

using namespace fg;
using namespace fg::test;

namespace {

struct TrailTest : ::testing::Test {
    RenderFixture f;
    TrailRenderer* trail = nullptr;

    void SetUp() override {
        f.render->setBackend(nullptr);  // sampling does not need a backend
        GameObject* o = f.world().createObject("Hook");
        trail = o->addComponent<TrailRenderer>();
        trail->setTime(1.0f);
        trail->setMinVertexDistance(0.1f);
    }
    // Frames of 0.25 s, moving the object by `step` before each.
    void move(int frames, glm::vec3 step) {
        for (int i = 0; i < frames; ++i) {
            trail->transform().translate(step);
            f.tw.frames(1, 0.25);
        }
    }
};

TEST_F(TrailTest, KeepsPointsForItsLifeTime) {
    move(8, {1, 0, 0});  // points at x = 1..8, kept at game times 0.25..2.0
    ASSERT_EQ(trail->points().size(), 4u);  // the last second: 1.25, 1.5, 1.75, 2.0
    EXPECT_EQ(trail->points().front().position.x, 5.0f);
    EXPECT_EQ(trail->points().back().position.x, 8.0f);
    EXPECT_FLOAT_EQ(trail->points().back().born, 2.0f);

    // A rod with a longer dive time lengthens the trail at once for new points.
    trail->setTime(3.0f);
    move(4, {1, 0, 0});
    EXPECT_EQ(trail->points().size(), 8u);
}

TEST_F(TrailTest, ShortMovesWaitForTheMinimumDistance) {
    trail->setTime(10.0f);
    move(7, {0.04f, 0, 0});  // 0.04 a frame: kept at 0.04, 0.16 and 0.28
    ASSERT_EQ(trail->points().size(), 3u);
    EXPECT_NEAR(trail->points()[1].position.x - trail->points()[0].position.x, 0.12f, 1e-5f);
}

TEST_F(TrailTest, NotEmittingDrainsAndSwitchingBackOnStartsAfresh) {
    move(3, {1, 0, 0});
    trail->setEmitting(false);
    move(2, {1, 0, 0});
    EXPECT_EQ(trail->points().size(), 2u) << "no new points; the oldest has expired";
    move(3, {1, 0, 0});
    EXPECT_TRUE(trail->points().empty());

    trail->setEmitting(true);
    move(2, {1, 0, 0});
    trail->setEnabled(false);
    move(2, {1, 0, 0});
    EXPECT_EQ(trail->points().size(), 2u) << "a switched-off trail is not sampled";
    trail->setEnabled(true);
    EXPECT_TRUE(trail->points().empty()) << "its old tail does not join the new one";
}

TEST_F(TrailTest, DrawnFromTheObjectToItsOldestPointFadingOut) {
    f.camera();
    f.render->setBackend(&f.backend);
    trail->setColor({1.0f, 0.5f, 0.0f, 0.8f});
    trail->setStartWidth(0.4f);
    trail->setEndWidth(0.0f);
    move(3, {1, 0, 0});
    const DrawList& l = f.backend.last;
    ASSERT_EQ(l.meshes.size(), 1u);
    EXPECT_EQ(l.meshes[0].count, 12u);  // three points, two segments
    EXPECT_FLOAT_EQ(l.vertices[l.meshes[0].first].color.a, 0.8f) << "the head is the trail's colour";
    EXPECT_FLOAT_EQ(l.vertices.back().color.a, 0.0f) << "the tail is transparent";
}

}  // namespace

// Transform hierarchy maths and sibling order.
#include "support/test_world.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

using namespace fg;

namespace {

// Each component is compared on its own against an absolute tolerance of 1e-5, so rounding in the
// parent chain does not fail a test.
bool near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-5f)); }

TEST(TransformTest, WorldPoseFollowsRotatedAndScaledParents) {
    test::TestWorld tw;
    Transform& parent = tw->createObject("P")->transform();
    parent.setLocalPosition({10, 0, 0});
    parent.setEulerZ(90.0f);
    parent.setLocalScale({2, 2, 1});
    Transform& child = tw->createObject("C", &parent)->transform();
    child.setLocalPosition({1, 0, 0});
    // The parent applies scale, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0),
    // turns to (0, 2, 0) and lands at (10, 2, 0).
    EXPECT_TRUE(near(child.position(), {10, 2, 0}));
    EXPECT_NEAR(child.eulerZ(), 90.0f, 1e-4f);
    child.setPosition({0, 0, 0});
    EXPECT_TRUE(near(child.position(), {0, 0, 0}));
    // The same steps undone in reverse: the offset (-10, 0, 0) turned back by 90 degrees is (0,
    // 10, 0), and halved it is (0, 5, 0).
    EXPECT_TRUE(near(child.localPosition(), {0, 5, 0}));
}

// The draw list reads all three in one walk; it must give exactly what the parts give.
TEST(TransformTest, WorldPoseInOneWalkIsBitForBitThePartsThreeLevelsDeep) {
    test::TestWorld tw;
    Transform& root = tw->createObject("Root")->transform();
    root.setLocalPosition({3.1f, -2.7f, 1.0f});
    root.setEulerZ(33.0f);
    root.setLocalScale({1.7f, 0.6f, 1.0f});
    Transform& middle = tw->createObject("Middle", &root)->transform();
    middle.setLocalPosition({-0.3f, 4.9f, 0.5f});
    // A tilted axis takes the rotation out of the Z plane, and with the uneven, partly negative
    // scales a change in the order of operations shows up in the leaf.
    middle.setLocalRotation(glm::angleAxis(glm::radians(170.0f), glm::normalize(glm::vec3(0.2f, 1.0f, 0.3f))));
    middle.setLocalScale({-1.3f, 2.2f, 0.9f});
    Transform& leaf = tw->createObject("Leaf", &middle)->transform();
    leaf.setLocalPosition({0.7f, 0.1f, -0.2f});
    leaf.setEulerZ(-71.0f);
    leaf.setLocalScale({0.4f, 1.1f, 1.0f});
    for (const Transform* t : {&root, &middle, &leaf}) {
        const WorldPose pose = t->worldPose();
        // Exact equality, not near(): a rearranged formula that is equal on paper can still differ
        // in the last bits and fail here.
        EXPECT_EQ(pose.position, t->position()) << t->name();
        EXPECT_EQ(pose.rotation, t->rotation()) << t->name();
        EXPECT_EQ(pose.scale, t->lossyScale()) << t->name();
    }
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNot) {
    test::TestWorld tw;
    Transform& a = tw->createObject("A")->transform();
    a.setLocalPosition({3, 4, 0});
    Transform& b = tw->createObject("B")->transform();
    b.setLocalPosition({1, 1, 0});
    b.setParent(&a);
    // To stay at (1, 1, 0) under a parent at (3, 4, 0), the local position has to become (-2, -3,
    // 0).
    EXPECT_TRUE(near(b.position(), {1, 1, 0}));
    // Detaching keeps the world pose too, so the local position is (1, 1, 0) again; the next call
    // keeps that local value and the world position becomes (4, 5, 0).
    b.setParent(nullptr);
    b.setParent(&a, false);
    EXPECT_TRUE(near(b.position(), {4, 5, 0}));
    a.setParent(&b);  // a parent cannot move under its own child
    EXPECT_EQ(a.parent(), nullptr);
}

TEST(TransformTest, SiblingIndexMovesAChildAndPathsFindDescendants) {
    test::TestWorld tw;
    Transform& root = tw->createObject("Root")->transform();
    for (const char* n : {"A", "B", "C"}) tw->createObject(n, &root);
    tw->createObject("Deep", root.child(1));
    // The order A, B, C becomes C, A, B, so B moves from index 1 to 2 and takes Deep along.
    root.child(2)->setSiblingIndex(0);
    EXPECT_EQ(root.child(0)->name(), "C");
    EXPECT_EQ(root.child(2)->name(), "B");
    EXPECT_EQ(root.find("B/Deep")->name(), "Deep");
    EXPECT_EQ(root.find("A/Deep"), nullptr);
    EXPECT_EQ(&root.find("B/Deep")->root(), &root);
}

TEST(RandomTest, FloatRangeIsClosedAndIntegerRangeIsHalfOpen) {
    Random r(42);
    // The bounds checks alone would pass if every draw were 4; these flags show that both 3 and 5
    // really turn up.
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        const float f = r.range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        const int n = r.range(3, 6);
        EXPECT_GE(n, 3);
        EXPECT_LT(n, 6);
        sawMin = sawMin || n == 3;
        sawMaxMinusOne = sawMaxMinusOne || n == 5;
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // With equal bounds the half-open range is empty, and the result is the lower bound.
    EXPECT_EQ(r.range(4, 4), 4);
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
    Random a(7), b(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}

TEST(TimeTest, FrameTimeIsCappedScaledAndPhysicsStepsAccrue) {
    test::TestWorld tw;
    tw->runFrame(1.0);
    // The one-second frame is cut to a third of a second here, while the real time since startup
    // still counts all of it.
    EXPECT_NEAR(tw->time().unscaledDeltaTime, 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(tw->time().realtimeSinceStartup, 1.0f, 1e-6f);
    tw->setTimeScale(0.5f);
    tw->runFrame(0.1);
    EXPECT_NEAR(tw->time().deltaTime, 0.05f, 1e-6f);
    // The new scale affects only later frames: 1/3 from the first, plus 0.1 * 0.5 from the second.
    EXPECT_NEAR(tw->time().time, 1.0f / 3.0f + 0.05f, 1e-5f);
    EXPECT_EQ(tw->time().frameCount, 2u);
}

}  // namespace

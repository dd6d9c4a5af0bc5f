// A fish's heading: wander, flee from a noticed hook, bounce off obstacles ahead; the
// turn toward the heading and the vertical flip of the sprite. The plain fish of the
// fixture turn to any heading and neither sway nor dart; the lively defaults (level
// swimming, sway, darts) have their own cases at the end.
#include "fishing/fish_movement.h"
#include "fishing_world.h"

#include <gtest/gtest.h>

using namespace fishing_test;

namespace {

struct FishMovementTest : ::testing::Test {
    FishingWorld fw;

    FishMovement* fish(glm::vec2 at, bool lively = false) {
        fg::GameObject* o = fw.object("Fish", at, kFishLayer);
        fg::GameObject* picture = fw.tw->createObject("Sprite", &o->transform());
        picture->addComponent<fg::SpriteRenderer>();
        return fw.add<FishMovement>(o, [lively](FishMovement& m) {
            m.moveSpeed = 1.0f;
            m.directionIntervalTime = 1000.0f;  // no new random heading during a test
            m.hookLayer = fg::LayerMask::of(kHookLayer);
            m.obstacleLayer = fg::LayerMask::of(kObstacleLayer);
            if (lively) return;
            m.maxPitch = 90.0f;
            m.swayDegrees = 0.0f;
            m.dartSpeedFactor = 1.0f;
        });
    }
    // Started (its first random step undone), then given the wander heading `d`.
    FishMovement* fishHeading(glm::vec2 at, glm::vec2 d, bool lively = false) {
        FishMovement* f = fish(at, lively);
        fw.frames(1);
        f->transform().setPosition({at.x, at.y, 0});
        f->transform().setEulerZ(0.0f);
        f->gameObject().getComponentInChildren<fg::SpriteRenderer>()->setFlipY(false);
        f->setWanderDirection(d);
        return f;
    }
    fg::GameObject* hook(glm::vec2 at) {
        fg::GameObject* o = fw.object("Hook", at, kHookLayer);
        fw.add<fg::Rigidbody2D>(o, [](fg::Rigidbody2D& b) { b.setBodyType(fg::RigidbodyType2D::Kinematic); });
        fw.add<fg::CircleCollider2D>(o, [](fg::CircleCollider2D& c) { c.setIsTrigger(true); });
        return o;
    }
    static glm::vec2 at(const FishMovement* f) { return glm::vec2(f->transform().position()); }
    static bool flipped(const FishMovement* f) {
        return f->gameObject().getComponentInChildren<fg::SpriteRenderer>()->flipY();
    }
};

TEST_F(FishMovementTest, TurnsToFaceItsHeadingAndFlipsWhenHeadingLeft) {
    struct Case {
        glm::vec2 heading;
        float degrees;
        bool flip;
    };
    const Case cases[] = {
        {{-1, 0}, 90.0f, true},
        {{1, 0}, 270.0f, false},
        {{0, 1}, 0.0f, false},
        {{-0.6f, -0.8f}, 143.13f, true},
    };
    float y = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "heading " << c.heading.x << ", " << c.heading.y);
        FishMovement* f = fishHeading({0, y}, c.heading);
        const glm::vec2 start = at(f);
        fw.frames(50);  // 1 s: time for any turn at 200 degrees a second
        EXPECT_NEAR(f->transform().eulerZ(), c.degrees, 0.01f);
        EXPECT_EQ(flipped(f), c.flip);
        const glm::vec2 moved = at(f) - start;
        EXPECT_NEAR(moved.x, c.heading.x, 1e-3f) << "1 s at 1 unit a second along the heading";
        EXPECT_NEAR(moved.y, c.heading.y, 1e-3f);
        EXPECT_EQ(f->transform().position().z, 0.0f);
        y += 10.0f;
    }
}

TEST_F(FishMovementTest, ObstaclesAheadBounceTheHeadingAndAHeadOnWallStopsTheFish) {
    // A wall whose face at x = 1 looks back at a fish heading +x: the reflection cancels.
    fw.wall({1.5f, 0}, {1, 4});
    FishMovement* stuck = fishHeading({0, 0}, {1, 0});
    stuck->transform().setEulerZ(30.0f);
    fw.frames(20);
    EXPECT_NEAR(at(stuck).x, 0.0f, 1e-6f);
    EXPECT_NEAR(at(stuck).y, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(stuck->transform().eulerZ(), 30.0f) << "no turn";
    EXPECT_FALSE(flipped(stuck)) << "no flip change";
    EXPECT_EQ(stuck->wanderDirection(), glm::vec2(1, 0)) << "the wander heading itself is kept";

    // A floor below a fish heading down and to the right: it slides along it to the right.
    fw.wall({10, -11}, {10, 1});
    const glm::vec2 down = glm::normalize(glm::vec2(1, -1));
    FishMovement* sliding = fishHeading({10, -9.5f}, down);
    const glm::vec2 start = at(sliding);
    fw.frames(5);
    const glm::vec2 moved = at(sliding) - start;
    EXPECT_NEAR(moved.x, 0.1f, 1e-4f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
}

// A fish heading +x stops where its 2-unit look-ahead first meets a wall face: it does so
// whether it has swum through open water first, the wall came or moved into its way after
// it had looked ahead, or it turned toward the wall.
TEST_F(FishMovementTest, AFishStopsWhereItsLookAheadFirstMeetsAWallHoweverTheWallCameToBeThere) {
    enum class Way { SwumThroughOpenWater, BuiltAfterALook, MovedIntoTheWay, TurnedTowardIt };
    struct Case {
        const char* what;
        Way way;
        float face;  // x of the wall's face, relative to the fish's start
    };
    const Case cases[] = {
        {"open water first", Way::SwumThroughOpenWater, 5.0f},
        {"built after a look ahead", Way::BuiltAfterALook, 2.3f},
        {"moved into the way", Way::MovedIntoTheWay, 2.3f},
        {"turned toward it", Way::TurnedTowardIt, 2.3f},
    };
    float y = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec2 wallAt(c.face + 0.5f, y);
        fg::GameObject* wall = c.way == Way::BuiltAfterALook  ? nullptr
                               : c.way == Way::MovedIntoTheWay ? fw.wall(wallAt + glm::vec2(0, 100), {1, 1})
                                                               : fw.wall(wallAt, {1, 1});
        FishMovement* f = fishHeading({0, y}, c.way == Way::TurnedTowardIt ? glm::vec2(0, 1) : glm::vec2(1, 0));
        fw.frames(5);  // it has looked ahead and swum on
        if (c.way == Way::BuiltAfterALook) wall = fw.wall(wallAt, {1, 1});
        if (c.way == Way::MovedIntoTheWay) wall->transform().setPosition({wallAt, 0});
        if (c.way == Way::TurnedTowardIt) {
            f->transform().setPosition({0, y, 0});
            f->setWanderDirection({1, 0});
        }
        fw.frames(250);
        // It moves 0.02 a frame until the first frame whose ray reaches the face.
        EXPECT_GE(at(f).x, c.face - 2.0f - 1e-4f);
        EXPECT_LT(at(f).x, c.face - 2.0f + 0.0201f);
        y += 10.0f;
    }
}

TEST_F(FishMovementTest, ASwimAreaHoldsTheFishAndTurnsItsHeadingBackIn) {
    auto inArea = [](FishMovement* f) {
        f->swimAreaMin = {-2, -12};
        f->swimAreaMax = {2, -10};
        return f;
    };
    // Heading into the right edge: held there, and the wander heading now points left.
    FishMovement* right = inArea(fishHeading({1.9f, -11}, {1, 0}));
    fw.frames(20);
    EXPECT_LE(at(right).x, 2.0f);
    EXPECT_LT(right->wanderDirection().x, 0.0f);
    EXPECT_LT(at(right).x, 1.9f) << "swimming back in, not pressing on the edge";

    // Into a corner: both parts of the heading turn back in, no standing or jitter there.
    FishMovement* corner = inArea(fishHeading({-1.95f, -10.05f}, glm::normalize(glm::vec2(-1, 1))));
    fw.frames(6);  // there, and turned back
    EXPECT_GE(at(corner).x, -2.0f);
    EXPECT_LE(at(corner).y, -10.0f);
    glm::vec2 last = at(corner);
    for (int i = 0; i < 20; ++i) {
        fw.frames(1);
        const glm::vec2 now = at(corner);
        EXPECT_GT(now.x, last.x);
        EXPECT_LT(now.y, last.y);
        last = now;
    }
    EXPECT_GT(corner->wanderDirection().x, 0.0f);
    EXPECT_LT(corner->wanderDirection().y, 0.0f);

    // Fleeing cannot push it out either; a fish placed outside is brought in at once.
    FishMovement* fleeing = inArea(fishHeading({0, -11.9f}, {0, 1}));
    hook({0, -10.5f});
    fw.frames(60);
    EXPECT_GE(at(fleeing).y, -12.0f);
    FishMovement* outside = inArea(fishHeading({5, -20}, {1, 0}));
    fw.frames(1);
    EXPECT_EQ(at(outside), glm::vec2(2, -12));
}

TEST_F(FishMovementTest, WithoutASwimAreaTheFishGoesAnywhere) {
    FishMovement* f = fishHeading({0, 0}, {1, 0});
    fw.frames(100);
    EXPECT_NEAR(at(f).x, 2.0f, 1e-3f);
}

TEST_F(FishMovementTest, ANoticedHookIsFledWithinRangeAndForgottenOnlyWhenDestroyed) {
    FishMovement* f = fishHeading({0, 0}, {1, 0});
    fg::GameObject* h = hook({2, 0});  // straight ahead, 2 units: flee cancels the wander
    fw.frames(1);
    EXPECT_EQ(f->noticedHook(), h);
    const glm::vec2 start = at(f);
    fw.frames(10);
    EXPECT_NEAR(glm::distance(at(f), start), 0.0f, 1e-6f) << "stands still facing the hook";

    h->transform().setPosition({0, 2, 0});  // above: flee down, wander right
    fw.frames(1);
    glm::vec2 moved = at(f) - start;
    EXPECT_NEAR(moved.x, 0.02f * 0.70711f, 1e-4f);
    EXPECT_NEAR(moved.y, -0.02f * 0.70711f, 1e-4f);

    h->transform().setPosition({50, 50, 0});  // far away: no flee, but still remembered
    fw.frames(2);
    EXPECT_EQ(f->noticedHook(), h);
    moved = at(f) - start;
    fw.frames(1);
    EXPECT_NEAR((at(f) - start - moved).x, 0.02f, 1e-4f);

    fw.world().destroy(h);
    fw.frames(1);
    EXPECT_EQ(f->noticedHook(), nullptr);
    fg::GameObject* next = hook(at(f) + glm::vec2(0, -2.5f));
    fw.frames(2);
    EXPECT_EQ(f->noticedHook(), next) << "a new hook is noticed afresh";
}

TEST_F(FishMovementTest, NewRandomHeadingsAreUnitVectorsAtTheInterval) {
    FishMovement* f = fish({0, 0});
    f->directionIntervalTime = 0.1f;
    fw.frames(1);
    glm::vec2 last = f->wanderDirection();
    int changes = 0;
    for (int i = 0; i < 50; ++i) {
        fw.frames(1);
        const glm::vec2 d = f->wanderDirection();
        EXPECT_NEAR(glm::length(d), 1.0f, 1e-5f);
        if (d != last) ++changes;
        last = d;
    }
    EXPECT_GE(changes, 8);  // every 5 or 6 frames, as the timer's sum of 0.02 s falls
    EXPECT_LE(changes, 10);
}

// The lively defaults: a fish climbs or dives at most 30 degrees and its picture follows
// that heading, mirrored (back up) while it heads left, swaying a few degrees.
TEST_F(FishMovementTest, AFishJustMadeLiesLevelBeforeItsFirstFrame) {
    // Spawned with no rotation, it is drawn once before it first turns to its heading.
    const FishMovement* f = fish({0, 0}, true);
    const glm::vec2 nose(f->transform().up());
    EXPECT_NEAR(nose.x, 1.0f, 1e-5f) << "head to the right, not up";
    EXPECT_NEAR(nose.y, 0.0f, 1e-5f);
}

TEST_F(FishMovementTest, ALivelyFishSwimsHeadFirstNearLevelAndIsNeverUpsideDown) {
    const glm::vec2 headings[] = {{0, 1}, {-0.2f, 0.98f}, {0.5f, -0.86f}, {-1, 0}, {0.9f, 0.3f}};
    float y = 0.0f;
    for (const glm::vec2 wander : headings) {
        SCOPED_TRACE(::testing::Message() << "wander " << wander.x << ", " << wander.y);
        FishMovement* f = fishHeading({0, y}, glm::normalize(wander), true);
        ASSERT_FLOAT_EQ(f->maxPitch, 30.0f);
        fw.frames(25);  // time to turn
        for (int i = 0; i < 25; ++i) {
            const glm::vec2 before = at(f);
            fw.frames(1);
            const glm::vec2 step = at(f) - before;
            const float climb = glm::degrees(std::atan2(step.y, std::abs(step.x)));
            EXPECT_LE(std::abs(climb), 30.0f + 1e-3f) << "the motion itself stays near level";
            // The picture's nose is the object's up axis; its back is up unless mirrored.
            const glm::vec2 nose(f->transform().up());
            EXPECT_GT(nose.x * step.x, 0.0f) << "head first";
            EXPECT_LE(std::abs(glm::degrees(std::atan2(nose.y, std::abs(nose.x)))), 30.0f + f->swayDegrees + 1e-3f);
            EXPECT_EQ(flipped(f), step.x < 0.0f) << "mirrored exactly while heading left";
        }
        y += 10.0f;
    }
}

TEST_F(FishMovementTest, ALivelyFishSwaysAsItSwimsAndDartsWhenTheHookComesOrStrikes) {
    auto darter = [](FishMovement* m) {
        m->dartSpeedFactor = 2.5f;
        m->dartSeconds = 0.3f;
        return m;
    };
    FishMovement* f = darter(fishHeading({0, 0}, {1, 0}, true));
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 50; ++i) {  // 1 s: two and a half beats
        fw.frames(1);
        const float z = std::remainder(f->transform().eulerZ() - 270.0f, 360.0f);
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
    }
    EXPECT_NEAR(highest, 6.0f, 0.2f) << "sways either side of its heading";
    EXPECT_NEAR(lowest, -6.0f, 0.2f);

    // The hook coming within range: a dart at 2.5 times the speed for 0.3 s, then the flee.
    const glm::vec2 start = at(f);
    hook(start + glm::vec2(-2.5f, 0));
    fw.frames(1);
    EXPECT_TRUE(f->darting());
    fw.frames(14);
    EXPECT_NEAR(at(f).x - start.x, 15 * 0.02f * 2.5f * 2.0f / 2.0f, 0.05f) << "flee and wander add up to one unit vector";
    fw.frames(1);
    EXPECT_FALSE(f->darting());
    const float x = at(f).x;
    fw.frames(10);
    EXPECT_NEAR(at(f).x - x, 10 * 0.02f, 1e-3f) << "back to its own speed";

    // A strike it survives jerks it away from the hook, whatever its heading.
    FishMovement* struck = darter(fishHeading({0, 20}, {1, 0}, true));
    struck->jerkAway({1.0f, 20.0f});
    fw.frames(15);
    EXPECT_NEAR(at(struck).x, -15 * 0.02f * 2.5f, 1e-3f);
    EXPECT_TRUE(flipped(struck)) << "it turns tail on the hook";
}

}  // namespace

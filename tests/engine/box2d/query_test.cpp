// Ray, circle, point and box queries, layer masks, bounds and closest points.
#include "engine/box2d/physics_world.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <random>

using namespace fg;
using namespace fg::test;

namespace {

// Kept apart from the layers of the other fixture shapes so that a mask can pick the wall out or
// leave it out: with ~LayerMask::of(8) a ray along +x passes it and meets the backstop at 9.5.
constexpr int kWallLayer = 8;
// Half the diagonal of a 2 by 2 square. The diamond is such a square turned by 45 degrees, so its
// corners lie this far from its centre, at x -6.414 and -3.586 and y ±1.414.
const float kRoot2 = std::sqrt(2.0f);

// The tolerance holds for each axis on its own, not for the distance between the points. The
// checks don't end the test, so a table loop goes on and reports further mismatches.
void expectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// A wall right of the origin, a ball above it, a diamond to the left and a backstop
// far right.
struct QueryTest : PhysicsTest {
    // These member initialisers run in order for each test, after the PhysicsTest base is built,
    // so every test starts with fresh shapes that it may move, disable or destroy.
    BoxCollider2D* wall = box("Wall", {5, 0}, {2, 2}, kWallLayer);       // x 4..6, y -1..1
    CircleCollider2D* ball = circle("Ball", {0, 5}, 1.0f);               // bottom at y 4
    BoxCollider2D* diamond = rotated(box("Diamond", {-5, 0}, {2, 2}), 45);
    BoxCollider2D* backstop = box("Backstop", {10, 0}, {1, 4});          // left face at 9.5

    // Hands the collider back so that the turn fits inside a member initialiser. The angle is in
    // degrees about z.
    static BoxCollider2D* rotated(BoxCollider2D* c, float degrees) {
        c->transform().setEulerZ(degrees);
        return c;
    }
};

TEST_F(QueryTest, ARayReportsTheNearestColliderWithPointNormalAndDistance) {
    struct Case {
        const char* what;
        glm::vec2 origin, direction;
        // Length of the ray in metres, whatever the length of direction: the circle case aims
        // along (0, 2) and still expects a hit at 4, not at 2.
        float distance;
        LayerMask mask;
        Collider2D* collider;
        glm::vec2 point, normal;
        float hitDistance;
    };
    // The face runs from the right corner to the top one, where (x + 5) + y = 1.414. At x = -4.5
    // that gives y = 0.914, so a ray falling from y = 3 travels 2.086.
    const float faceY = -5 + kRoot2 + 4.5f;  // the diamond's upper right face at x = -4.5
    const Case cases[] = {
        {"face of a box", {0, 0}, {1, 0}, Physics2D::kInfinity, kDefaultRaycastLayers, wall, {4, 0}, {-1, 0}, 4},
        {"circle, direction not unit", {0, 0}, {0, 2}, 10, kDefaultRaycastLayers, ball, {0, 4}, {0, -1}, 4},
        {"slanted face", {-4.5f, 3}, {0, -1}, 10, kDefaultRaycastLayers, diamond, {-4.5f, faceY},
         {1 / kRoot2, 1 / kRoot2}, 3 - faceY},
        {"wall's layer masked out", {0, 0}, {1, 0}, 20, ~LayerMask::of(kWallLayer).value, backstop, {9.5f, 0}, {-1, 0},
         9.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RaycastHit2D hit = physics.raycast(c.origin, c.direction, c.distance, c.mask);
        // This must end the test on a miss, since the checks below read the hit's collider and
        // contact.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider, c.collider);
        expectNear(hit.point, c.point);
        expectNear(hit.normal, c.normal);
        EXPECT_NEAR(hit.distance, c.hitDistance, 1e-4f);
        // The fraction is the share of the ray's length used up: 9.5 of 20 gives 0.475. For an
        // endless ray the share is expected to be 0.
        EXPECT_NEAR(hit.fraction, std::isinf(c.distance) ? 0.0f : c.hitDistance / c.distance, 1e-5f);
    }
}

TEST_F(QueryTest, ARayMissesWhatLiesBeyondItsLengthOrOutsideItsMask) {
    // The wall's left face is at x 4, so this ray ends 0.1 short of it.
    EXPECT_FALSE(physics.raycast({0, 0}, {1, 0}, 3.9f));
    // No fixture shape is on layer 3, so even a ray long enough for both wall and backstop finds
    // nothing.
    EXPECT_FALSE(physics.raycast({0, 0}, {1, 0}, 100, LayerMask::of(3)));
    EXPECT_FALSE(physics.raycast({0, 0}, {0, -1}));
    // "Ignore Raycast" (layer 2) is left out unless asked for.
    wall->gameObject().setLayer(2);
    // With no mask given the default one applies; it passes over the wall, now on layer 2, and the
    // ray goes on to the next shape.
    EXPECT_EQ(physics.raycast({0, 0}, {1, 0}).collider, backstop);
    EXPECT_EQ(physics.raycast({0, 0}, {1, 0}, 100, LayerMask::everything()).collider, wall);
}

TEST_F(QueryTest, AnObjectMovedToAnotherLayerIsFoundUnderThatLayerOnly) {
    // From the change on, its collider is found under the new layer only, by every kind
    // of query, and stays so through a step, a frame and a transform sync.
    struct Case {
        const char* what;
        // What happens between the two rounds of checks: one of the events that could bring a
        // stale layer back.
        std::function<void()> settle;
    };
    const Case cases[] = {
        {"a step", [&] { steps(1); }},
        {"a frame without a step", [&] { tw.frames(1, 0.001); }},
        {"a transform sync", [&] { physics.syncTransforms(); }},
    };
    // Carried on from case to case, since the wall keeps the layer it was last given: the cases
    // move it 8 to 9, 9 to 10 and 10 to 11.
    int layer = kWallLayer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LayerMask old = LayerMask::of(layer);
        const LayerMask now = LayerMask::of(++layer);
        wall->gameObject().setLayer(layer);
        // The first pass checks right after setLayer, with nothing run in between; the second
        // repeats the same checks once settle has run.
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass == 0 ? "at once" : "after it");
            EXPECT_FALSE(physics.raycast({0, 0}, {1, 0}, 20, old));
            EXPECT_EQ(physics.overlapPoint({5, 0}, old), nullptr);
            EXPECT_EQ(physics.raycast({0, 0}, {1, 0}, 20, now).collider, wall);
            EXPECT_EQ(physics.circleCast({0, 0}, 0.5f, {1, 0}, 20, now).collider, wall);
            EXPECT_EQ(physics.overlapPoint({5, 0}, now), wall);
            EXPECT_THAT(physics.overlapBoxAll({5, 0}, {1, 1}, 0, now), ::testing::ElementsAre(wall));
            std::vector<RaycastHit2D> hits;
            // The backstop lies on the same line within 20, so a count of 1 also shows that the
            // mask still holds it back.
            EXPECT_EQ(physics.raycastAll({0, 0}, {1, 0}, 20, now, hits), 1u);
            // A mask holding both layers must find the wall as well, whichever of the two it is
            // on.
            EXPECT_EQ(physics.overlapPoint({5, 0}, old | now), wall);
            c.settle();
        }
    }
    // A layer outside 0..31 (only code can set one) is in no mask.
    wall->gameObject().setLayer(40);
    // A mask has one bit for each of the layers 0 to 31, so even the full mask has no bit that
    // stands for 40.
    EXPECT_EQ(physics.overlapPoint({5, 0}, LayerMask::everything()), nullptr);
}

TEST_F(QueryTest, AMovingColliderIsFoundWhereItIsAndNotWhereItWas) {
    // Small moves stay inside the slack the query trees leave round a collider, large
    // ones leave it; halfway the mover turns back, against the trees' guess of its path.
    constexpr int kMoverLayer = 3;
    // The mover has this layer to itself, so the queries below can answer with nothing but the
    // mover or null.
    const LayerMask mask = LayerMask::of(kMoverLayer);
    struct Case {
        const char* what;
        bool trigger;
        bool kinematicBody;  // moved by its velocity; otherwise by its transform
        float perStep;       // metres
    };
    const Case cases[] = {
        {"trigger without a body, small steps", true, false, 0.05f},
        {"trigger without a body, large steps", true, false, 0.5f},
        {"solid without a body, large steps", false, false, 0.5f},
        {"kinematic body, small steps", true, true, 0.05f},
        {"kinematic body, large steps", false, true, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CircleCollider2D* mover = circle("Mover", {0, -20}, 0.25f, kMoverLayer);
        mover->setIsTrigger(c.trigger);
        // Stays null for the cases without a body, and the loop below uses that to choose how to
        // move the circle.
        Rigidbody2D* rb = c.kinematicBody ? body(mover->gameObject(), RigidbodyType2D::Kinematic) : nullptr;
        glm::vec2 at(0, -20);
        // Twenty steps out and twenty back: with 0.5 per step the mover gets to x 10 and ends at x
        // 0 again.
        for (int i = 0; i < 40; ++i) {
            const glm::vec2 step(i < 20 ? c.perStep : -c.perStep, 0);
            // A physics step lasts 0.02 s, so the velocity that covers 0.05 m in one step is 2.5
            // m/s, and for 0.5 m it is 25 m/s.
            if (rb) rb->setVelocity(step / 0.02f);
            else mover->transform().translate({step, 0});
            steps(1);
            at += step;
            SCOPED_TRACE(i);
            // Makes sure the mover really went where the test reckons, so that a failure further
            // down points at the query and not at the movement.
            ASSERT_NEAR(mover->transform().position().x, at.x, 1e-3f);
            ASSERT_EQ(physics.overlapPoint(at, mask), mover);
            // A point 0.3 behind the centre is just outside the circle of radius 0.25. It would
            // touch or lie in the circle of the step before: 0.25 from the old centre for small
            // steps, 0.2 for large ones.
            ASSERT_EQ(physics.overlapPoint(at - glm::normalize(step) * 0.3f, mask), nullptr);
            // The ray starts 2 behind the centre and follows the movement, so it meets the near
            // rim at 2 - 0.25 = 1.75. The step serves as its direction without being of unit
            // length.
            ASSERT_NEAR(physics.raycast(at - glm::normalize(step) * 2.0f, step, 3, mask).distance, 1.75f, 1e-4f);
        }
        // Besides checking that a destroyed collider is no longer found, this clears the layer for
        // the next case's mover, which starts at the same place.
        world().destroy(&mover->gameObject());
        steps(1);
        EXPECT_EQ(physics.overlapPoint(at, mask), nullptr);
        EXPECT_FALSE(physics.raycast(at - glm::vec2(2, 0), {1, 0}, 3, mask));
    }
}

// A centred circle looks the same at any angle, so its turns may stay out of the physics
// world; once it gets an offset, or turns while it has one, the turn must show.
TEST_F(QueryTest, ATurnedCircleWithoutABodyShowsItsTurnOnceItsShapeDependsOnIt) {
    struct Case {
        const char* what;
        // Chooses whether the circle's shape depends on its angle already during the turn, or only
        // once the turn is over.
        bool offsetBeforeTurn;
        bool trigger;
    };
    const Case cases[] = {
        {"turned, then offset", false, true},
        {"offset, then turned", true, true},
        {"solid, turned, then offset", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CircleCollider2D* fish = circle("Fish", {0, -30}, 0.25f);
        fish->setIsTrigger(c.trigger);
        steps(1);
        if (c.offsetBeforeTurn) fish->setOffset({1, 0});
        // Ends at 90 degrees with the object at x 0.09. A step after each part gives the physics
        // world the chance to drop a turn it takes for needless.
        for (int i = 1; i <= 9; ++i) {  // a quarter turn in small steps, moving a little
            fish->transform().setEulerZ(10.0f * i);
            fish->transform().translate({0.01f, 0, 0});
            steps(1);
        }
        // In the case that set the offset before turning, this sets the same value again, so all
        // cases end with the same shape and share the checks below.
        fish->setOffset({1, 0});
        steps(1);
        // Turned by 90 degrees the offset (1, 0) becomes (0, 1); added to the object's (0.09, -30)
        // it puts the centre at (0.09, -29).
        EXPECT_EQ(physics.overlapPoint({0.09f, -29}), fish);   // the offset turned up
        // This is where the centre would be if the offset had been applied without the turn.
        EXPECT_EQ(physics.overlapPoint({1.09f, -30}), nullptr);
        world().destroy(&fish->gameObject());
        steps(1);
    }
}

// The change count lets a caller keep a query's answer: it must move with anything that
// could change an answer on its layers, and nothing else.
TEST_F(QueryTest, TheChangeCountOfLayersMovesWithWhatCouldChangeTheirAnswers) {
    // Two layers, so that the fish's moves can be told from the rock's while the count is read for
    // the rock layer alone.
    constexpr int kRockLayer = 4, kFishLayer = 5;
    const LayerMask rocks = LayerMask::of(kRockLayer);
    CircleCollider2D* rock = circle("Rock", {0, -40}, 1.0f, kRockLayer);
    CircleCollider2D* fish = circle("Fish", {5, -40}, 0.3f, kFishLayer);
    fish->setIsTrigger(true);
    steps(1);
    struct Case {
        const char* what;
        std::function<void()> change;
        bool counts;
    };
    // The order matters, because each change stays in force for the cases after it. The rock is
    // already a trigger when queries stop meeting triggers, so that switch does change what the
    // rock layer answers.
    const Case cases[] = {
        {"a fish moves", [&] { fish->transform().translate({0.5f, 0, 0}); }, false},
        {"nothing", [] {}, false},
        {"the rock moves", [&] { rock->transform().translate({0.5f, 0, 0}); }, true},
        {"the rock grows", [&] { rock->setRadius(2.0f); }, true},
        {"the rock becomes a trigger", [&] { rock->setIsTrigger(true); }, true},
        {"a rock is added", [&] { circle("Pebble", {9, -40}, 0.2f, kRockLayer); }, true},
        {"the fish swims into the rock layer", [&] { fish->gameObject().setLayer(kRockLayer); }, true},
        {"queries stop meeting triggers", [&] { physics.setQueriesHitTriggers(false); }, true},
        {"the rock is switched off", [&] { rock->setEnabled(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count is compared with its own earlier value and just for being different, so a
        // change may raise it by more than one.
        const std::uint64_t before = physics.queryChanges(rocks);
        c.change();
        // The step lies between the two readings, so a count that moves with the change itself or
        // with the step after it passes alike, and a step on its own must not move it.
        steps(1);
        EXPECT_EQ(physics.queryChanges(rocks) != before, c.counts);
    }
}

TEST_F(QueryTest, ABodyPlacedOrTurnedThroughItsRigidbodyIsFoundThereAtOnce) {
    BoxCollider2D* plank = box("Plank", {0, -20}, {4, 0.2f});
    Rigidbody2D* rb = body(plank->gameObject(), RigidbodyType2D::Kinematic);
    // The plank is 4 long and centred on x 0, so it covers x -2 to 2 before it is placed
    // elsewhere.
    EXPECT_EQ(physics.overlapPoint({1.5f, -20}), plank);
    // It now covers x 8 to 12, so 11.5 is in it and 1.5 no longer is. No step or sync is called
    // here or after the turn: the queries must see both at once.
    rb->setPosition({10, -20});
    EXPECT_EQ(physics.overlapPoint({11.5f, -20}), plank);
    EXPECT_EQ(physics.overlapPoint({1.5f, -20}), nullptr);
    rb->setRotation(90);
    // Upright, the plank covers y -22 to -18 but just x 9.9 to 10.1, so the end that lay at x 11.5
    // is gone.
    EXPECT_EQ(physics.overlapPoint({10, -18.5f}), plank);
    EXPECT_EQ(physics.overlapPoint({11.5f, -20}), nullptr);
}

TEST_F(QueryTest, ARayStartingInsideAColliderMeetsItAtOnceUnlessToldOtherwise) {
    // The start lies in the wall, so there is no face to report: the hit has distance 0, the start
    // as its point and a normal straight against the ray.
    RaycastHit2D hit = physics.raycast({5, 0}, {1, 0});
    EXPECT_EQ(hit.collider, wall);
    EXPECT_EQ(hit.distance, 0.0f);
    expectNear(hit.point, {5, 0});
    expectNear(hit.normal, {-1, 0});
    EXPECT_EQ(physics.raycast({5, 0}, {0, 0}).collider, wall);  // no direction: only where it starts
    // A ray of no length from open space meets nothing, although the wall lies in its direction.
    EXPECT_FALSE(physics.raycast({2, 0}, {1, 0}, 0));

    physics.setQueriesStartInColliders(false);
    // With the setting off the wall is skipped altogether: its far face at x 6 is not reported
    // either, and the backstop comes first.
    EXPECT_EQ(physics.raycast({5, 0}, {1, 0}).collider, backstop);
}

TEST_F(QueryTest, ARayWhoseEndRoundsToItsStartIsARayOfNoLength) {
    // Floats 8 apart at x 1e8: a ray of length 1 there ends where it starts. Box2D asserts on
    // such a ray; it must meet what its start lies in, as a ray of no length does.
    BoxCollider2D* far = box("Far", {1e8f, 0}, {100, 100});
    const glm::vec2 start{1e8f, 0.0f};
    // 1e8 + 1 rounds back to 1e8 in a float. The start is well inside the 100 wide box, and the
    // normal still comes from the direction asked for, not from the vanished length.
    const RaycastHit2D hit = physics.raycast(start, {1, 0}, 1.0f);
    EXPECT_EQ(hit.collider, far);
    EXPECT_EQ(hit.distance, 0.0f);
    expectNear(hit.normal, {-1, 0});
    std::vector<RaycastHit2D> all;
    EXPECT_EQ(physics.raycastAll(start, {1, 0}, 1.0f, kDefaultRaycastLayers, all), 1u);
    EXPECT_EQ(physics.circleCast(start, 0.5f, {1, 0}, 1.0f).collider, far);
    physics.setQueriesStartInColliders(false);
    // Once colliders round the start are left out, a ray that gets nowhere has nothing else to
    // meet.
    EXPECT_FALSE(physics.raycast(start, {1, 0}, 1.0f));
}

TEST_F(QueryTest, QueriesMeetTriggersUnlessToldOtherwise) {
    wall->setIsTrigger(true);
    EXPECT_EQ(physics.raycast({0, 0}, {1, 0}).collider, wall);
    EXPECT_EQ(physics.overlapPoint({5, 0}), wall);
    physics.setQueriesHitTriggers(false);
    EXPECT_EQ(physics.raycast({0, 0}, {1, 0}).collider, backstop);
    EXPECT_EQ(physics.overlapPoint({5, 0}), nullptr);
    // The circle covers x 1 to 5 and so overlaps the wall, which is a trigger by now; the setting
    // must hold for casts of no length too.
    EXPECT_FALSE(physics.circleCast({3, 0}, 2, {1, 0}, 0));
}

TEST_F(QueryTest, RaycastAllListsEachColliderOnceNearestFirst) {
    auto* ell = object("Ell", {0, -10})->addComponent<PolygonCollider2D>();
    ell->setPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});  // several convex pieces
    std::vector<RaycastHit2D> hits;
    // The ray runs from x -20 to 20 at y 0. It crosses diamond, wall and backstop and passes under
    // the ball, whose bottom is at y 4.
    EXPECT_EQ(physics.raycastAll({-20, 0}, {1, 0}, 40, kDefaultRaycastLayers, hits), 3u);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, diamond);
    EXPECT_EQ(hits[1].collider, wall);
    EXPECT_EQ(hits[2].collider, backstop);
    EXPECT_NEAR(hits[1].distance, 24.0f, 1e-4f);
    // Along a line through the ell's pieces it still comes once, at its first face.
    physics.raycastAll({0.5f, -20}, {0, 1}, 15, kDefaultRaycastLayers, hits);
    // The same vector held three hits from the call before, so a size of 1 also shows that a call
    // replaces its contents. The ray ends at y -5, short of the ball.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, ell);
    EXPECT_NEAR(hits[0].distance, 10.0f, 1e-4f);
}

TEST_F(QueryTest, ACircleCastTouchesFacesAndCornersWithTheRightContact) {
    struct Case {
        const char* what;
        glm::vec2 origin, direction;
        float radius;
        // The centroid is the circle's centre at the moment of touching, one radius away from the
        // contact point along the normal.
        glm::vec2 point, normal, centroid;
        float distance;
    };
    // In the corner case the centre passes 0.3 above the corner (4, 1). With radius 0.5 it touches
    // when 0.4 to the left of it, so at x 3.6, and the normal is (-0.4, 0.3) / 0.5 = (-0.8, 0.6).
    const Case cases[] = {
        {"face", {0, 0}, {1, 0}, 0.5f, {4, 0}, {-1, 0}, {3.5f, 0}, 3.5f},
        {"corner", {0, 1.3f}, {1, 0}, 0.5f, {4, 1}, {-0.8f, 0.6f}, {3.6f, 1.3f}, 3.6f},
        {"circle", {0, 0}, {0, 3}, 0.5f, {0, 4}, {0, -1}, {0, 3.5f}, 3.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RaycastHit2D hit = physics.circleCast(c.origin, c.radius, c.direction, 20);
        ASSERT_TRUE(hit);
        expectNear(hit.point, c.point);
        expectNear(hit.normal, c.normal);
        expectNear(hit.centroid, c.centroid);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit.fraction, c.distance / 20, 1e-5f);
    }
}

TEST_F(QueryTest, ACircleCastOfNoLengthFindsWhatTheCircleOverlaps) {
    // How a fish notices the hook: a cast of length 0 round itself, hook layer only.
    CircleCollider2D* hook = circle("Hook", {0, -3}, 0.2f, 9);
    hook->setIsTrigger(true);
    // The circle reaches up to y -2.5 and so covers the hook, which spans y -3.2 to -2.8.
    EXPECT_EQ(physics.circleCast({0, -5.5f}, 3, {0, 0}, 0, LayerMask::of(9)).collider, hook);
    EXPECT_EQ(physics.circleCast({0, -5.5f}, 3, {1, 0}, 0, LayerMask::of(9)).distance, 0.0f);
    // From y -6.5 the circle reaches y -3.5, which is 0.3 short of the hook's lower rim.
    EXPECT_FALSE(physics.circleCast({0, -6.5f}, 3, {0, 0}, 0, LayerMask::of(9)));
    EXPECT_FALSE(physics.circleCast({0, -5.5f}, 3, {0, 0}, 0, LayerMask::of(8)));
}

TEST_F(QueryTest, ACircleCastStopsWhereTheCircleFirstTouches) {
    // Against a rotated many-sided polygon: at the reported distance the circle
    // touches it and a hair before it does not.
    auto* rock = object("Rock", {0, -20})->addComponent<PolygonCollider2D>();
    std::vector<glm::vec2> points;
    // Corners on an ellipse with half axes 2 and 1.2. Steps of 0.571 are about an eleventh of a
    // full turn, so the eleven points go round once without the outline crossing itself.
    for (int i = 0; i < 11; ++i) points.push_back({2.0f * std::cos(i * 0.571f), 1.2f * std::sin(i * 0.571f)});
    rock->setPoints(points);
    rock->transform().setEulerZ(20);
    steps(1);
    // The fixed seed makes the generator give the same sequence on every run, so a failing i can
    // be found again.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    int hits = 0;
    for (int i = 0; i < 200; ++i) {
        const glm::vec2 origin(unit(random) * 8, -20 + unit(random) * 8);
        // Aims at a point at most 1 off the rock's centre on each axis, so that most casts from
        // outside hit the rock at varied angles.
        const glm::vec2 toward = glm::vec2(unit(random), -20 + unit(random)) - origin;
        const float radius = 0.1f + 0.5f * (unit(random) + 1);
        if (glm::length(toward) < 3.0f) continue;
        const RaycastHit2D hit = physics.circleCast(origin, radius, toward, 20, LayerMask::everything());
        // A miss, or a circle that overlaps from the start, has no moment of first touch to check.
        if (!hit || hit.distance == 0.0f) continue;
        ++hits;
        SCOPED_TRACE(i);
        EXPECT_EQ(hit.collider, rock);
        // The radius is grown by a thousandth, since rounding may leave the circle at the reported
        // place a hair short of contact.
        EXPECT_EQ(physics.overlapCircle(hit.centroid, radius + 1e-3f), rock);
        const glm::vec2 before = origin + glm::normalize(toward) * (hit.distance - 1e-3f);
        // A thousandth earlier on the path, with the true radius, nothing may overlap; together
        // with the check above this pins the distance down from both sides.
        EXPECT_EQ(physics.overlapCircle(before, radius), nullptr);
        EXPECT_NEAR(glm::distance(hit.point, hit.centroid), radius, 1e-3f);
    }
    // Without this the test would pass even if the casts found nothing, because the loop skips
    // misses.
    EXPECT_GT(hits, 100);
}

TEST_F(QueryTest, OverlapsCountTouchingAndFollowRotationAndMasks) {
    EXPECT_EQ(physics.overlapCircle({3.5f, 0}, 0.5f), wall);  // touching its face
    // This circle reaches x 3.99, just short of the face at 4 that the one above touches.
    EXPECT_EQ(physics.overlapCircle({3.5f, 0}, 0.49f), nullptr);
    EXPECT_EQ(physics.overlapCircle({3.5f, 0}, 0.5f, LayerMask::of(0)), nullptr);
    // Sizes are full widths: 2.1 round x 3 reaches 4.05 and overlaps, while 1.9 reaches 3.95 and
    // doesn't.
    EXPECT_EQ(physics.overlapBox({3, 0}, {2.1f, 1}, 0), wall);
    EXPECT_EQ(physics.overlapBox({3, 0}, {1.9f, 1}, 0), nullptr);
    EXPECT_EQ(physics.overlapBox({3.4f, 0}, {1, 1}, 0), nullptr);
    EXPECT_EQ(physics.overlapBox({3.4f, 0}, {1, 1}, 45), wall);  // its corner reaches x 4.107
    EXPECT_EQ(physics.overlapPoint({-5, kRoot2 - 0.01f}), diamond);
    // The diamond holds the points whose x and y distances from its centre add up to at most
    // 1.414; here they add up to 1.8.
    EXPECT_EQ(physics.overlapPoint({-4.1f, 0.9f}), nullptr);  // inside its box, outside the diamond

    auto* ell = object("Ell", {0, -10})->addComponent<PolygonCollider2D>();
    ell->setPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_EQ(physics.overlapPoint({1.5f, -8.5f}), nullptr);  // the notch of the ell
    EXPECT_EQ(physics.overlapPoint({0.5f, -8.5f}), ell);
    // The circle lies round the ell's inner corner and can meet several of its convex pieces, yet
    // the collider must be listed once.
    EXPECT_THAT(physics.overlapCircleAll({1, -9}, 0.5f), ::testing::ElementsAre(ell));
    // The ball's rim is 4.83 from this centre and within reach of 5.5, the diamond's nearest
    // corner about 8.8 and not. No order is expected of this list.
    EXPECT_THAT(physics.overlapCircleAll({5, 2}, 5.5f), ::testing::UnorderedElementsAre(wall, ball, backstop));
    EXPECT_THAT(physics.overlapBoxAll({0, 0}, {30, 1}, 0, LayerMask::of(kWallLayer)), ::testing::ElementsAre(wall));
}

TEST_F(QueryTest, BoundsAndClosestPointsFollowTheShape) {
    expectNear(diamond->bounds().center, {-5, 0});
    expectNear(diamond->bounds().extents, {kRoot2, kRoot2});
    expectNear(ball->bounds().min(), {-1, 4});
    expectNear(ball->bounds().max(), {1, 6});
    EXPECT_EQ(wall->bounds().size(), glm::vec2(2, 2));

    expectNear(wall->closestPoint({0, 0}), {4, 0});
    // The point is left of the wall and above it, so the nearest place is the upper left corner
    // and not a face.
    expectNear(wall->closestPoint({0, 3}), {4, 1});
    expectNear(wall->closestPoint({5.5f, 0.5f}), {5.5f, 0.5f});  // inside
    expectNear(ball->closestPoint({0, 0}), {0, 4});
    expectNear(diamond->closestPoint({-1, 0}), {-5 + kRoot2, 0});
    // Points on the outline count as inside, here even the corner itself.
    EXPECT_TRUE(wall->overlapPoint({4, 1}));
    EXPECT_FALSE(wall->overlapPoint({3.99f, 1}));

    // Out of the world a collider has an empty box at its object and no shape.
    wall->setEnabled(false);
    EXPECT_EQ(wall->bounds().center, glm::vec2(5, 0));
    EXPECT_EQ(wall->bounds().extents, glm::vec2(0, 0));
    // The face point (4, 0) that the same question gave above must not come back from a shape kept
    // from before.
    EXPECT_EQ(wall->closestPoint({0, 0}), glm::vec2(0, 0));
    EXPECT_EQ(physics.raycast({0, 0}, {1, 0}).collider, backstop);
}

TEST_F(QueryTest, ShapesWithoutAreaAreReportedAndLeftOut) {
    struct Case {
        const char* what;
        // Adds a collider to the object, gives it a shape that can't be used and returns it. The
        // checks are then the same for every collider type.
        std::function<Collider2D*(GameObject&)> make;
    };
    const Case cases[] = {
        {"box of no width", [](GameObject& o) {
             auto* c = o.addComponent<BoxCollider2D>();
             c->setSize({0, 1});
             return c;
         }},
        {"circle of no radius", [](GameObject& o) {
             auto* c = o.addComponent<CircleCollider2D>();
             c->setRadius(0);
             return c;
         }},
        {"two points", [](GameObject& o) {
             auto* c = o.addComponent<PolygonCollider2D>();
             c->setPoints({{0, 0}, {1, 1}});
             return c;
         }},
        {"crossing edges", [](GameObject& o) {
             auto* c = o.addComponent<PolygonCollider2D>();
             // The edge from (0, 0) to (2, 2) crosses the one from (2, 0) to (0, 1) at about
             // (0.67, 0.67).
             c->setPoints({{0, 0}, {2, 2}, {2, 0}, {0, 1}});
             return c;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is shared by all cases, so without this the count of one line below would fail
        // from the second case on.
        tw.log.clear();
        GameObject* o = object("Odd", {0, -30});
        Collider2D* collider = c.make(*o);
        EXPECT_EQ(collider->bounds().extents, glm::vec2(0, 0));
        // The line between the two points of the third case runs through this circle's centre, so
        // a collider kept as a bare edge would be found.
        EXPECT_EQ(physics.overlapCircle({0.5f, -29.5f}, 0.2f), nullptr);
        // One warning in all: neither asking for the bounds nor running a query may repeat it.
        ASSERT_EQ(tw.log.lines.size(), 1u);
        EXPECT_EQ(tw.log.lines[0].level, LogLevel::Warning);
        EXPECT_THAT(tw.log.lines[0].text, ::testing::HasSubstr("on 'Odd'"));
        world().destroy(o);
        steps(1);
    }
    // A shape fixed later takes part at once.
    BoxCollider2D* flat = box("Flat", {0, -30}, {0, 1});
    // The size had no width before. The query below finds the box without a step in between.
    flat->setSize({1, 1});
    EXPECT_EQ(physics.overlapPoint({0, -30}), flat);
}

}  // namespace

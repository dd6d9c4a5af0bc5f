// Rigid bodies: integration, gravity scale, settings, and transforms kept in step.
#include "engine/box2d/physics_world.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace fg;
using namespace fg::test;

namespace {

using BodyTest = PhysicsTest;

// Has to equal the time step that steps() uses, since the expected values are computed from it.
// Fifty steps make one second.
constexpr float kStep = 0.02f;

// For scale 1 and 50 steps the formula gives a speed of -9.81 and a height of -9.81 * 0.0004 *
// 1275 = -5.003, a little below the -4.905 of the continuous fall, so the tolerance of 1e-4 tells
// the two apart. Scale 0 must not move and -2 must rise.
TEST_F(BodyTest, GravityScaleMultipliesTheFallOfADynamicBody) {
    // Box2D integrates semi-implicitly: v_n = n g dt, y_n = g dt^2 n (n + 1) / 2.
    for (float scale : {0.0f, 1.0f, 0.5f, -2.0f}) {
        SCOPED_TRACE(scale);
        GameObject* o = object("Ball", {0, 0});
        o->addComponent<CircleCollider2D>();
        Rigidbody2D* rb = body(*o, RigidbodyType2D::Dynamic, scale);
        const int n = 50;
        steps(n);
        const float g = -9.81f * scale;
        EXPECT_NEAR(rb->velocity().y, n * kStep * g, 1e-4f);
        EXPECT_NEAR(o->transform().position().y, g * kStep * kStep * n * (n + 1) / 2.0f, 1e-4f);
        EXPECT_FLOAT_EQ(o->transform().position().x, 0.0f);
        // The step after destroy lets the ball leave the simulation before the next one is created
        // at the same place.
        world().destroy(o);
        steps(1);
    }
}

TEST_F(BodyTest, EachBodyTypeMovesByItsOwnRules) {
    struct Case {
        RigidbodyType2D type;
        glm::vec2 position;  // after 10 steps from the origin at velocity (3, 4), gravity scale 1
        glm::vec2 velocity;
    };
    // The sum 1 + 2 + ... + 10 is 55, so the fall is -9.81 * 0.0004 * 55 = -0.216. The dynamic
    // body ends at y = 0.584, with its upward speed down from 4 to 2.038.
    const float fall = -9.81f * kStep * kStep * 10 * 11 / 2.0f;
    const Case cases[] = {
        {RigidbodyType2D::Dynamic, {0.6f, 0.8f + fall}, {3.0f, 4.0f - 9.81f * kStep * 10}},
        {RigidbodyType2D::Kinematic, {0.6f, 0.8f}, {3.0f, 4.0f}},  // no gravity
        {RigidbodyType2D::Static, {0.0f, 0.0f}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        GameObject* o = object("Body");
        Rigidbody2D* rb = body(*o, c.type, 1.0f);
        // Set on the static body as well, which must ignore it and report zero afterwards.
        rb->setVelocity({3, 4});
        steps(10);
        EXPECT_NEAR(o->transform().position().x, c.position.x, 1e-4f);
        EXPECT_NEAR(o->transform().position().y, c.position.y, 1e-4f);
        EXPECT_NEAR(rb->velocity().x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(rb->velocity().y, c.velocity.y, 1e-4f);
        world().destroy(o);
        steps(1);
    }
}

// The transform's new pose is taken over first and the step is integrated from there: 5 plus 1 *
// 0.02 gives 5.02. The velocity survives the move, and z stays out of the simulation.
TEST_F(BodyTest, ATransformMovedByTheGameIsTakenIntoTheBodyAtTheNextStep) {
    GameObject* o = object("Hook", {0, 0});
    o->addComponent<BoxCollider2D>();
    Rigidbody2D* rb = body(*o, RigidbodyType2D::Dynamic);
    rb->setVelocity({1, 0});
    steps(1);
    o->transform().setPosition({5, 1, 2});
    o->transform().setEulerZ(30);
    EXPECT_FLOAT_EQ(rb->position().x, 0.02f);  // not yet
    steps(1);
    EXPECT_NEAR(rb->position().x, 5.02f, 1e-5f);
    EXPECT_NEAR(rb->position().y, 1.0f, 1e-5f);
    EXPECT_NEAR(rb->rotation(), 30.0f, 1e-3f);
    EXPECT_NEAR(o->transform().position().x, 5.02f, 1e-5f);
    EXPECT_FLOAT_EQ(o->transform().position().z, 2.0f);  // z is the game's own
    EXPECT_NEAR(o->transform().eulerZ(), 30.0f, 1e-3f);
}

// Each case spoils the pose before the collider and body are added, so the body is created from a
// pose that Box2D cannot use. It must start at a finite place, and the object must be picked up
// once its pose is repaired.
TEST_F(BodyTest, ABodyAtAPoseThatIsNotFiniteIsRefusedWithAnErrorAndFollowsOnceTheObjectIsPlaced) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void(GameObject&)> misplace;
    };
    const Case cases[] = {
        {"NaN position", [&](GameObject& o) { o.transform().setPosition({nan, 0, 0}); }},
        {"infinite position", [&](GameObject& o) { o.transform().setPosition({0, -inf, 0}); }},
        {"NaN angle", [&](GameObject& o) { o.transform().setLocalRotation(glm::quat(nan, 0, 0, nan)); }},
        {"under a parent scaled past the float range",
         [&](GameObject& o) {
             GameObject* parent = object("Giant");
             // The scale itself is still a finite float, but times the local position 2 it gives
             // 6e38, past the largest float of about 3.4e38, so the world position becomes
             // infinite.
             parent->transform().setLocalScale({3e38f, 3e38f, 1});
             o.transform().setParent(&parent->transform(), false);
             o.transform().setLocalPosition({2, 2, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the error logged by an earlier case would satisfy the check for a later
        // one.
        tw.log.clear();
        GameObject* o = object("Lost");
        c.misplace(*o);
        o->addComponent<CircleCollider2D>();
        Rigidbody2D* rb = body(*o, RigidbodyType2D::Dynamic);
        steps(2);
        EXPECT_TRUE(tw.log.contains(LogLevel::Error, "'Lost' stands at a position or angle that is not a finite number: "
                                                     "its body starts at the origin and follows the object once it "
                                                     "is placed somewhere finite"));
        EXPECT_TRUE(std::isfinite(rb->position().x) && std::isfinite(rb->position().y));
        // Undoes the damage of the four cases together, so one repair fits them all. The parent
        // goes first, because world position depends on it.
        o->transform().setParent(nullptr, false);
        o->transform().setPosition({3, 4, 0});
        o->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
        o->transform().setLocalScale({1, 1, 1});
        steps(1);
        EXPECT_NEAR(rb->position().x, 3.0f, 1e-4f);
        EXPECT_NEAR(rb->position().y, 4.0f, 1e-4f);
        world().destroy(o);
        steps(1);
    }
}

// Two ways for a moved wall to reach the queries: syncTransforms takes the transform over without
// advancing time, and a normal step does so as part of its work. Until one of them runs, the old
// place is the one searched.
TEST_F(BodyTest, AStaticColliderMovedByItsTransformIsFoundAtItsNewPlaceFromTheNextStep) {
    BoxCollider2D* wall = box("Wall", {0, 0}, {1, 1});
    EXPECT_EQ(physics.overlapPoint({0, 0}), wall);
    wall->transform().setPosition({10, 0, 0});
    EXPECT_EQ(physics.overlapPoint({10, 0}), nullptr);  // queries see the last step
    physics.syncTransforms();
    EXPECT_EQ(physics.overlapPoint({10, 0}), wall);
    wall->transform().setPosition({20, 0, 0});
    steps(1);
    EXPECT_EQ(physics.overlapPoint({20, 0}), wall);
    EXPECT_EQ(physics.overlapPoint({10, 0}), nullptr);
}

// The velocity is in world space although the hook hangs under a turned boat: one second at (1, 0)
// takes it from (10, 1) to (11, 1). The result has to be converted back into the boat's space when
// it is written to the hook's transform.
TEST_F(BodyTest, BodyMotionReachesTransformsUnderARotatedParent) {
    GameObject* boat = object("Boat", {10, 0});
    boat->transform().setEulerZ(90);
    GameObject* hook = world().createObject("Hook", &boat->transform());
    hook->transform().setLocalPosition({1, 0, 0});  // world (10, 1)
    Rigidbody2D* rb = body(*hook, RigidbodyType2D::Kinematic);
    rb->setVelocity({1, 0});
    rb->setAngularVelocity(90);
    GameObject* tip = world().createObject("Tip", &hook->transform());
    tip->transform().setLocalPosition({0, 1, 0});
    steps(50);
    EXPECT_NEAR(hook->transform().position().x, 11.0f, 1e-4f);
    EXPECT_NEAR(hook->transform().position().y, 1.0f, 1e-4f);
    // 90 degrees from the parent, 90 more from a second of turning.
    EXPECT_NEAR(hook->transform().eulerZ(), 180.0f, 1e-2f);
    EXPECT_NEAR(rb->rotation(), 180.0f, 1e-2f);
    // The child follows the body's object: its local up is now world down.
    EXPECT_NEAR(tip->transform().position().x, 11.0f, 1e-4f);
    // With the hook at 180 degrees, the tip's local offset (0, 1) points to (0, -1) in the world,
    // so it stands at (11, 0).
    EXPECT_NEAR(tip->transform().position().y, 0.0f, 1e-4f);
}

TEST_F(BodyTest, ABallDroppedOnAStaticBoxRestsOnItAndFallsWhenTheBoxIsMovedAway) {
    BoxCollider2D* floor = box("Floor", {0, -1}, {4, 1});  // top at y = -0.5
    CircleCollider2D* ball = circle("Ball", {0, 2}, 0.25f);
    body(ball->gameObject(), RigidbodyType2D::Dynamic, 1.0f);
    steps(150);  // long enough for Box2D to put the ball to sleep
    // The box top at -0.5 plus the radius 0.25 puts the centre at -0.25. The tolerance leaves room
    // for the small overlap or gap a solver keeps at a contact.
    EXPECT_NEAR(ball->transform().position().y, -0.25f, 0.02f);
    EXPECT_NEAR(ball->attachedRigidbody()->velocity().y, 0.0f, 1e-3f);
    // Moving the static box has to wake the sleeping ball, or it would hang in the air. Ten steps
    // of free fall are 0.216, which takes it to about -0.466, below the limit of -0.4.
    floor->transform().setPosition({10, -1, 0});
    steps(10);
    EXPECT_LT(ball->transform().position().y, -0.4f);
}

// Switches the same floor from trigger to solid while it is in use. Forty steps of free fall are
// about 3.2 units, well past the floor, so the first check shows that the trigger did not hold the
// ball.
TEST_F(BodyTest, AStaticTriggerMadeSolidStopsBodiesAgain) {
    BoxCollider2D* floor = box("Floor", {0, -1}, {4, 1});  // top at y = -0.5
    floor->setIsTrigger(true);
    CircleCollider2D* ball = circle("Ball", {0, 0}, 0.25f);
    Rigidbody2D* rb = body(ball->gameObject(), RigidbodyType2D::Dynamic, 1.0f);
    steps(40);
    EXPECT_LT(ball->transform().position().y, -2.0f);  // fell through the trigger
    floor->setIsTrigger(false);
    rb->setPosition({0, 0});
    // The ball has reached almost 8 units per second by now; without the reset it would hit the
    // floor at that speed instead of dropping from rest.
    rb->setVelocity({0, 0});
    steps(60);
    EXPECT_NEAR(ball->transform().position().y, -0.25f, 0.02f);
}

TEST_F(BodyTest, FreezeRotationKeepsATippingBoxUpright) {
    for (bool freeze : {false, true}) {
        SCOPED_TRACE(freeze);
        BoxCollider2D* ledge = box("Ledge", {-1, -1}, {2, 1});  // its right edge at x = 0
        // The crate reaches from x = -0.2 to 0.8 with its centre at 0.3, beyond the ledge's edge
        // at 0, so it tips unless its rotation is frozen. Starting 0.01 inside the ledge puts the
        // two in contact from the first step.
        BoxCollider2D* crate = box("Crate", {0.3f, -0.01f}, {1, 1});
        Rigidbody2D* rb = body(crate->gameObject(), RigidbodyType2D::Dynamic, 1.0f);
        rb->setFreezeRotation(freeze);
        steps(40);
        if (freeze) EXPECT_FLOAT_EQ(rb->rotation(), 0.0f);
        else EXPECT_GT(std::abs(rb->rotation()), 5.0f);
        world().destroy(&ledge->gameObject());
        world().destroy(&crate->gameObject());
        steps(1);
    }
}

// The two boxes have areas of 0.04 and 9, so a mass worked out from the collider's size would give
// quite different speeds. With the mass set to 4, both must react alike.
TEST_F(BodyTest, MassIsTheBodysSettingWhateverTheColliderSize) {
    for (float size : {0.2f, 3.0f}) {
        SCOPED_TRACE(size);
        BoxCollider2D* crate = box("Crate", {0, 0}, {size, size});
        Rigidbody2D* rb = body(crate->gameObject(), RigidbodyType2D::Dynamic);
        rb->setMass(4);
        rb->addForce({2, 0}, ForceMode2D::Impulse);
        // An impulse changes the velocity at once, 2 / 4 = 0.5, before a step has run. The plain
        // force below waits for the step and adds 100 * 0.02 = 2.
        EXPECT_NEAR(rb->velocity().x, 0.5f, 1e-5f);
        rb->addForce({400, 0});  // 100 m/s² over one step
        steps(1);
        EXPECT_NEAR(rb->velocity().x, 2.5f, 1e-4f);
        world().destroy(&crate->gameObject());
        steps(1);
    }
}

// The collider exists before the body. Adding a body to its parent must claim it at once, and
// removing that body must leave it in place as a static collider at (2, 1), where the ship had
// carried it.
TEST_F(BodyTest, CollidersBelongToTheNearestBodyAndTurnStaticWithoutOne) {
    GameObject* ship = object("Ship", {0, 0});
    GameObject* hull = world().createObject("Hull", &ship->transform());
    hull->transform().setLocalPosition({2, 0, 0});
    auto* collider = hull->addComponent<BoxCollider2D>();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    Rigidbody2D* rb = body(*ship, RigidbodyType2D::Kinematic);
    EXPECT_EQ(collider->attachedRigidbody(), rb);
    rb->setVelocity({0, 1});
    steps(50);
    EXPECT_EQ(physics.overlapPoint({2, 1}), collider);  // carried by the ship's body
    world().destroy(rb);
    steps(1);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    EXPECT_EQ(physics.overlapPoint({2, 1}), collider);
}

// The crate leaves its parent while its shape belongs to the ship's body, and no step runs before
// the ship gets its velocity. After one second the ship is at y = 1 and the crate still at (2, 0).
// Triggers are tried as well as solid shapes.
TEST_F(BodyTest, AColliderTakenOffABodysObjectStaysBehindAndLeavesTheBodyWhereItWas) {
    for (const bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "trigger" : "solid");
        GameObject* ship = object("Ship", {0, 0});
        Rigidbody2D* rb = body(*ship, RigidbodyType2D::Kinematic);
        GameObject* crate = world().createObject("Crate", &ship->transform());
        crate->transform().setLocalPosition({2, 0, 0});
        auto* collider = crate->addComponent<CircleCollider2D>();
        collider->setIsTrigger(trigger);
        // This step makes sure the shape is part of the ship's body before it is taken off.
        steps(1);
        crate->transform().setParent(nullptr);  // unloaded onto the quay at (2, 0)
        rb->setVelocity({0, 1});
        steps(50);
        EXPECT_EQ(collider->attachedRigidbody(), nullptr);
        EXPECT_EQ(physics.overlapPoint({2, 0}), collider);
        EXPECT_EQ(physics.overlapPoint({2, 1}), nullptr);
        EXPECT_NEAR(ship->transform().position().y, 1.0f, 1e-3f);  // the body was not moved to the crate
        world().destroy(ship);
        world().destroy(crate);
        steps(1);
    }
}

TEST_F(BodyTest, ABodyNotSimulatedStaysPutAndLeavesTheQueries) {
    CircleCollider2D* ball = circle("Ball", {0, 0}, 0.5f);
    Rigidbody2D* rb = body(ball->gameObject(), RigidbodyType2D::Kinematic);
    rb->setVelocity({1, 0});
    rb->setSimulated(false);
    steps(10);
    EXPECT_FLOAT_EQ(ball->transform().position().x, 0.0f);
    EXPECT_EQ(physics.overlapPoint({0, 0}), nullptr);
    // The velocity set earlier is kept while the body is out of the simulation: ten steps at speed
    // 1 now move it by 0.2 without setting it again.
    rb->setSimulated(true);
    steps(10);
    EXPECT_NEAR(ball->transform().position().x, 0.2f, 1e-5f);
    EXPECT_EQ(physics.overlapPoint({0.2f, 0}), ball);
}

TEST_F(BodyTest, ScaleAndChildPlacementShapeTheColliderAndChangesFollow) {
    BoxCollider2D* crate = box("Crate", {0, 0}, {1, 1});
    crate->transform().setLocalScale({2, 3, 1});
    // Extents are half sizes: scales 2 and 3 on a unit box give 1 and 1.5. They are read here
    // without a step, whereas the second change of scale is checked after one.
    EXPECT_EQ(crate->bounds().extents, glm::vec2(1.0f, 1.5f));
    crate->transform().setLocalScale({4, 1, 1});
    steps(1);
    EXPECT_EQ(crate->bounds().extents, glm::vec2(2.0f, 0.5f));

    // A circle takes the larger of its x and y scale.
    CircleCollider2D* ball = circle("Ball", {10, 0}, 0.5f);
    ball->transform().setLocalScale({0.5f, 2, 1});
    // The radius is 0.5 times the larger scale, 2, which gives 1 in both directions and not an
    // ellipse.
    EXPECT_EQ(ball->bounds().extents, glm::vec2(1.0f, 1.0f));

    // A collider below a body moves with its own local placement too.
    GameObject* ship = object("Ship", {0, 10});
    body(*ship, RigidbodyType2D::Kinematic);
    ship->transform().setLocalScale({2, 2, 1});
    GameObject* flag = world().createObject("Flag", &ship->transform());
    auto* cloth = flag->addComponent<BoxCollider2D>();
    cloth->setOffset({0.5f, 0});
    // The offset is scaled by the ship: 0.5 * 2 = 1 to the right of its x = 0. Moving the flag by
    // a local 1 later adds another 2, which gives 3.
    EXPECT_EQ(cloth->bounds().center, glm::vec2(1.0f, 10.0f));
    EXPECT_EQ(cloth->bounds().extents, glm::vec2(1.0f, 1.0f));
    flag->transform().setLocalPosition({1, 0, 0});
    steps(1);
    EXPECT_EQ(cloth->bounds().center, glm::vec2(3.0f, 10.0f));
}

// Without a physics world the velocity is held by the component, and setPosition goes straight to
// the transform.
TEST_F(BodyTest, SettingsReadWithoutAPhysicsWorldAndCarryIntoIt) {
    fg::test::TestWorld bare;
    GameObject* o = bare->createObject("Loose");
    auto* rb = o->addComponent<Rigidbody2D>();
    rb->setVelocity({1, 2});
    rb->setPosition({3, 4});
    EXPECT_EQ(rb->velocity(), glm::vec2(1, 2));
    EXPECT_EQ(o->transform().position(), glm::vec3(3, 4, 0));
    EXPECT_EQ(o->addComponent<CircleCollider2D>()->attachedRigidbody(), nullptr);

    // In a world with physics the stored velocity starts the body.
    GameObject* p = object("Thrown");
    auto* thrown = p->addComponent<Rigidbody2D>();
    // Switching the object off before the settings are made means they have to be kept and applied
    // when it becomes active again. Five steps at speed 2 then give 0.2.
    p->setActive(false);
    thrown->setVelocity({2, 0});
    thrown->setGravityScale(0);
    p->setActive(true);
    steps(5);
    EXPECT_NEAR(p->transform().position().x, 0.2f, 1e-5f);
}

}  // namespace

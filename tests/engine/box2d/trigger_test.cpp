// Trigger notifications: who hears them, when, and what leaving the world does.
#include "engine/box2d/physics_world.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace fg;
using namespace fg::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using TriggerTest = PhysicsTest;

// Lies outside the values 0 to 2 that the table casts to RigidbodyType2D, so it can stand for a
// side that gets no Rigidbody2D.
constexpr int kNoBody = -1;

TEST_F(TriggerTest, APairReportsWhenOneSideIsATriggerAndOneSideHasABodyOfAnyType) {
    struct Side {
        bool trigger;
        int body;  // kNoBody or a RigidbodyType2D value
    };
    struct Case {
        const char* what;
        Side a, b;
        bool reports;
    };
    // Both conditions are needed: two solids with bodies report nothing, and neither do two
    // triggers without one. A static body is enough, which is why the third case reports and the
    // one with two static colliders doesn't.
    const Case cases[] = {
        {"trigger zone, dynamic solid", {true, kNoBody}, {false, 0}, true},
        {"trigger zone, kinematic solid", {true, kNoBody}, {false, 1}, true},
        {"trigger zone, static body", {true, kNoBody}, {false, 2}, true},
        {"solid wall, kinematic trigger", {false, kNoBody}, {true, 1}, true},
        {"dynamic trigger, kinematic trigger", {true, 0}, {true, 1}, true},
        {"kinematic solid, dynamic solid", {false, 1}, {false, 0}, false},
        {"two static colliders, one a trigger", {true, kNoBody}, {false, kNoBody}, false},
        {"two static triggers", {true, kNoBody}, {true, kNoBody}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        CircleCollider2D* a = circle("A", {0, 0}, 0.5f);
        // The centres are 0.5 apart and the radii add up to 1, so the circles overlap from the
        // first step.
        CircleCollider2D* b = circle("B", {0.5f, 0}, 0.5f);
        // Sets both sides up the same way. Both get a listener, so the journal also shows a
        // notification that reaches just one of them.
        for (auto [collider, side] : {std::pair{a, c.a}, std::pair{b, c.b}}) {
            collider->setIsTrigger(side.trigger);
            if (side.body != kNoBody) body(collider->gameObject(), static_cast<RigidbodyType2D>(side.body));
            listen(collider->gameObject());
        }
        // Three steps are needed to see the whole pattern: one enter for each side in the first,
        // then a stay for each side in the second and the third.
        steps(3);
        if (c.reports)
            EXPECT_THAT(journal, ElementsAre("A enter B", "B enter A", "A stay B", "B stay A", "A stay B", "B stay A"));
        else
            EXPECT_THAT(journal, IsEmpty());
        // The pair has to go before the next case, whose circles take the same names and places.
        world().destroy(&a->gameObject());
        world().destroy(&b->gameObject());
        steps(1);
    }
}

TEST_F(TriggerTest, LayersDoNotKeepTriggersApartNorDoesALayerChange) {
    for (int zoneLayer : {0, 8, 31, 40}) {  // 40: only code can set it; no mask holds it
        SCOPED_TRACE(zoneLayer);
        journal.clear();
        BoxCollider2D* zone = box("Zone", {0, 0}, {2, 2}, zoneLayer);
        zone->setIsTrigger(true);
        listen(zone->gameObject());
        CircleCollider2D* mover = circle("Mover", {0, 0}, 0.25f, 3);
        body(mover->gameObject(), RigidbodyType2D::Kinematic);
        steps(1);
        // The pair already exists here. The move must give neither an exit nor a second enter,
        // even from 31 to 32, where the layer drops out of what a mask can hold.
        zone->gameObject().setLayer(zoneLayer + 1);
        steps(1);
        // The mover has no listener, so just the zone's side shows in the journal.
        EXPECT_THAT(journal, ElementsAre("Zone enter Mover", "Zone stay Mover"));
        world().destroy(&zone->gameObject());
        world().destroy(&mover->gameObject());
        steps(1);
    }
}

TEST_F(TriggerTest, ABodyCrossingAZoneEntersOnceStaysEachStepAndLeavesOnce) {
    BoxCollider2D* zone = box("Zone", {0, 0}, {1, 1});
    zone->setIsTrigger(true);
    listen(zone->gameObject());
    // 0.1 m per step from x = -1; it overlaps while |x| < 0.65, so in steps 4 to 16.
    CircleCollider2D* mover = circle("Mover", {-1, 0}, 0.15f);
    // 5 m/s over a step of 0.02 s makes the 0.1 m. The limit of 0.65 is the zone's half width of
    // 0.5 plus the radius of 0.15.
    body(mover->gameObject(), RigidbodyType2D::Kinematic)->setVelocity({5, 0});

    std::vector<std::pair<int, std::string>> seen;
    for (int step = 1; step <= 20; ++step) {
        steps(1);
        // Each line is stored with the step that brought it and the journal is then emptied, so
        // the checks can tell when something was heard as well as in what order.
        for (const std::string& line : journal) seen.emplace_back(step, line);
        journal.clear();
    }
    // One enter, twelve stays and one exit. It must end the test when it fails, because the checks
    // below index into the list.
    ASSERT_EQ(seen.size(), 14u);
    EXPECT_EQ(seen.front(), std::pair(4, std::string("Zone enter Mover")));
    // Entry i belongs to step i + 4: the stays run from step 5, the one after the enter, to step
    // 16, the last with overlap at x 0.6.
    for (std::size_t i = 1; i < 13; ++i) EXPECT_EQ(seen[i], std::pair(static_cast<int>(i) + 4, std::string("Zone stay Mover")));
    EXPECT_EQ(seen.back(), std::pair(17, std::string("Zone exit Mover")));
}

TEST_F(TriggerTest, LeavingTheWorldGivesALeaveToTheSideThatRemains) {
    struct Case {
        const char* what;
        // Takes the mover out in one of several ways. Whether the mover hears its own exit depends
        // on its object: it does while the object stays active, and doesn't once that is
        // deactivated or destroyed.
        std::function<void(World&, GameObject& mover)> leave;
        std::vector<std::string> heard;  // right after the action and one frame
    };
    const Case cases[] = {
        {"collider disabled (its object still hears)",
         [](World&, GameObject& m) { m.getComponent<Collider2D>()->setEnabled(false); },
         {"Zone exit Mover", "Mover exit Zone"}},
        {"object deactivated", [](World&, GameObject& m) { m.setActive(false); }, {"Zone exit Mover"}},
        {"object destroyed", [](World& w, GameObject& m) { w.destroy(&m); }, {"Zone exit Mover"}},
        {"collider destroyed", [](World& w, GameObject& m) { w.destroy(m.getComponent<Collider2D>()); },
         {"Zone exit Mover", "Mover exit Zone"}},
        {"body no longer simulated", [](World&, GameObject& m) { m.getComponent<Rigidbody2D>()->setSimulated(false); },
         {"Zone exit Mover", "Mover exit Zone"}},
        {"body removed, so both sides are static",
         [](World& w, GameObject& m) { w.destroy(m.getComponent<Rigidbody2D>()); },
         {"Zone exit Mover", "Mover exit Zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxCollider2D* zone = box("Zone", {0, 0}, {2, 2});
        zone->setIsTrigger(true);
        listen(zone->gameObject());
        CircleCollider2D* mover = circle("Mover", {0, 0}, 0.25f);
        body(mover->gameObject(), RigidbodyType2D::Kinematic);
        listen(mover->gameObject());
        steps(1);
        // Each case has to start from a pair that both sides have been told of, otherwise there
        // would be nothing to leave.
        ASSERT_THAT(journal, ElementsAre("Zone enter Mover", "Mover enter Zone"));
        journal.clear();

        // Taken before the action, because the object may be gone afterwards; the clean-up below
        // tests this reference instead of using the mover pointer.
        Ref<GameObject> moverObject(&mover->gameObject());
        c.leave(world(), mover->gameObject());
        tw.frames(1, 0.0);  // carries out destructions without a physics step
        // These steps must add nothing: an exit heard twice, or a stay from a pair left behind,
        // would show up in the comparison.
        steps(3);
        EXPECT_EQ(journal, c.heard);
        EXPECT_EQ(physics.triggerPairCount(), 0u);

        journal.clear();
        world().destroy(&zone->gameObject());
        // In the case that destroys the object the reference is empty by now. In the others the
        // object still exists, even if inactive, and would disturb the next case.
        if (moverObject) world().destroy(moverObject.get());
        steps(1);
    }
}

TEST_F(TriggerTest, AColliderSwitchedBackOnEntersAgainAtTheNextStep) {
    BoxCollider2D* zone = box("Zone", {0, 0}, {2, 2});
    zone->setIsTrigger(true);
    listen(zone->gameObject());
    CircleCollider2D* mover = circle("Mover", {0, 0}, 0.25f);
    body(mover->gameObject(), RigidbodyType2D::Dynamic);
    steps(1);
    // Off and on again with no step between. The exit is heard at once from the switch itself,
    // while the new enter waits for the next step, so the off must not be cancelled out by the on.
    mover->setEnabled(false);
    mover->setEnabled(true);
    EXPECT_THAT(journal, ElementsAre("Zone enter Mover", "Zone exit Mover"));
    steps(1);
    EXPECT_THAT(journal, ElementsAre("Zone enter Mover", "Zone exit Mover", "Zone enter Mover"));
}

TEST_F(TriggerTest, AChildColliderReportsToItsObjectAndToTheBodysObject) {
    GameObject* ship = object("Ship", {0, 0});
    body(*ship, RigidbodyType2D::Kinematic);
    listen(*ship);
    // The hull has a collider but no body of its own; it moves with the body of its parent, the
    // ship.
    GameObject* hull = world().createObject("Hull", &ship->transform());
    hull->addComponent<BoxCollider2D>();
    listen(*hull);
    BoxCollider2D* zone = box("Zone", {0.5f, 0}, {1, 1});
    zone->setIsTrigger(true);
    listen(zone->gameObject());
    steps(1);
    // The collider's own object hears first and the body's object after it. The zone is told once,
    // and of the hull, since that is where the collider sits.
    EXPECT_THAT(journal, ElementsAre("Hull enter Zone", "Ship enter Zone", "Zone enter Hull"));
}

TEST_F(TriggerTest, EveryComponentHearsEvenWhenOneThrowsOrIsDisabled) {
    // Stands for a handler that fails; the error it throws must stop neither the other components
    // nor the step.
    struct Thrower : Component {
        void onTriggerEnter(Collider2D&) override { throw std::runtime_error("bad handler"); }
    };
    BoxCollider2D* zone = box("Zone", {0, 0}, {1, 1});
    zone->setIsTrigger(true);
    // Added before the two listeners, so that the throw comes while they are still waiting for
    // their turn.
    zone->gameObject().addComponent<Thrower>();
    listen(zone->gameObject(), "first");
    // Disabling the component doesn't silence it: "second" is expected in the journal like
    // "first".
    listen(zone->gameObject(), "second")->setEnabled(false);
    CircleCollider2D* mover = circle("Mover", {0, 0}, 0.25f);
    body(mover->gameObject(), RigidbodyType2D::Kinematic);
    listen(mover->gameObject());
    steps(1);
    EXPECT_THAT(journal, ElementsAre("first enter Mover", "second enter Mover", "Mover enter Zone"));
    // The exception ends up as one error in the log, naming the handler, the object and the
    // message.
    ASSERT_EQ(tw.log.lines.size(), 1u);
    EXPECT_EQ(tw.log.lines[0].level, LogLevel::Error);
    EXPECT_THAT(tw.log.lines[0].text, ::testing::HasSubstr("onTriggerEnter on 'Zone' threw: bad handler"));
}

TEST_F(TriggerTest, AHandlerMayTakeEitherSideOutOfTheWorld) {
    BoxCollider2D* zone = box("Zone", {0, 0}, {1, 1});
    zone->setIsTrigger(true);
    // The three are made in this order, and their enters are expected in the same order; the
    // handler below counts on the mover coming before the third.
    CircleCollider2D* mover = circle("Mover", {0, 0}, 0.25f);
    CircleCollider2D* second = circle("Second", {0.1f, 0}, 0.25f);
    CircleCollider2D* third = circle("Third", {-0.1f, 0}, 0.25f);
    for (CircleCollider2D* c : {mover, second, third}) {
        body(c->gameObject(), RigidbodyType2D::Kinematic);
        listen(c->gameObject());
    }
    // On meeting the mover the zone sends it away and switches off the third's collider,
    // whose enter is due later in the same step.
    listen(zone->gameObject())->onEnterDo = [&](TriggerLog&, Collider2D& other) {
        // Acts on the first meeting alone; for the second circle the handler must leave everything
        // as it is.
        if (&other != mover) return;
        // Both changes happen while the step's enters are still being handed out, so pairs already
        // waiting their turn have to be looked at again before they are told.
        mover->gameObject().setActive(false);
        third->setEnabled(false);
    };
    steps(2);
    // The mover never hears its enter (it was gone before its turn); the third never
    // entered, so it leaves nothing either; the second goes on as usual.
    EXPECT_THAT(journal, ElementsAre("Zone enter Mover", "Zone exit Mover", "Zone enter Second", "Second enter Zone",
                                     "Zone stay Second", "Second stay Zone"));
}

TEST_F(TriggerTest, WithinAStepLeavesComeBeforeEnters) {
    // The right zone is made first, so without the leave-first rule its enter would
    // come before the left zone's leave.
    BoxCollider2D* right = box("Right", {2, 0}, {1, 1});
    BoxCollider2D* left = box("Left", {-2, 0}, {1, 1});
    left->setIsTrigger(true);
    right->setIsTrigger(true);
    CircleCollider2D* mover = circle("Mover", {-2, 0}, 0.25f);
    body(mover->gameObject(), RigidbodyType2D::Kinematic);
    listen(mover->gameObject());
    steps(1);
    // One jump from zone to zone, so that a leave and an enter fall due in the same step. The
    // zones are 4 apart, so the mover can't touch both.
    mover->transform().setPosition({2, 0, 0});
    steps(1);
    EXPECT_THAT(journal, ElementsAre("Mover enter Left", "Mover exit Left", "Mover enter Right"));
}

TEST_F(TriggerTest, AColliderOfManyPiecesMakesOnePair) {
    auto* zone = object("Zone")->addComponent<PolygonCollider2D>();
    // An L of six corners: Box2D holds it as several convex pieces.
    zone->setPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    zone->setIsTrigger(true);
    listen(zone->gameObject());
    // Overlapping several pieces at once would give an enter for each if pairs were counted by
    // piece instead of by collider.
    CircleCollider2D* mover = circle("Mover", {1, 1}, 0.4f);  // over the inner corner, in every piece
    body(mover->gameObject(), RigidbodyType2D::Kinematic);
    steps(2);
    EXPECT_THAT(journal, ElementsAre("Zone enter Mover", "Zone stay Mover"));
}

TEST_F(TriggerTest, ASolidColliderTurnedIntoATriggerStartsReporting) {
    BoxCollider2D* wall = box("Wall", {0, 0}, {1, 1});
    listen(wall->gameObject());
    CircleCollider2D* mover = circle("Mover", {0, 0}, 0.25f);
    body(mover->gameObject(), RigidbodyType2D::Kinematic);
    steps(1);
    // A body alone isn't enough: as long as both sides are solid the overlap stays silent.
    EXPECT_THAT(journal, IsEmpty());
    // Nothing moves from here on. The change of kind alone has to start the pair, and the change
    // back has to end it with an exit.
    wall->setIsTrigger(true);
    steps(1);
    wall->setIsTrigger(false);
    steps(1);
    EXPECT_THAT(journal, ElementsAre("Wall enter Mover", "Wall exit Mover"));
}

// A shoal: trigger circles without bodies share bodies of the physics layer's own, so
// each one's place and contacts must survive its neighbours leaving, arriving and
// changing kind.
TEST_F(TriggerTest, ACrowdOfBodilessTriggerCirclesKeepsEachOnesPlaceAndContacts) {
    constexpr int kCount = 100;  // several shared bodies' worth
    // What the test expects of one fish. The position is kept here by hand, apart from the
    // transform, so the physics answers are compared with something of their own.
    struct Fish {
        CircleCollider2D* collider = nullptr;
        glm::vec2 at{0.0f};
    };
    std::vector<Fish> shoal(kCount);
    // Fills a slot of the shoal, dropping the pointer that was there. For a slot already used, the
    // old fish must have been destroyed first.
    auto place = [&](int i, const std::string& name, glm::vec2 at) {
        shoal[i] = {circle(name, at, 0.4f), at};
        shoal[i].collider->setIsTrigger(true);
    };
    // Ten to a row and 2 m apart, so fish 23 belongs at (6, 4). With a radius of 0.4 neighbours
    // don't touch, and a query at a point has one possible answer.
    auto home = [](int i) { return glm::vec2(static_cast<float>(i % 10) * 2.0f, static_cast<float>(i / 10) * 2.0f); };
    for (int i = 0; i < kCount; ++i) place(i, "Fish " + std::to_string(i), home(i));
    steps(1);
    // Every third fish goes, from 0 to 99, which leaves gaps all through the shoal rather than at
    // one end.
    for (int i = 0; i < kCount; i += 3) world().destroy(&shoal[i].collider->gameObject());
    steps(1);
    for (int i = 0; i < kCount; i += 3) {
        EXPECT_EQ(physics.overlapPoint(home(i)), nullptr) << i;
        // Half a metre to the right of the old place. That is more than the radius, so a fish put
        // back where the old one was would not pass for the new one.
        place(i, "New " + std::to_string(i), home(i) + glm::vec2(0.5f, 0.0f));
    }
    // Fish 1, 6, 11 and so on move up, among them some newly placed ones such as 6. The position
    // kept by the test has to move along with the transform.
    for (int i = 1; i < kCount; i += 5) {
        shoal[i].collider->transform().translate({0.0f, 0.7f, 0.0f});
        shoal[i].at.y += 0.7f;
    }
    steps(1);
    // Looks at the whole shoal, so a fish that was left alone but lost its place through its
    // neighbours' changes is caught as well.
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(physics.overlapPoint(shoal[i].at), shoal[i].collider) << i;

    // One turns solid and stops a falling ball; one is carried off by a body of its own.
    Fish& solid = shoal[22];
    solid.collider->setIsTrigger(false);
    CircleCollider2D* ball = circle("Ball", solid.at + glm::vec2(0.0f, 1.5f), 0.3f);
    body(ball->gameObject(), RigidbodyType2D::Dynamic, 1.0f);
    Fish& carried = shoal[44];
    // Given a body of its own, the fish has to follow that: 50 steps at -10 m/s take it 10 m down.
    body(carried.collider->gameObject(), RigidbodyType2D::Kinematic)->setVelocity({0.0f, -10.0f});
    steps(50);
    // At rest the centres are the two radii apart, 0.4 + 0.3 = 0.7; a ball that fell through would
    // be far below.
    EXPECT_NEAR(ball->transform().position().y, solid.at.y + 0.7f, 0.05f);
    EXPECT_NE(physics.overlapPoint(carried.at), carried.collider);
    EXPECT_EQ(physics.overlapPoint(glm::vec2(carried.collider->transform().position())), carried.collider);

    // A hook swept along the bottom row meets each fish still there, in order, once.
    CircleCollider2D* hook = circle("Hook", {-2.0f, 0.0f}, 0.1f);
    // 0.4 m per step over 75 steps takes the hook from x -2 to 28, past the last fish of the row
    // at 18.5.
    body(hook->gameObject(), RigidbodyType2D::Kinematic)->setVelocity({20.0f, 0.0f});
    listen(hook->gameObject());
    journal.clear();
    steps(75);
    std::vector<std::string> expected;
    for (int i = 0; i < 10; ++i) {
        // A raised fish has its lower rim at y 0.3 and the hook reaches up to 0.1. In the bottom
        // row this leaves out fish 1 and 6.
        if (shoal[i].at.y != 0.0f) continue;  // moved up out of the hook's way
        const std::string name = shoal[i].collider->gameObject().name();
        expected.push_back("Hook enter " + name);
        expected.push_back("Hook exit " + name);
    }
    std::vector<std::string> meetings;
    for (const std::string& line : journal)
        if (line.find(" stay ") == std::string::npos) meetings.push_back(line);
    // Comparing whole lists checks the order as well, and shows that no fish was met twice or left
    // without an exit.
    EXPECT_EQ(meetings, expected);
}

}  // namespace

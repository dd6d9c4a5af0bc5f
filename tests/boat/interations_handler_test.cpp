// The zone the character stands in, from its trigger contacts: indicators that follow
// the inventory, markers that bob while inside, and colliders that are not zones.
#include "boat_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace boat_test;

namespace {

// The launcher starts Inactive and there is no menu here to start play, so `SetUp` puts it Idle.
// `TearDown` fails a test whose world logged an error, even if its own checks passed.
struct InterationsHandlerTest : ::testing::Test {
    BoatWorld bw;

    void SetUp() override { bw.launcher->setLauncherState(State::Idle); }
    void TearDown() override { EXPECT_THAT(bw.errors(), ::testing::IsEmpty()); }
    static bool shown(const fg::GameObject* o) { return o->activeSelf(); }
};

TEST_F(InterationsHandlerTest, IndicatorsStartHiddenAndFollowTheZoneAndTheInventory) {
    for (const Zone* z : {&bw.fishing, &bw.scaling, &bw.feeding}) {
        EXPECT_FALSE(shown(z->indicator)) << z->object->name();
        EXPECT_FALSE(shown(z->indicator1)) << z->object->name();
    }
    struct Case {
        const char* what;
        // A pointer to member names the zone without a world; `bw.*c.zone` picks it from this
        // test's one.
        const Zone BoatWorld::*zone;
        float x;
        int fish, meat;
        bool action;
    };
    // The bag holds 2, so one fish leaves room and two fill it. The false cases for scaling and
    // feeding carry the wrong goods: two meat without a fish, two fish without meat.
    const Case cases[] = {
        {"fishing, room in the bag", &BoatWorld::fishing, BoatWorld::kFishingX, 1, 0, true},
        {"fishing, bag full", &BoatWorld::fishing, BoatWorld::kFishingX, 2, 0, false},
        {"scaling with a fish", &BoatWorld::scaling, BoatWorld::kScalingX, 1, 0, true},
        {"scaling without fish", &BoatWorld::scaling, BoatWorld::kScalingX, 0, 2, false},
        {"feeding with meat", &BoatWorld::feeding, BoatWorld::kFeedingX, 0, 1, true},
        {"feeding without meat", &BoatWorld::feeding, BoatWorld::kFeedingX, 2, 0, false},
    };
    for (const Case& c : cases) {
        // Leaves the last zone so that each case enters afresh. The lists are emptied and filled
        // before the character steps in, so the first contact already sees the new counts.
        bw.standAt(0.0f);  // between the zones
        bw.inventory->unscaledFish.clear();
        bw.inventory->scaledFish.clear();
        bw.fish(c.fish);
        bw.meat(c.meat);
        bw.standAt(c.x);
        const Zone& z = bw.*c.zone;
        EXPECT_EQ(bw.zones->lastInteraction, z.object->name()) << c.what;
        EXPECT_TRUE(shown(z.indicator1)) << c.what;
        EXPECT_EQ(shown(z.indicator), c.action) << c.what;
        bw.standAt(0.0f);
        EXPECT_EQ(bw.zones->lastInteraction, "") << c.what;
        EXPECT_FALSE(shown(z.indicator1)) << c.what;
        EXPECT_FALSE(shown(z.indicator)) << c.what;
    }
}

TEST_F(InterationsHandlerTest, AFullBagDuringADiveHidesTheActionIndicatorAtTheNextStep) {
    bw.standAt(BoatWorld::kFishingX);
    bw.press(fg::Key::E);
    ASSERT_EQ(bw.launcher->launcherState(), State::Firing);
    ASSERT_TRUE(shown(bw.fishing.indicator));
    // The character does not move: the contact that goes on at each step has to notice the full
    // bag.
    bw.fish(2);
    bw.frames(1);
    EXPECT_FALSE(shown(bw.fishing.indicator));
    EXPECT_TRUE(shown(bw.fishing.indicator1));
}

TEST_F(InterationsHandlerTest, OtherCollidersAreLoggedAndLeavingOneClearsTheZone) {
    // A box 0.5 wide in the middle of the zone, so the character touches both at once and the
    // crate must not replace the zone's name.
    fg::GameObject* crate = bw.object("Crate", {BoatWorld::kFishingX, BoatWorld::kDeckY});
    bw.add<fg::Rigidbody2D>(crate, [](fg::Rigidbody2D& b) { b.setBodyType(fg::RigidbodyType2D::Kinematic); });
    bw.add<fg::BoxCollider2D>(crate, [](fg::BoxCollider2D& b) {
        b.setIsTrigger(true);
        b.setSize({0.5f, 0.5f});
    });
    bw.standAt(BoatWorld::kFishingX);
    EXPECT_EQ(bw.tw.log.count("Enter Collision: Crate"), 1u);
    // One log from `standAt` and one for each of these three frames make 4.
    bw.frames(3);
    EXPECT_EQ(bw.tw.log.count("Enter Collision: Crate"), 4u) << "each step inside logs again";
    EXPECT_EQ(bw.zones->lastInteraction, "Fishing Trigger");

    bw.world().destroy(crate);
    bw.frames(1);  // the leave comes at once; the zone is set again at the next step
    EXPECT_EQ(bw.tw.log.count("Exit Collision: Crate"), 1u);
    EXPECT_EQ(bw.zones->lastInteraction, "") << "cleared by a leave";
    EXPECT_TRUE(shown(bw.fishing.indicator1)) << "the zone itself was not left";
    bw.frames(1);
    EXPECT_EQ(bw.zones->lastInteraction, "Fishing Trigger");
}

TEST_F(InterationsHandlerTest, TheMarkerBobsGreenInsideAndGlidesBackOutside) {
    SpriteEffect* marker = bw.fishing.marker;
    const auto* sprite = marker->getComponent<fg::SpriteRenderer>();
    // Taken before the character steps in, as these are what the marker must come back to.
    const glm::vec3 rest = marker->restPosition();
    const glm::vec4 color = sprite->color();
    bw.standAt(BoatWorld::kFishingX);
    EXPECT_TRUE(marker->bobbing());
    // A bob takes 0.6 s, half of it down and half up; the 5 frames at the end lead 0.1 s into the
    // next one.
    bw.frames(15);  // 0.3 s: at the bottom of the bob
    EXPECT_NEAR(marker->transform().position().y, rest.y - SpriteEffect::kBobDepth, 1e-3f);
    bw.frames(15);  // 0.6 s: fully green, and back up at the rest position
    EXPECT_EQ(sprite->color(), SpriteEffect::kActiveColor);
    EXPECT_NEAR(marker->transform().position().y, rest.y, 1e-3f);
    bw.frames(5);
    EXPECT_LT(marker->transform().position().y, rest.y - 0.01f) << "still bobbing";

    bw.standAt(0.0f);
    EXPECT_FALSE(marker->bobbing());
    // 0.52 s is enough for the glide home. The colour is compared exactly, so it must land on the
    // old value and not merely near it.
    bw.frames(26);
    EXPECT_NEAR(marker->transform().position().y, rest.y, 1e-4f);
    EXPECT_EQ(sprite->color(), color);
}

}  // namespace

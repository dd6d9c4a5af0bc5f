// The scales: the contact delay, the left-of-centre rule, cracking on too fast a swipe,
// wearing down to popping off, and the value each pop-off adds.
#include "scaling/pop_effect.h"
#include "scaling_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

using namespace scaling_test;

namespace {

// One scale at the origin, the scene manager with a fish worth 2 a scale, a knife and a
// speed meter that reads a fixed speed.
struct ScaleRig {
    explicit ScaleRig(std::filesystem::path assets = {}) : sw(std::move(assets)) {}
    ScalingWorld sw;
    ScalingSceneManager* manager = nullptr;
    ScaleHealth* scale = nullptr;
    KnifeMovement* knife = nullptr;
    MouseSpeed* meter = nullptr;

    // Building is separate from construction because a fixture is made without arguments, and each
    // test then picks its own numbers. Durability is given through the manager's fish and not set
    // on the scale. The default speed of 500 is below the knife's limit of 900, so cracking plays
    // no part unless a test asks for it.
    void build(std::int32_t durability = 1, std::int32_t damage = 1, float speed = 500.0f) {
        manager = sw.add<ScalingSceneManager>(sw.object("Manager"), [&](ScalingSceneManager& m) {
            m.fish = fishKind(2, durability);
        });
        scale = sw.scale({0, 0});
        knife = sw.knife(damage, 900);
        meter = sw.fixedMeter(speed);
        sw.frames(1);
    }
    // Waits until `seconds` have passed since the scale started, then touches it at `at`.
    void touchAfter(float seconds, glm::vec2 at = {-0.5f, 0.0f}) {
        while (sw.now() + kStep < scale->startTime + seconds - 1e-4f) sw.frames(1);
        // The wait ends when one more step would reach the wanted time, so the contact falls on
        // that step and not a frame late. The 1e-4 s allowance absorbs the rounding of the
        // added-up steps.
        sw.touch(knife, at);
    }
    bool whole() const { return scale->gameObject().activeSelf() && !scale->GetIsBroken(); }
};

// The rig is a base of the fixture, so test bodies use its members directly. Tests that loop over
// cases make a new ScaleRig for each one instead, as wear and value would otherwise carry over.
struct ScaleHealthRigTest : ::testing::Test, ScaleRig {};

TEST(ScaleHealthTest, TheKnifeCountsOnlyOnceTheScaleHasBeenOutForItsDelay) {
    struct Case {
        float after;
        bool counts;
    };
    // The two times lie on either side of the delay, so it has to stay between 1.1 and 1.3 s; the
    // 1.3 s used throughout this file depends on that.
    for (const Case c : {Case{1.1f, false}, Case{1.3f, true}}) {
        ScaleRig t;
        t.build(1);
        t.touchAfter(c.after);
        // With durability 1 and damage 1, a single counted contact pops the scale. An inactive
        // object therefore means that the contact counted.
        EXPECT_EQ(!t.scale->gameObject().activeSelf(), c.counts) << "contact " << c.after << " s after the start";
        EXPECT_EQ(t.manager->GetTotalValue(), c.counts ? 2 : 0);
    }
}

TEST(ScaleHealthTest, OnlyAKnifeAtOrLeftOfTheCentreScrapes) {
    struct Case {
        const char* where;
        glm::vec2 at;
        bool counts;
    };
    // The last case shows that the rule is not a plain test of the knife's position: x 0.1 is
    // right of the centre yet counts, because the knife still reaches over it, while 0.4 does not.
    for (const Case c : {Case{"left", {-0.6f, 0.0f}, true}, Case{"over the centre", {0.0f, 0.0f}, true},
                         Case{"right", {0.6f, 0.0f}, false}, Case{"below, right of centre", {0.4f, -0.6f}, false}, Case{"below, spanning the centre", {0.1f, -0.7f}, true}}) {
        ScaleRig t;
        // Durability 2 leaves the scale in place after a counted contact, so the result can be
        // read as 1 or 2.
        t.build(2);
        t.touchAfter(1.3f, c.at);
        EXPECT_EQ(t.scale->durability, c.counts ? 1 : 2) << c.where;
    }
}

TEST_F(ScaleHealthRigTest, ThirdCountedContactPopsADurabilityThreeScaleAndAddsItsValueOnce) {
    build(3, 1);
    // This is the first of the three counted contacts, so durability goes 3, 2, 1 and reaches 0 on
    // the last touch below.
    touchAfter(1.3f);
    sw.touch(knife, {-0.5f, 0});
    EXPECT_EQ(scale->durability, 1);
    EXPECT_TRUE(scale->gameObject().activeSelf());
    EXPECT_EQ(manager->GetTotalValue(), 0);
    sw.touch(knife, {-0.5f, 0});
    EXPECT_FALSE(scale->gameObject().activeSelf()) << "popped off";
    EXPECT_EQ(manager->GetTotalValue(), 2);
    EXPECT_EQ(sw.audio->count(sw.pop), 1u);
    sw.touch(knife, {-0.5f, 0});
    EXPECT_EQ(manager->GetTotalValue(), 2) << "a popped scale takes no more contacts";
}

TEST(ScaleHealthTest, WearStopsAtTheEndsOfTheRangeInsteadOfWrapping) {
    constexpr std::int32_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kHigh = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t durability, damage, left;
        bool pops;
    };
    // In the first case the true result is -2^32 + 2, far below the range; it stops at the lowest
    // value and pops, where wrapping would give 2 and leave the scale on. In the second, 1 + 2^31
    // stops at the highest value, where wrapping would give a negative number and pop it.
    for (const Case c : {Case{kLow + 1, kHigh, kLow, true}, Case{1, kLow, kHigh, false}}) {
        ScaleRig t;
        t.build(c.durability, c.damage);
        t.touchAfter(1.3f);
        EXPECT_EQ(t.scale->durability, c.left) << c.durability << " less " << c.damage;
        EXPECT_EQ(!t.scale->gameObject().activeSelf(), c.pops) << c.durability << " less " << c.damage;
    }
}

TEST_F(ScaleHealthRigTest, EveryStrokeThatDoesNotPopAScaleShowsOnIt) {
    build(3, 1);
    const fg::SpriteRenderer* sprite = scale->getComponent<fg::SpriteRenderer>();
    float alpha = sprite->color().a, size = scale->transform().localScale().x;
    EXPECT_EQ(alpha, 1.0f);
    touchAfter(1.3f);
    // The first stroke was already made by touchAfter, so the loop touches only from the second
    // on. Durability 3 allows just two strokes that do not pop the scale.
    for (int stroke = 1; stroke <= 2; ++stroke) {
        if (stroke > 1) sw.touch(knife, {-0.5f, 0});
        EXPECT_EQ(scale->durability, 3 - stroke);
        EXPECT_LT(sprite->color().a, alpha) << "paler after stroke " << stroke;
        EXPECT_LT(scale->transform().localScale().x, size) << "and smaller";
        EXPECT_GE(sprite->color().a, ScaleHealth::kWornAlpha);
        alpha = sprite->color().a;
        size = scale->transform().localScale().x;
    }
}

TEST_F(ScaleHealthRigTest, TheContactThatPopsAScaleIsHeardAsAScrape) {
    build(1, 1);
    // These 3 s also cover the scale's own contact delay, so touchAfter is not needed.
    sw.frames(150);  // past the knife's first sound cooldown
    sw.touch(knife, {-0.5f, 0});
    EXPECT_FALSE(scale->gameObject().activeSelf());
    EXPECT_EQ(sw.audio->count(sw.pop), 1u);
    EXPECT_EQ(sw.audio->count(sw.scrape), 1u) << "the knife heard the contact before the scale went";
    EXPECT_EQ(manager->GetTotalValue(), 2);
}

TEST_F(ScaleHealthRigTest, AKnifeAtItsSpeedLimitNeverCracks) {
    build(1000, 1, 900.0f);
    // A chance of 1 takes the luck out: any contact judged too fast would certainly crack the
    // scale, so staying whole proves that 900 is still within the limit.
    scale->breakScaleChance = 1.0f;
    touchAfter(1.3f);
    for (int i = 0; i < 20; ++i) sw.touch(knife, {-0.5f, 0});
    EXPECT_FALSE(scale->GetIsBroken());
    // There are 21 contacts, one from touchAfter and 20 from the loop. The high durability keeps
    // the scale from popping before they are done.
    EXPECT_EQ(scale->durability, 1000 - 21);
}

TEST_F(ScaleHealthRigTest, ATooFastContactThatCracksLeavesARedScaleThatCountsNothing) {
    build(2, 1, 901.0f);
    scale->breakScaleChance = 1.0f;
    touchAfter(1.3f);
    EXPECT_TRUE(scale->GetIsBroken());
    EXPECT_EQ(scale->durability, 2) << "the cracking contact does no damage";
    EXPECT_EQ(scale->getComponent<fg::SpriteRenderer>()->color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(sw.audio->count(sw.crackSound), 1u);
    // The speed is lowered so that the next four contacts would be ordinary scrapes. Two of them
    // would pop a whole scale of durability 2, so an unchanged durability comes from the crack
    // alone.
    meter->mouseSpeed = 100.0f;
    for (int i = 0; i < 4; ++i) sw.touch(knife, {-0.5f, 0});
    EXPECT_TRUE(scale->gameObject().activeSelf()) << "a cracked scale stays on the fish";
    EXPECT_EQ(scale->durability, 2);
    EXPECT_EQ(manager->GetTotalValue(), 0);
    EXPECT_EQ(sw.audio->count(sw.crackSound), 1u);
}

TEST_F(ScaleHealthRigTest, ATooFastContactThatDoesNotCrackStillScrapes) {
    build(2, 1, 5000.0f);
    scale->breakScaleChance = 0.0f;
    touchAfter(1.3f);
    EXPECT_FALSE(scale->GetIsBroken());
    EXPECT_EQ(scale->durability, 1);
}

TEST_F(ScaleHealthRigTest, AStillKnifeNeverCracksWhateverPeakTheMeterHolds) {
    // The fish shakes (or slides) under a finger at rest just after a flick: the meter
    // still holds the flick's speed, but the pointer did not move.
    build(2, 1, 5000.0f);
    scale->breakScaleChance = 1.0f;
    // Both the speed and the chance would crack the scale here; the zero pointer movement is the
    // one thing that prevents it.
    meter->mouseDelta = glm::vec3(0.0f);
    touchAfter(1.3f);
    EXPECT_FALSE(scale->GetIsBroken());
    EXPECT_EQ(scale->durability, 1) << "it scrapes as a slow knife would";
    EXPECT_EQ(sw.audio->count(sw.crackSound), 0u);
}

TEST_F(ScaleHealthRigTest, OnlyTheKnifeScrapes) {
    build(2);
    // The knife keeps its component and collider and loses only its tag, so the tag is what the
    // scale goes by.
    knife->gameObject().setTag("Untagged");
    touchAfter(1.3f);
    EXPECT_EQ(scale->durability, 2);
}

TEST(ScaleHealthTest, APoppedScaleShowsItsEffectForOneSecond) {
    fg::test::TempDir dir;
    dir.write("templates/pop.json", R"({"object": {"name": "Pop"}})");
    ScalingWorld withAssets(dir.path());
    ScaleHealth* s = withAssets.scale({0, 0});
    s->breakEffectPrefab = withAssets.world().assets().load<fg::Template>("templates/pop");
    withAssets.frames(1);
    // The pop-off is called directly, without any contact. This world has no scene manager, so the
    // value cannot be added: a warning is logged and the scale still has to go.
    s->Despawn();
    EXPECT_TRUE(withAssets.tw.log.contains(fg::LogLevel::Warning,
                                           "ScalingSceneManager is not available. Unable to increment the fish's total value."));
    withAssets.frames(1);
    EXPECT_FALSE(s->gameObject().activeSelf());
    EXPECT_NE(withAssets.world().find("Pop"), nullptr);
    // With the frame above this makes 52 frames, or 1.04 s, just past the effect's one second.
    withAssets.frames(51);
    EXPECT_EQ(withAssets.world().find("Pop"), nullptr);
}

TEST(PopEffectTest, TheBurstGrowsByHalfAndFadesOutOverItsLifetime) {
    ScalingWorld sw;
    fg::GameObject* burst = sw.object("Pop");
    fg::SpriteRenderer* sprite = burst->addComponent<fg::SpriteRenderer>();
    burst->addComponent<PopEffect>();
    // Half of the one-second lifetime: alpha is 1 - 0.5 = 0.5 and the scale is 1 + 0.5 * 0.5 =
    // 1.25.
    sw.frames(25);
    EXPECT_NEAR(sprite->color().a, 0.5f, 1e-3f);
    EXPECT_NEAR(burst->transform().localScale().x, 1.25f, 1e-3f);
    // At 1.1 s the lifetime is over. Both values must stop at their ends, or alpha would fall
    // below 0 and the size pass 1.5.
    sw.frames(30);
    EXPECT_EQ(sprite->color().a, 0.0f);
    EXPECT_NEAR(burst->transform().localScale().x, 1.5f, 1e-4f);
}

}  // namespace

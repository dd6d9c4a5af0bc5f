// The hook's strike: trigger entries of fish-tagged colliders, the 0.7 s cooldown from the
// hook's start, no second strike while a fish stays inside, none while reeling in.
#include "fishing/fish_health.h"
#include "fishing/hook_attacking.h"
#include "fishing_world.h"

#include <gtest/gtest.h>

using namespace fishing_test;

namespace {

struct HookAttackingTest : ::testing::Test {
    FishingWorld fw;
    HookAttacking* attack = nullptr;
    float x = 20.0f;  // fish wait off to the side, each at its own place

    void SetUp() override {
        fg::GameObject* hook = fw.object("Hook", {0, -20}, kHookLayer);
        fw.add<fg::Rigidbody2D>(hook, [](fg::Rigidbody2D& b) { b.setBodyType(fg::RigidbodyType2D::Kinematic); });
        fw.add<fg::CircleCollider2D>(hook, [](fg::CircleCollider2D& c) {
            c.setIsTrigger(true);
            c.setRadius(0.5f);
        });
        attack = fw.add<HookAttacking>(hook, [](HookAttacking& a) { a.damage = 2; });
    }
    FishHealth* fish(const std::string& tag = "Fish") {
        fg::GameObject* o = fw.object("Fish", {x, -20}, kFishLayer);
        x += 5.0f;
        o->setTag(tag);
        fw.add<fg::SpriteRenderer>(o);
        fw.add<fg::CircleCollider2D>(o, [](fg::CircleCollider2D& c) { c.setRadius(0.3f); });
        return fw.add<FishHealth>(o, [](FishHealth& h) { h.setMaxHealth(5); });
    }
    static void moveTo(FishHealth* f, glm::vec2 p) { f->transform().setPosition({p.x, p.y, 0}); }
    void enter(FishHealth* f) { moveTo(f, {0, -20}); }
};

TEST_F(HookAttackingTest, StrikesOnlyAfterTheCooldownAndThenOncePerCooldown) {
    FishHealth* early = fish();
    FishHealth* struck = fish();
    FishHealth* tooSoon = fish();
    fw.frames(25);  // 0.5 s after the hook started
    enter(early);
    fw.frames(1);
    EXPECT_EQ(early->health(), 5) << "0.5 s: the first cooldown is still running";

    fw.frames(14);  // 0.8 s
    enter(struck);
    fw.frames(1);
    EXPECT_EQ(struck->health(), 3);
    EXPECT_EQ(fw.tw.log.count("Hit a fish"), 1u);

    fw.frames(14);  // 0.3 s later
    enter(tooSoon);
    fw.frames(1);
    EXPECT_EQ(tooSoon->health(), 5);

    fw.frames(60);  // long past the cooldown, but the struck fish never left
    EXPECT_EQ(struck->health(), 3);
    EXPECT_LT(attack->attackTimer(), 0.0f) << "the timer runs on below zero";

    moveTo(struck, {40, -20});
    fw.frames(1);
    enter(struck);  // leaves and comes back: struck again
    fw.frames(1);
    EXPECT_EQ(struck->health(), 1);
}

TEST_F(HookAttackingTest, NoStrikeOnOtherTagsOrWhileRetracting) {
    FishHealth* untagged = fish("Untagged");
    FishHealth* fishy = fish();
    fw.frames(50);
    enter(untagged);
    fw.frames(1);
    EXPECT_EQ(untagged->health(), 5);
    EXPECT_LE(attack->attackTimer(), 0.0f) << "a miss does not restart the cooldown";

    attack->isRetracting = true;
    enter(fishy);
    fw.frames(1);
    EXPECT_EQ(fishy->health(), 5);
    EXPECT_FALSE(fw.tw.log.contains("Hit a fish"));
}

TEST_F(HookAttackingTest, AFishTaggedObjectWithoutHealthIsAReportedContentError) {
    fg::GameObject* rock = fw.object("Painted Rock", {30, -20}, kFishLayer);
    rock->setTag("Fish");
    fw.add<fg::CircleCollider2D>(rock);
    fw.frames(50);
    rock->transform().setPosition({0, -20, 0});
    fw.frames(1);
    EXPECT_TRUE(fw.tw.log.contains(fg::LogLevel::Error,
                                   "HookAttacking.onTriggerEnter on 'Hook' threw: 'Painted Rock' is tagged Fish but "
                                   "has no FishHealth"));
}

}  // namespace

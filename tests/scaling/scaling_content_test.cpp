// The game's own scaling content: every fish kind has a body whose "scales" hold real
// scales, and every knife of the shop's track makes a knife object, each one faster and
// sharper than the one before it.
#include "scaling_world.h"
#include "shop/shop_manager.h"
#include "state/save_manager.h"

#include <gtest/gtest.h>
#include "asset_dir.h"

using namespace scaling_test;

namespace {

struct ScalingContentTest : ::testing::Test {
    // This world reads the game's real asset directory and not a temporary one, so editing a
    // template or record there can fail these tests.
    ScalingWorld sw{FG_ASSET_DIR};
    fg::GameObject* place(const std::string& tmpl) {
        return sw.world().instantiate(*sw.world().assets().load<fg::Template>(tmpl), nullptr);
    }
};

TEST_F(ScalingContentTest, EveryFishHasABodyWithTensOfTriggerScales) {
    SaveManager* catalogue = place("templates/state/save_manager")->getComponent<SaveManager>();
    // The number is exact, so adding or removing a fish kind means changing it here too.
    ASSERT_EQ(catalogue->fishItems.size(), 14u);
    for (const std::shared_ptr<FishItem>& fish : catalogue->fishItems) {
        ASSERT_TRUE(fish->scalingPrefab) << fish->fishName;
        fg::GameObject* body = sw.world().instantiate(*fish->scalingPrefab, glm::vec3(0, 0, 4), glm::quat(1, 0, 0, 0));
        // The child is looked up by this exact name, the one the scene manager also needs to find
        // any scales.
        const fg::Transform* scales = body->transform().find("scales");
        ASSERT_NE(scales, nullptr) << fish->fishName;
        EXPECT_GE(scales->childCount(), 10u) << fish->fishName << ": tens of scales";
        EXPECT_LE(scales->childCount(), 40u) << fish->fishName;
        // Every direct child is checked, so a decoration placed under "scales" would fail as a
        // scale without its parts.
        for (const fg::Transform* s : scales->children()) {
            const fg::GameObject& scale = s->gameObject();
            EXPECT_NE(scale.getComponent<ScaleHealth>(), nullptr) << fish->fishName << "/" << scale.name();
            EXPECT_NE(scale.getComponent<fg::SpriteRenderer>(), nullptr) << fish->fishName << "/" << scale.name();
            const fg::Collider2D* collider = scale.getComponent<fg::Collider2D>();
            // This check stops the test where the two above do not, because the next line uses the
            // collider.
            ASSERT_NE(collider, nullptr) << fish->fishName << "/" << scale.name();
            EXPECT_TRUE(collider->isTrigger());
        }
        sw.world().destroy(body);
    }
}

TEST_F(ScalingContentTest, EveryKnifeOfTheTrackIsAKnifeObjectAndBetterThanTheLast) {
    ShopManager* shop = place("templates/shop/shop_manager")->getComponent<ShopManager>();
    ASSERT_GE(shop->KnifeUpgrades.size(), 4u);
    // Starting from zero makes the first knife prove that its speed and damage are positive. Each
    // later one must beat the knife before it in both, so the order of the track matters and equal
    // values fail.
    std::int32_t speed = 0, damage = 0;
    for (const KnifeUpgrade& entry : shop->KnifeUpgrades) {
        const std::shared_ptr<Knife> knife = entry.knife;
        // Both pointers are used below, so a missing one has to end the test here.
        ASSERT_TRUE(knife && knife->knife_prefab) << "a knife of the track has no knife object";
        EXPECT_GT(knife->maxSpeed, speed) << knife->name() << ": safe swipes are faster";
        EXPECT_GT(knife->damage, damage) << knife->name() << ": fewer contacts per scale";
        speed = knife->maxSpeed;
        damage = knife->damage;
        EXPECT_TRUE(knife->movementSound && knife->scrapeSound) << knife->name();
        fg::GameObject* o = sw.world().instantiate(*knife->knife_prefab, nullptr);
        EXPECT_EQ(o->tag(), "Knife");
        EXPECT_NE(o->getComponent<KnifeMovement>(), nullptr);
        EXPECT_NE(o->getComponent<fg::Collider2D>(), nullptr);
        EXPECT_NE(o->getComponent<fg::Rigidbody2D>(), nullptr) << "the knife's body makes its contacts";
        // Each knife is removed before the next is made, so they do not gather in the world.
        sw.world().destroy(o);
    }
}

}  // namespace

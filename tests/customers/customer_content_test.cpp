// The game's own customer content: every record's character with its hunger display, the
// three chunk and three bag templates told apart by their pictures, and an economy in
// which the first customers pay for the second hook.
#include "animation/animation_types.h"
#include "customers/customer_manager.h"
#include "customers/customer_movement.h"
#include "customers/customer_types.h"
#include "customers/rotate_meat_chunk.h"
#include "engine/render/render_wiring.h"
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "services/audio_manager.h"
#include "shop/shop_manager.h"
#include "shop/shop_types.h"
#include "state/state_types.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <set>
#include "asset_dir.h"

using namespace fg;

namespace {

// Each test gets a fresh world over the real asset directory, with the customer manager already
// instantiated from its template, so what is checked is the shipped content rather than values
// made up in the test.
struct CustomerContentTest : ::testing::Test {
    test::TestWorld tw{FG_ASSET_DIR};
    CustomerManager* manager = nullptr;

    // Types and asset loaders go in first and the manager is placed last, because its template
    // refers to components, pictures and sounds that the world can only build once it knows them.
    void SetUp() override {
        registerRenderTypes(tw.registry);
        registerUiTypes(tw.registry);
        registerAudioTypes(tw.registry);
        addPictureLoaders(tw->assets());
        addAudioClipLoader(tw->assets());
        registerStateTypes(tw.registry);
        registerShopTypes(tw.registry);
        registerAudioServiceTypes(tw.registry);
        registerCustomerTypes(tw.registry);
        registerAnimatorTypes(tw.registry);  // the customers' state masters
        registerAnimationTypes(tw.registry);
        manager = place("templates/customers/customer_manager")->getComponent<CustomerManager>();
        ASSERT_NE(manager, nullptr);
    }
    GameObject* place(const std::string& tmpl) { return tw->instantiate(*tw->assets().load<Template>(tmpl), nullptr); }
    // The picture of an object made from `tmpl` (its first sprite, on it or below).
    std::string pictureOf(const Template& tmpl) {
        // A template is only a description, so an object is made from it, the first sprite's path
        // is copied out, and the object is destroyed again. Without any sprite the result is an
        // empty string.
        GameObject* o = tw->instantiate(tmpl, nullptr);
        const SpriteRenderer* s = o->getComponentInChildren<SpriteRenderer>();
        std::string file = s && s->sprite() ? s->sprite()->path() : "";
        tw->destroy(o);
        return file;
    }
};

TEST_F(CustomerContentTest, EveryRecordComesAsItsOwnCharacterWithAHungerLabelAndBar) {
    ASSERT_EQ(manager->records().size(), 7u);
    // Sets drop duplicates, so two records sharing a picture or a name leave fewer entries than
    // there are records, which the size comparisons after the loop detect.
    std::set<std::string> pictures, names;
    for (const auto& record : manager->records()) {
        ASSERT_NE(record, nullptr);
        ASSERT_NE(record->customer_prefab, nullptr) << record->name();
        EXPECT_NE(record->exitSound, nullptr) << record->name();
        EXPECT_NE(record->feeding, nullptr) << record->name();
        names.insert(record->customer_name);
        GameObject* customer = tw->instantiate(*record->customer_prefab, nullptr);
        EXPECT_NE(customer->getComponent<CustomerMovement>(), nullptr) << record->name();
        const Canvas* canvas = customer->getComponentInChildren<Canvas>();
        ASSERT_NE(canvas, nullptr) << record->name();
        EXPECT_TRUE(canvas->worldSpace());
        // The label and the bar are searched for below the canvas, not below the customer, so they
        // have to be part of the hunger display itself.
        EXPECT_NE(canvas->gameObject().getComponentInChildren<Text>(), nullptr) << record->name();
        EXPECT_NE(canvas->gameObject().getComponentInChildren<Slider>(), nullptr) << record->name();
        const SpriteRenderer* body = customer->getComponentInChildren<SpriteRenderer>();
        ASSERT_TRUE(body && body->sprite());
        pictures.insert(body->sprite()->path());
    }
    EXPECT_EQ(pictures.size(), manager->records().size()) << "each customer looks like itself";
    EXPECT_EQ(names.size(), manager->records().size());
}

TEST_F(CustomerContentTest, ChunksAndBagsAreThreeDistinctPicturesEachAndChunksRock) {
    ASSERT_EQ(manager->meatChunkTemplates().size(), 3u);
    ASSERT_EQ(manager->moneyBagTemplates().size(), 3u);
    // Chunks and bags share one set: 3 + 3 templates must give 6 entries, so a bag that borrowed a
    // chunk's picture would fail just as two equal chunks would.
    std::set<std::string> pictures;
    for (const auto& t : manager->meatChunkTemplates()) {
        ASSERT_NE(t, nullptr);
        pictures.insert(pictureOf(*t));
        GameObject* chunk = tw->instantiate(*t, nullptr);
        EXPECT_NE(chunk->getComponent<RotateMeatChunk>(), nullptr) << t->path();
    }
    for (const auto& t : manager->moneyBagTemplates()) {
        ASSERT_NE(t, nullptr);
        pictures.insert(pictureOf(*t));
    }
    EXPECT_EQ(pictures.size(), 6u);
}

TEST_F(CustomerContentTest, TheFirstCustomerWantsTwoOrThreeEarlyFishAndTheFirstTwoPayForTheSecondHook) {
    // Scaled early fish are worth about 15 to 30.
    const auto& first = *manager->records()[0];
    // The two bounds allow 31 to 60. One fish of 30 leaves at least 1 of hunger, while two of 30
    // bring even 60 down to 0, which the manager counts as satisfied.
    EXPECT_GT(first.hunger, 30) << "one fish is not a meal";
    EXPECT_LE(first.hunger, 60) << "two good early fish are";
    ShopManager* shop = place("templates/shop/shop_manager")->getComponent<ShopManager>();
    // Index 1 is read below, so a shorter list has to end the test here.
    ASSERT_GE(shop->HookUpgrades.size(), 2u);
    EXPECT_GE(static_cast<float>(first.moneyToGive + manager->records()[1]->moneyToGive), shop->HookUpgrades[1].cost);
}

}  // namespace

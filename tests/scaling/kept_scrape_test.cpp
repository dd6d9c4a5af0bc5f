// The scrape carried over a reload of the scaling scene: the fish put back first in line
// keeps its scales off, cracked and worn, and the value collected, when the scene starts
// again with it; a scene that starts with another fish scales that one afresh.
#include "scaling_world.h"
#include "settings/leave_scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace scaling_test;

namespace {

constexpr const char* kBody = R"({"object": {"name": "Body", "children": [{"name": "scales", "children": [
  {"name": "Scale 0", "components": [{"type": "SpriteRenderer"}, {"type": "ScaleHealth"}]},
  {"name": "Scale 1", "components": [{"type": "SpriteRenderer"}, {"type": "ScaleHealth"}]},
  {"name": "Scale 2", "components": [{"type": "SpriteRenderer"}, {"type": "ScaleHealth"}]}]}]}})";

struct KeptScrapeTest : ::testing::Test {
    fg::test::TempDir dir;
    std::unique_ptr<ScalingWorld> sw;
    PlayerInventory* inventory = nullptr;

    void SetUp() override {
        dir.write("templates/body.json", kBody);
        sw = std::make_unique<ScalingWorld>(dir.path());
        inventory = sw->object("Inventory")->addComponent<PlayerInventory>();
        sw->frames(1);
    }
    std::shared_ptr<FishItem> caught() {
        auto fish = fishKind(2, 3)->Clone();
        fish->scalingPrefab = sw->world().assets().load<fg::Template>("templates/body");
        return fish;
    }
    // The scaling scene starting: a manager takes the first unscaled fish.
    ScalingSceneManager* startScene() {
        ScalingSceneManager* m = sw->object("Manager")->addComponent<ScalingSceneManager>();
        sw->frames(1);
        return m;
    }
    // Its objects go as a scene load would take them (the surviving ones stay).
    void unload(ScalingSceneManager* m) {
        sw->world().destroy(m->instantiatedFish.get());
        sw->world().destroy(&m->gameObject());
        sw->frames(1);
    }
    static ScaleHealth* scale(ScalingSceneManager* m, int i) {
        return m->instantiatedFish->transform().find("scales")->child(i)->gameObject().getComponent<ScaleHealth>();
    }
};

TEST_F(KeptScrapeTest, TheSameFishCarriesOnWithItsScalesAfterAReload) {
    const auto fish = caught(), next = caught();
    inventory->unscaledFish = {fish, next};
    ScalingSceneManager* before = startScene();
    scale(before, 0)->Despawn();  // scraped off: 2 collected
    scale(before, 1)->isBroken = true;
    scale(before, 2)->ApplyDamage(1);  // worn to 2 of 3
    sw->frames(1);
    ASSERT_EQ(before->totalValue, 2);

    PutBackFishBeingScaled(sw->world());  // a language change is about to load the scene again
    EXPECT_THAT(inventory->unscaledFish, ::testing::ElementsAre(fish, next));
    unload(before);

    ScalingSceneManager* after = startScene();
    EXPECT_EQ(after->fish, fish);
    EXPECT_EQ(after->totalValue, 2);
    EXPECT_EQ(after->ScalesLeft(), 2);
    EXPECT_EQ(after->ScalesCracked(), 1);
    EXPECT_EQ(scale(after, 1)->spriteRenderer->color(), ScaleHealth::kCrackedColor);
    EXPECT_EQ(scale(after, 2)->durability, 2);
    EXPECT_FALSE(scale(after, 2)->GetIsBroken());
    EXPECT_EQ(sw->world().findObjectOfType<KeptScrape>(true), nullptr) << "taken once";

    // The next reload starts from this state again, not from the first one.
    scale(after, 2)->ApplyDamage(2);
    sw->frames(1);
    PutBackFishBeingScaled(sw->world());
    unload(after);
    ScalingSceneManager* third = startScene();
    EXPECT_EQ(third->totalValue, 4);
    EXPECT_EQ(third->ScalesLeft(), 1);
}

TEST_F(KeptScrapeTest, AnotherFishFirstInLineIsScaledAfresh) {
    const auto fish = caught(), other = caught();
    inventory->unscaledFish = {fish};
    ScalingSceneManager* before = startScene();
    scale(before, 0)->Despawn();
    sw->frames(1);
    PutBackFishBeingScaled(sw->world());
    unload(before);
    inventory->unscaledFish.insert(inventory->unscaledFish.begin(), other);

    ScalingSceneManager* after = startScene();
    EXPECT_EQ(after->fish, other);
    EXPECT_EQ(after->totalValue, 0);
    EXPECT_EQ(after->ScalesLeft(), 3);
    EXPECT_EQ(sw->world().findObjectOfType<KeptScrape>(true), nullptr) << "dropped, not kept for later";
}

}  // namespace

// The scaling scene's manager: which fish it takes, the body and its scale count, the
// camera, the slide and the squish, and turning the fish into meat (including the full
// scaled list, where the fish must not vanish).
#include "scaling_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

using namespace scaling_test;

namespace {

// With a count of 2, the "scales" object gets the children "Scale 0" and "Scale 1", the comma
// being put before each one but the first. They are plain objects without a ScaleHealth, so the
// manager's count can only come from the number of children.
std::string bodyWithScales(int count, const char* scalesName = "scales") {
    std::string children;
    for (int i = 0; i < count; ++i) children += std::string(i ? ", " : "") + R"({"name": "Scale )" + std::to_string(i) + "\"}";
    return R"({"object": {"name": "Body", "children": [{"name": ")" + std::string(scalesName) + R"(", "children": [)" +
           children + "]}]}}";
}

struct ManagerTest : ::testing::Test {
    fg::test::TempDir dir;
    std::unique_ptr<ScalingWorld> sw;
    PlayerInventory* inventory = nullptr;
    fg::Camera* camera = nullptr;
    std::shared_ptr<fg::AudioClip> squish = clip();

    void SetUp() override {
        dir.write("templates/body.json", bodyWithScales(10));
        // This body has three children under another name, so the look-up of "scales" fails
        // although there are pieces to count.
        dir.write("templates/flat.json", bodyWithScales(3, "plates"));
        dir.write("records/fish/Sardine.json",
                  R"({"record": "FishItem", "fishName": "Sardine", "scaleValue": 2, "value": 8, "camSize": 5})");
        sw = std::make_unique<ScalingWorld>(dir.path());
        inventory = sw->object("Inventory")->addComponent<PlayerInventory>();
        fg::GameObject* cam = sw->object("Main Camera");
        cam->setTag("MainCamera");
        camera = cam->addComponent<fg::Camera>();
        sw->frames(1);  // the inventory loads (empty) before a test fills it
    }
    // Each call returns a separate copy, so tests can tell two fish of the same kind apart by
    // pointer and change one without touching the other.
    std::shared_ptr<FishItem> caught(const char* body = "templates/body", std::int32_t scaleValue = 2) {
        auto fish = fishKind(scaleValue)->Clone();
        fish->scalingPrefab = sw->world().assets().load<fg::Template>(body);
        return fish;
    }
    ScalingSceneManager* manager(std::shared_ptr<FishItem> defaultFish = nullptr) {
        return sw->add<ScalingSceneManager>(sw->object("Manager"), [&](ScalingSceneManager& m) {
            m.defaultFish = std::move(defaultFish);
            // With a single clip in the list, whichever sound the manager picks is the one the
            // slide test counts.
            m.squishSounds = {squish};
        });
    }
    // A manager that has started with `fish` given, and `collected` on the counter.
    ScalingSceneManager* finishing(std::shared_ptr<FishItem> fish, std::int32_t collected) {
        // A fish given up front is used as it is, so these tests do not need to put one in the
        // inventory first.
        ScalingSceneManager* m = sw->add<ScalingSceneManager>(sw->object("Manager"), [&](ScalingSceneManager& s) { s.fish = fish; });
        sw->frames(1);
        // The counter is written after the first frame, once the manager has started, and replaces
        // collecting scale by scale.
        m->totalValue = collected;
        return m;
    }
};

TEST_F(ManagerTest, TakesTheOldestFishCountsItsScalesAndSizesTheCamera) {
    const auto first = caught(), second = caught();
    inventory->unscaledFish = {first, second};
    ScalingSceneManager* m = manager();
    sw->frames(1);
    EXPECT_EQ(m->fish, first);
    EXPECT_THAT(inventory->unscaledFish, ::testing::ElementsAre(second));
    EXPECT_TRUE(sw->tw.log.contains("Top fish: Sardine"));
    EXPECT_EQ(m->numOfScales, 10);
    // Despite its name this getter returns the largest worth of the fish, 10 * 2 = 20, while the
    // numOfScales field holds the plain count of 10.
    EXPECT_EQ(m->GetNumOfScales(), 20) << "10 scales worth 2 each";
    EXPECT_EQ(m->GetTotalValue(), 0);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);
}

TEST_F(ManagerTest, TheBodySlidesUpInOneSecondThenOneSquishPlays) {
    inventory->unscaledFish = {caught()};
    ScalingSceneManager* m = manager();
    // The body rises from y -10 to 0 in one second, so 25 frames of 0.02 s put it at -5.
    sw->frames(25);
    fg::GameObject* body = m->instantiatedFish.get();
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->transform().position().y, -5.0f, 1e-3f) << "halfway after 0.5 s";
    EXPECT_FLOAT_EQ(body->transform().position().z, 4.0f);
    // This makes 45 frames, or 0.9 s, just before the slide ends. The next 15 reach 1.2 s, when
    // the squish must have played, and the last 30 check that it does not repeat.
    sw->frames(20);
    EXPECT_EQ(sw->audio->count(squish), 0u) << "still sliding";
    sw->frames(15);
    EXPECT_NEAR(body->transform().position().y, 0.0f, 1e-4f);
    EXPECT_EQ(sw->audio->count(squish), 1u);
    sw->frames(30);
    EXPECT_EQ(sw->audio->count(squish), 1u);
}

TEST_F(ManagerTest, AnEmptyInventoryShowsTheDefaultFish) {
    const auto fallback = caught();
    ScalingSceneManager* m = manager(fallback);
    sw->frames(1);
    EXPECT_EQ(m->fish, fallback);
    EXPECT_TRUE(sw->tw.log.contains(fg::LogLevel::Warning, "No fish found in inventory. Using default fish for testing."));
}

TEST_F(ManagerTest, ABodyWithoutScalesOrAFishWithoutBodyHasNothingToScale) {
    inventory->unscaledFish = {caught("templates/flat")};
    ScalingSceneManager* m = manager();
    sw->frames(1);
    EXPECT_TRUE(sw->tw.log.contains(fg::LogLevel::Error, "Scales object not found in the fish prefab."));
    EXPECT_EQ(m->GetNumOfScales(), 0);

    auto bare = fishKind();
    // The second manager is handed its fish directly, so it does not depend on the inventory,
    // which the first manager has emptied.
    ScalingSceneManager* other = sw->add<ScalingSceneManager>(sw->object("Other"), [&](ScalingSceneManager& s) { s.fish = bare; });
    sw->frames(1);
    EXPECT_TRUE(sw->tw.log.contains(fg::LogLevel::Error,
                                    "ScalingSceneManager: the fish record 'Sardine' has no scaling template (scalingPrefab)"));
    EXPECT_EQ(other->instantiatedFish.get(), nullptr);
}

TEST_F(ManagerTest, AFinishedFishIsWorthWhatWasCollectedButAtLeastFive) {
    struct Case {
        std::int32_t collected, worth;
    };
    // The cases cover both sides of the least worth: 0 and 3 are raised to 5, 5 is kept as it is,
    // and 12 passes through unchanged.
    for (const Case c : {Case{0, 5}, Case{3, 5}, Case{5, 5}, Case{12, 12}}) {
        // All cases share one inventory, so the list is emptied to keep the finished fish of each
        // case at index 0.
        inventory->scaledFish.clear();
        const auto fish = caught();
        finishing(fish, c.collected)->SetFishScaledValue();
        ASSERT_EQ(inventory->scaledFish.size(), 1u);
        EXPECT_EQ(inventory->scaledFish[0], fish) << "a caught fish is its own copy";
        EXPECT_TRUE(fish->scaled);
        EXPECT_EQ(fish->value, c.worth) << c.collected << " collected";
    }
}

TEST_F(ManagerTest, TheWorthAndTheLargestWorthStopAtTheTopOfTheRangeInsteadOfWrapping) {
    constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
    const auto fish = caught("templates/body", 1 << 30);  // ten scales of 2^30 each
    // The counter starts one below the top and each scale is worth 2^30, so the first addition
    // already passes the range and the second starts from the top itself. A wrapped, negative
    // total would then have been raised to 5 by the least worth.
    ScalingSceneManager* m = finishing(fish, kTop - 1);
    EXPECT_EQ(m->GetNumOfScales(), kTop);
    m->IncrementTotalValue();
    m->IncrementTotalValue();
    EXPECT_EQ(m->GetTotalValue(), kTop);
    m->SetFishScaledValue();
    EXPECT_EQ(fish->value, kTop) << "not wrapped below the least worth of 5";
}

TEST_F(ManagerTest, WithTheScaledListFullTheFishGoesBackToTheFrontOfTheUnscaledList) {
    // The list is filled up to the inventory's own limit, which the size check below expects to be
    // 5.
    for (int i = 0; i < inventory->maxFishInInventory; ++i) {
        auto meat = caught();
        meat->scaled = true;
        inventory->scaledFish.push_back(meat);
    }
    const auto waiting = caught();
    inventory->unscaledFish = {waiting};
    const auto fish = caught();
    ScalingSceneManager* m = finishing(fish, 12);
    m->SetFishScaledValue();
    EXPECT_EQ(inventory->scaledFish.size(), 5u);
    // The fish goes in ahead of the one already waiting. As managers take from the front, it is
    // the next to be scaled again.
    EXPECT_THAT(inventory->unscaledFish, ::testing::ElementsAre(fish, waiting)) << "never lost";
    EXPECT_FALSE(fish->scaled);
    EXPECT_EQ(fish->value, 8) << "as it was caught";
    EXPECT_TRUE(sw->tw.log.contains(fg::LogLevel::Warning,
                                    "The scaled fish list is full: Sardine goes back to the front of the unscaled fish"));
    // The manager counts as finished even though the fish was turned away, so a second call must
    // not put it back twice.
    m->SetFishScaledValue();
    EXPECT_EQ(inventory->unscaledFish.size(), 2u) << "and only once";
}

TEST_F(ManagerTest, AFishRestoredFromTheSaveLeavesTheCatalogueRecordAsItWas) {
    // This is the shared record itself and not a copy as caught() makes. The manager has to put a
    // copy in the scaled list, because marking the record would change every later fish of its
    // kind.
    const auto record = sw->world().assets().load<FishItem>("records/fish/Sardine");
    ASSERT_TRUE(record);
    ScalingSceneManager* m = finishing(record, 14);
    m->SetFishScaledValue();
    ASSERT_EQ(inventory->scaledFish.size(), 1u);
    EXPECT_NE(inventory->scaledFish[0], record);
    EXPECT_EQ(inventory->scaledFish[0]->fishName, "Sardine");
    EXPECT_EQ(inventory->scaledFish[0]->value, 14);
    EXPECT_FALSE(record->scaled);
    EXPECT_EQ(record->value, 8);
}

TEST_F(ManagerTest, AFishIsFinishedOnce) {
    ScalingSceneManager* m = finishing(caught(), 9);
    // Scaled fish are appended to a list, so without a guard the second call would add the same
    // fish again.
    m->SetFishScaledValue();
    m->SetFishScaledValue();
    EXPECT_EQ(inventory->scaledFish.size(), 1u);
}

}  // namespace

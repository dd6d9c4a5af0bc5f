// Ad placements: the 30 s timer on game time, the start-up placement once per run, and
// the persistent objects made from their resource templates once.
#include "prompts/add30_ad.h"
#include "prompts/add_ad_manager.h"
#include "prompts/prompt_types.h"

#include "engine/ads/recording_ad_service.h"
#include "services/assets_manager.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include "asset_dir.h"

using namespace fg;
using namespace fg::test;

namespace {

using Names = std::vector<std::string>;

// Checks when ads are asked for and which objects the ad manager leaves behind, on a small game
// written to a temporary folder. Scenes A and B each hold one AddADManager, and a
// RecordingAdService keeps the requested placements for the tests to read. The first-time flag and
// the assets manager's store are global and outlive a test's world, so they are set before each
// test and put back after it. The last test leaves the fixture aside and loads the game's own
// templates.
struct AdTest : ::testing::Test {
    TempDir dir;
    std::unique_ptr<TestWorld> tw;
    RecordingAdService* ads = nullptr;

    void SetUp() override {
        // The inner names, Ad Host and Info, differ from the file names on purpose: finding an
        // object called ADManager then shows that it was named after its template.
        dir.write("resources/ADManager.json", R"({"object": {"name": "Ad Host", "children": [{"name": "Card"}]}})");
        dir.write("resources/PlayerInfo.json", R"({"object": {"name": "Info"}})");
        for (const char* scene : {"A", "B"})
            dir.write(std::string("scenes/") + scene + ".json",
                      std::string(R"({"scene": ")") + scene +
                          R"(", "objects": [{"name": "Ads", "components": [{"type": "AddADManager"}]}]})");
        tw = std::make_unique<TestWorld>(dir.path());
        registerPromptTypes(tw->registry);
        (*tw)->setBuildList({{"A", "scenes/A"}, {"B", "scenes/B"}});
        // The world owns the service; `ads` only points at it and is valid until the world is
        // reset.
        ads = static_cast<RecordingAdService*>(&(*tw)->addSystem(std::make_unique<RecordingAdService>(**tw)));
        AssetsManager::Instance().UseStore(&(*tw)->assets());
        AddADManager::theFirstTime = false;
    }
    void TearDown() override {
        // The world goes first, while the store that the assets manager points to still exists;
        // the pointer is cleared right after.
        tw.reset();
        AssetsManager::Instance().UseStore(nullptr);
        AddADManager::theFirstTime = false;
    }
    World& world() { return **tw; }
    std::size_t objectsNamed(const std::string& name) {
        std::size_t n = 0;
        // Adds 1 for each match, so duplicates show up, which a single find by name would hide.
        for (GameObject* o : world().objects()) n += o->name() == name;
        return n;
    }
};

TEST_F(AdTest, ShowThirtySecondsCountsGameTimeStrictlyPastTheIntervalAndDropsTheOvershoot) {
    auto* timer = world().createObject("Timer")->addComponent<Add30AD>();
    // 120 x 0.25 = 30, and 0.25 has an exact binary form, so the sum carries no rounding error and
    // really lands on the limit.
    tw->frames(120, 0.25);  // exactly 30 s: not past it
    EXPECT_TRUE(ads->placements().empty());
    tw->frames(1, 0.25);
    EXPECT_EQ(ads->placements(), Names{"Show30s"});
    EXPECT_FALSE(ads->requests().back().banner);
    // The timer stood at 30.25 when it fired and goes back to 0, not to 0.25. The next ad
    // therefore needs 121 more frames, as the steps below show.
    EXPECT_FLOAT_EQ(timer->addAD, 0.0f);
    tw->frames(120, 0.25);
    EXPECT_EQ(ads->placements().size(), 1u);
    tw->frames(1, 0.25);
    EXPECT_EQ(ads->placements().size(), 2u);
}

TEST_F(AdTest, ShowThirtySecondsIgnoresPausedAndInactiveTime) {
    auto* timer = world().createObject("Timer")->addComponent<Add30AD>();
    timer->showTime = 1.0f;
    world().setTimeScale(0.0f);
    // Either stretch of 100 frames would be 25 s if it counted, far past the 1 s interval.
    tw->frames(100, 0.25);
    timer->gameObject().setActive(false);
    world().setTimeScale(1.0f);
    tw->frames(100, 0.25);
    EXPECT_TRUE(ads->placements().empty());
    timer->gameObject().setActive(true);
    // Four frames make exactly 1.0 s, which is not past the interval; the fifth makes 1.25 s and
    // fires once.
    tw->frames(5, 0.25);
    EXPECT_EQ(ads->placements(), Names{"Show30s"});
}

TEST_F(AdTest, HomePageOncePerRunAndThePersistentObjectsMadeOnce) {
    world().loadSceneNow("A");
    EXPECT_EQ(ads->placements(), Names{"HomePage"});
    EXPECT_TRUE(AddADManager::theFirstTime);
    GameObject* adManager = world().find("ADManager");
    ASSERT_NE(adManager, nullptr);
    EXPECT_EQ(adManager->transform().childCount(), 1u);  // the template's tree, under the template's name
    ASSERT_NE(world().find("PlayerInfo"), nullptr);

    world().loadSceneNow("B");
    world().loadSceneNow("A");
    EXPECT_EQ(world().find("ADManager"), adManager);  // survived, and found again
    EXPECT_EQ(objectsNamed("ADManager"), 1u);
    EXPECT_EQ(objectsNamed("PlayerInfo"), 1u);
    EXPECT_EQ(ads->placements(), Names{"HomePage"});
    auto* manager = world().findObjectOfType<AddADManager>();
    ASSERT_NE(manager, nullptr);
    // The manager found here came with the second load of A, yet it points to the object made
    // during the first.
    EXPECT_EQ(manager->aDManager.get(), adManager);
}

TEST_F(AdTest, MissingTemplateFailsTheCreationAndShowsNothing) {
    // Only the second template is removed, so the creation gets as far as ADManager and then
    // stops, before the flag is set or an ad is requested.
    std::filesystem::remove(dir.path() / "resources/PlayerInfo.json");
    world().loadSceneNow("A");
    EXPECT_TRUE(ads->placements().empty());
    EXPECT_FALSE(AddADManager::theFirstTime);
    EXPECT_NE(world().find("ADManager"), nullptr);  // made before the failing step
    ASSERT_FALSE(tw->log.lines.empty());
    EXPECT_NE(tw->log.lines.back().text.find("no object template 'PlayerInfo'"), std::string::npos);
}

TEST(AdResources, TheGamesTemplatesAreObjectTemplates) {
    TestWorld tw(FG_ASSET_DIR);
    for (const char* name : {"ADManager", "PlayerInfo"})
        EXPECT_NE(tw->assets().load<Template>(std::string("resources/") + name), nullptr) << name;
}

}  // namespace

// The moment of a catch: the kind's translated name and worth rise in gold from where the
// fish was caught and fade within a second (none for a fish the full inventory refused);
// the hook's gauge reads depth and time left in the current language; the real fish
// flash bright when struck.
#include "fishing/catch_popup.h"
#include "fishing/dive_gauge.h"
#include "fishing/dive_summary.h"
#include "fishing/fish_health.h"
#include "fishing_world.h"
#include "localization/localization_world.h"
#include "platform/ui.h"
#include "state/player_inventory.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include "asset_dir.h"

using namespace fishing_test;

namespace {

// Follows a fish from the killing blow to the gold line that reports the catch, and checks the
// dive gauge's wording. The fixture runs each of its tests once per language, on a world built
// over a temporary asset directory that holds just a translation table and a popup template. Tests
// damage a fish, step frames and look the popup up by name. The last test leaves that world aside
// and reads the game's own asset files as JSON, so it fails when content and code drift apart.
const glm::vec4 kGold{0.949f, 0.714f, 0.196f, 1.0f};

struct CatchMomentTest : ::testing::TestWithParam<MLanguage> {
    fg::test::TempDir dir;
    std::unique_ptr<FishingWorld> fw;
    PlayerInventory* inventory = nullptr;
    std::shared_ptr<FishItem> sardine = std::make_shared<FishItem>();

    void SetUp() override {
        dir.write("resources/Localizing.xml",
                  fg::test::localizingXml({{"Sardine", "沙丁鱼", "Sardine"},
                                           {"catch.popup", "+1 {0}  价值 {1}", "+1 {0}  worth {1}"},
                                           {"hud.depth", "深度 {0} 米", "Depth {0} m"},
                                           {"hud.depth_reach", "深度 {0} / {1} 米", "Depth {0} of {1} m"},
                                           {"hud.time_left", "剩余 {0} 秒", "{0} s left"},
                                           {"dive.summary", "{0} 条鱼，价值 {1}", "{0} fish, worth {1}"},
                                           {"dive.summary.none", "这次没有钓到鱼", "No fish this time"}}));
        dir.write("templates/popup.json", R"({"object": {"name": "Popup", "components": [
            {"type": "CatchPopup", "riseSpeed": 2, "lifetime": 1}],
            "children": [{"name": "Text", "components": [{"type": "Text"}]}]}})");
        // 1 unit high, its top kept under y -11 (the keel, in the game).
        dir.write("templates/capped_popup.json", R"({"object": {"name": "Popup", "scale": 0.0125, "components": [
            {"type": "UIRect", "sizeDelta": [400, 80]},
            {"type": "CatchPopup", "riseSpeed": 2, "lifetime": 1, "ceiling": -11}],
            "children": [{"name": "Text", "components": [{"type": "Text"}]}]}})");
        fg::test::resetLocalization();
        fw = std::make_unique<FishingWorld>(dir.path());
        fg::registerUiTypes(fw->tw.registry);
        fw->world().addSystem(std::make_unique<LocalizationHost>(fw->world(), GetParam()));
        sardine->fishName = "Sardine";
        sardine->value = 8;
        inventory = fw->add<PlayerInventory>(fw->object("PlayerInventory"));
        fw->frames(1);
    }
    void TearDown() override {
        fw.reset();
        fg::test::resetLocalization();
    }
    bool english() const { return GetParam() == MLanguage::EN; }

    FishHealth* fish(glm::vec2 at, const char* popupTemplate = "templates/popup") {
        fg::GameObject* o = fw->object("Sardine", at, kFishLayer);
        fw->add<fg::SpriteRenderer>(fw->object("Sprite"))->transform().setParent(&o->transform());
        return fw->add<FishHealth>(o, [&](FishHealth& h) {
            h.setMaxHealth(1);
            h.FishItem = sardine;
            h.catchPopup = fw->world().assets().load<fg::Template>(popupTemplate);
        });
    }
    fg::GameObject* popup() { return fw->world().find("Popup"); }
};

TEST_P(CatchMomentTest, AKeptCatchRisesInGoldAndFadesWithinASecond) {
    FishHealth* f = fish({3, -12});
    fw->frames(1);
    f->dealDamage(1);
    fw->frames(1);  // caught: destroyed, and the popup made where it was
    ASSERT_EQ(inventory->unscaledFish.size(), 1u);
    fg::GameObject* shown = popup();
    ASSERT_NE(shown, nullptr);
    const fg::Text* text = shown->getComponentInChildren<fg::Text>();
    EXPECT_EQ(text->text(), english() ? "+1 Sardine  worth 8" : "+1 沙丁鱼  价值 8");
    // Only red, green and blue are compared, because alpha carries the fade and has its own check
    // below.
    EXPECT_EQ(glm::vec3(text->color()), glm::vec3(kGold));
    EXPECT_EQ(glm::vec2(shown->transform().position()), glm::vec2(3, -12));

    // At 0.02 s a frame, 25 frames are 0.5 s: y goes from -12 to -12 + 2 * 0.5 = -11, and alpha
    // falls to half over the 1 s lifetime.
    fw->frames(25);  // 0.5 s
    EXPECT_NEAR(shown->transform().position().y, -11.0f, 0.05f) << "rising at 2 units a second";
    EXPECT_NEAR(text->color().a, 0.5f, 0.03f) << "half faded";
    // 51 frames in all make 1.02 s, just past the lifetime.
    fw->frames(26);
    EXPECT_EQ(popup(), nullptr) << "gone after its second";
}

TEST_P(CatchMomentTest, ACatchNearTheSurfaceRisesNoHigherThanUnderTheKeel) {
    struct Case {
        float caughtAt, shownAt, after;  // y of the catch, of the popup then, and 0.5 s later
    };
    const Case cases[] = {
        {-14.0f, -14.0f, -13.0f},  // deep: it rises freely
        {-11.8f, -11.8f, -11.5f},  // it rises until its top meets y -11
        {-10.0f, -11.5f, -11.5f},  // caught under the hull: it starts below it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caughtAt);
        FishHealth* f = fish({3, c.caughtAt}, "templates/capped_popup");
        fw->frames(1);
        f->dealDamage(1);
        fw->frames(1);
        fg::GameObject* shown = popup();
        ASSERT_NE(shown, nullptr);
        EXPECT_NEAR(shown->transform().position().y, c.shownAt, 0.05f);
        fw->frames(25);
        EXPECT_NEAR(shown->transform().position().y, c.after, 0.05f);
        fw->frames(30);
        ASSERT_EQ(popup(), nullptr);
    }
}

TEST_P(CatchMomentTest, AFishTheFullInventoryRefusesShowsNothing) {
    // Fills the list exactly to its limit, so the next catch is the first one refused.
    for (int i = 0; i < inventory->maxFishInInventory; ++i) inventory->AddUnScaledFish(sardine->Clone());
    FishHealth* f = fish({0, -12});
    fw->frames(1);
    f->dealDamage(1);
    fw->frames(2);
    EXPECT_EQ(popup(), nullptr);
}

TEST_P(CatchMomentTest, TheGaugeReadsDepthAndTimeLeftInTheCurrentLanguage) {
    DiveGauge* gauge = fw->add<DiveGauge>(fw->object("Gauge"));
    fw->frames(1);
    EXPECT_EQ(gauge->reading(-21.2f, 7.2f), english() ? "Depth 12 m\n8 s left" : "深度 12 米\n剩余 8 秒");
    EXPECT_EQ(gauge->reading(-5.0f, 0.0f), english() ? "Depth 0 m\n0 s left" : "深度 0 米\n剩余 0 秒")
        << "never above the surface";
    EXPECT_EQ(gauge->reading(-21.2f, -1.0f), english() ? "Depth 12 m" : "深度 12 米") << "reeling in: depth alone";
    EXPECT_EQ(gauge->reading(-21.2f, 7.2f, 40), english() ? "Depth 12 of 40 m\n8 s left" : "深度 12 / 40 米\n剩余 8 秒")
        << "with the rod's reach";
}

// The dive's end in one line: the fish the inventory took since the hook went in and their
// worth, shown from the reel-in until a while after the hook is back.
TEST_P(CatchMomentTest, TheDiveSummaryCountsThisDivesCatchAndGoesAWhileAfterTheHookIsBack) {
    fg::GameObject* o = fw->object("Dive Summary");
    fg::GameObject* plate = fw->object("Plate");
    plate->transform().setParent(&o->transform());
    fw->add<fg::Text>(plate);
    DiveSummary* summary = fw->add<DiveSummary>(o, [](DiveSummary& d) { d.holdSeconds = 1.0f; });
    fw->frames(1);
    EXPECT_FALSE(summary->showing());

    inventory->AddUnScaledFish(sardine->Clone());  // from an earlier dive: not counted
    struct Dive {
        int fish;
        const char* cn;
        const char* en;
    };
    for (const Dive& dive : {Dive{3, "3 条鱼，价值 24", "3 fish, worth 24"}, Dive{0, "这次没有钓到鱼", "No fish this time"}}) {
        SCOPED_TRACE(dive.en);
        summary->diveStarted();
        EXPECT_FALSE(summary->showing());
        for (int i = 0; i < dive.fish; ++i) inventory->AddUnScaledFish(sardine->Clone());
        summary->diveEnded();
        EXPECT_TRUE(summary->showing());
        EXPECT_EQ(summary->text(), english() ? dive.en : dive.cn);
        fw->frames(100);  // a long reel-in: still shown
        EXPECT_TRUE(summary->showing());
        summary->hookBack();
        fw->frames(45);
        EXPECT_TRUE(summary->showing());
        fw->frames(10);
        EXPECT_FALSE(summary->showing()) << "gone a second after the hook is back";
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, CatchMomentTest, ::testing::Values(MLanguage::CN, MLanguage::EN),
                         [](const auto& info) { return info.param == MLanguage::EN ? "EN" : "CN"; });

TEST(FishContentTest, EveryFishFlashesBrightWhenStruckAndItsCatchRisesWithAChime) {
    int kinds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(FG_ASSET_DIR) / "templates/fish")) {
        const nlohmann::json tmpl = nlohmann::json::parse(std::ifstream(entry.path()));
        for (const nlohmann::json& c : tmpl["object"]["components"]) {
            if (c["type"] != "FishHealth") continue;
            SCOPED_TRACE(entry.path().filename().string());
            ++kinds;
            const auto flash = c["flashColor"].get<std::vector<float>>();
            ASSERT_EQ(flash.size(), 4u);
            // A multiplied tint cannot brighten; channels above 1 do (a near-black red did not show).
            for (int i = 0; i < 3; ++i) EXPECT_GE(flash[static_cast<std::size_t>(i)], 2.0f);
            EXPECT_EQ(c.value("catchPopup", ""), "templates/fish/catch_popup");
        }
    }
    EXPECT_EQ(kinds, 14);

    // The catch line's own chime, generated with the other sounds.
    const std::filesystem::path assets(FG_ASSET_DIR);
    const nlohmann::json popup = nlohmann::json::parse(std::ifstream(assets / "templates/fish/catch_popup.json"));
    bool chimes = false;
    for (const nlohmann::json& c : popup["object"]["components"])
        if (c["type"] == "CatchPopup") chimes = c.value("catchSound", "") == "sounds/catch";
    EXPECT_TRUE(chimes);
    EXPECT_TRUE(std::filesystem::exists(assets / "sounds/catch.ogg"));
}

}  // namespace

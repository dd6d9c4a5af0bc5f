// The scaling scene mid-scrape in a real window on a private Xvfb display, in Chinese and
// in English: the board, the fish with scales half gone, the knife, and the panel's and
// the Done button's labels drawn as text (the Chinese ones as distinct glyphs).

#include "support/window_test.h"

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include "test_paths.h"

using namespace fg::test;
using Json = nlohmann::json;

namespace {

const std::filesystem::path kScript = std::filesystem::path(__FILE__).parent_path() / "../e2e/scale_one_fish.json";
constexpr int kMidScrape = 290;  // frames: the sardine's upper rows are off, the lower ones on

constexpr Rgb kWood = hex(0xC89B63), kGold = hex(0xF2B632), kCream = hex(0xF4E9D8), kGreen = hex(0x43A047),
              kBolster = hex(0x5E6B78);
constexpr Box kFishName{36, 30, 156, 78};     // 沙丁鱼 / Sardine, gold on the dark panel
constexpr Box kCollected{166, 184, 276, 228};  // 9/18
constexpr Box kDone{1036, 612, 1256, 696};     // 完成 / Done, cream on green
constexpr int kTextTolerance = 40;

void expectText(const Picture& p, Box b, Rgb ink, const std::string& what) {
    const int inked = p.count(b, ink, kTextTolerance);
    const int area = (b.x1 - b.x0) * (b.y1 - b.y0);
    EXPECT_GT(inked, area / 60) << what << ": no text drawn";
    EXPECT_LT(inked, area / 2) << what << ": a filled block, not text";
}

struct ScalingWindowTest : WindowTest {
    Picture shot(const std::string& language, Json& dump) {
        const auto save = dir.path() / ("save-" + language);
        EXPECT_EQ(runProcess(FG_GAME_EXE, {"save", "--save-dir", save.string(), "set-list", "Player.unscaledFish", "Sardine"})
                      .exitCode,
                  0);
        ProcessResult r;
        Picture shot = windowShot("scaling-" + language,
                                  {"--save-dir", save.string(), "--lang", language, "--script", kScript.string(),
                                   "--frames", std::to_string(kMidScrape)},
                                  &r);
        dump = r.exitCode == 0 ? Json::parse(r.out) : Json::object();
        return shot;
    }
};

TEST_F(ScalingWindowTest, MidScrapeTheFishTheKnifeAndThePanelAreDrawnInBothLanguages) {
    Json dumpCn, dumpEn;
    const Picture cn = shot("CN", dumpCn);
    const Picture en = shot("EN", dumpEn);
    for (const auto& [p, dump] : {std::pair{&cn, &dumpCn}, std::pair{&en, &dumpEn}}) {
        ASSERT_TRUE(*p) << IMG_GetError();
        ASSERT_EQ(p->width(), 1280);
        ASSERT_EQ(p->height(), 720);
        EXPECT_GT(p->count({0, 0, 1280, 720}, kWood, 8), 100000) << "the cutting board";
        EXPECT_GT(p->count({0, 0, 1280, 720}, kBolster, 6), 150) << "the knife";
        EXPECT_GT(p->count(kDone, kGreen, 8), 10000) << "the Done button";
        const Json& scaling = (*dump)["scaling"];
        ASSERT_TRUE(scaling.is_object());
        EXPECT_EQ(scaling["totalValue"], 9) << "mid-scrape";
        EXPECT_EQ(scaling["scalesLeft"], 9);
        expectText(*p, kCollected, kGold, "collected/largest");
    }
    expectText(cn, kFishName, kGold, "沙丁鱼");
    expectText(en, kFishName, kGold, "Sardine");
    EXPECT_GT(cn.distinctness(kFishName, kGold, kTextTolerance, 3), 0.3) << "沙丁鱼: three different glyphs";
    EXPECT_NE(cn.count(kFishName, kGold, kTextTolerance), en.count(kFishName, kGold, kTextTolerance));
    expectText(cn, kDone, kCream, "完成");
    expectText(en, kDone, kCream, "Done");
    EXPECT_NE(cn.count(kDone, kCream, kTextTolerance), en.count(kDone, kCream, kTextTolerance));
}

}  // namespace

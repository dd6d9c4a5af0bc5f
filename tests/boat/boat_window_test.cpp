// The boat scene in a real window on a private Xvfb display: the main menu and the deck in
// play, in Chinese and in English. The labels must be drawn as text, and the Chinese ones
// as distinct glyphs rather than the same missing-glyph box over and over.

#include "support/window_test.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace fg::test;

namespace {

constexpr Rgb kCream = hex(0xF4E9D8), kInk = hex(0x1B2633), kHull = hex(0xD24B3E), kSea = hex(0x1E6FA8),
              kGreen = hex(0x43A047);

struct BoatWindowTest : WindowTest {
    void SetUp() override {
        WindowTest::SetUp();
        if (!windowReady()) return;
        dir.write("play.json", R"([{"frames": 30}, {"frames": 1, "click": "Main Menu/Panel/Start Button"},
                                   {"frames": 60}])");
    }
    // A screenshot of frame `frames` of a windowed run; with `play`, after the start button.
    Picture shot(const std::string& name, const std::string& language, bool play, const std::string& font = {}) {
        std::vector<std::string> args{"--save-dir", (dir.path() / ("save-" + name)).string(), "--lang", language,
                                      "--frames", play ? "91" : "60"};
        if (play) args.insert(args.end(), {"--script", (dir.path() / "play.json").string()});
        if (!font.empty()) args.insert(args.end(), {"--font", font});
        return windowShot(name, args);
    }
};

// Where the scene puts its labels (1280x720, the menu panel centred 30 px above the middle).
constexpr Box kTitle{370, 142, 910, 238};   // 钓鱼厨房 / Fish Galley, cream on the dark panel
constexpr Box kStart{480, 272, 800, 360};   // 开始游戏 / Start, cream on green
constexpr Box kShop{1084, 16, 1264, 80};    // 商店 / Shop, ink on gold
constexpr Box kExit{888, 16, 1068, 80};     // 主菜单 / Menu, ink on cream
constexpr int kTextTolerance = 40;

void expectText(const Picture& p, Box b, Rgb ink, const char* what) {
    const int inked = p.count(b, ink, kTextTolerance);
    const int area = (b.x1 - b.x0) * (b.y1 - b.y0);
    EXPECT_GT(inked, area / 60) << what << ": no text drawn";
    EXPECT_LT(inked, area / 2) << what << ": a filled block, not text";
}

TEST_F(BoatWindowTest, TheMenuAndTheDeckDrawTheirLabelsInBothLanguages) {
    const Picture menuCn = shot("menu-cn", "CN", false);
    const Picture menuEn = shot("menu-en", "EN", false);
    const Picture playCn = shot("play-cn", "CN", true);
    const Picture playEn = shot("play-en", "EN", true);
    for (const Picture* p : {&menuCn, &menuEn, &playCn, &playEn}) {
        ASSERT_TRUE(*p) << IMG_GetError();
        ASSERT_EQ(p->width(), 1280);
        ASSERT_EQ(p->height(), 720);
        // The world under the UI: the red hull (part of it under the menu and the ad card) and the sea.
        EXPECT_GT(p->count({0, 0, 1280, 720}, kHull, 8), 30000);
        EXPECT_GT(p->count({0, 480, 1280, 720}, kSea, 8), 20000);
    }

    expectText(menuCn, kTitle, kCream, "menu title (CN)");
    expectText(menuCn, kStart, kCream, "start button (CN)");
    EXPECT_GT(menuCn.distinctness(kTitle, kCream, kTextTolerance, 4), 0.3) << "钓鱼厨房: four different glyphs";
    EXPECT_GT(menuCn.distinctness(kStart, kCream, kTextTolerance, 4), 0.3) << "开始游戏: four different glyphs";
    expectText(menuEn, kTitle, kCream, "menu title (EN)");
    expectText(menuEn, kStart, kCream, "start button (EN)");
    EXPECT_NE(menuCn.count(kTitle, kCream, kTextTolerance), menuEn.count(kTitle, kCream, kTextTolerance))
        << "the English title is another text";

    expectText(playCn, kShop, kInk, "shop button (CN)");
    expectText(playCn, kExit, kInk, "exit button (CN)");
    EXPECT_GT(playCn.distinctness(kShop, kInk, kTextTolerance, 2), 0.3) << "商店: two different glyphs";
    EXPECT_GT(playCn.distinctness(kExit, kInk, kTextTolerance, 3), 0.3) << "主菜单: three different glyphs";
    expectText(playEn, kShop, kInk, "shop button (EN)");
    expectText(playEn, kExit, kInk, "exit button (EN)");
    EXPECT_NE(playCn.count(kExit, kInk, kTextTolerance), playEn.count(kExit, kInk, kTextTolerance));
    // In play the menu has stepped aside: its green start button is gone.
    EXPECT_GT(menuCn.count(kStart, kGreen, 8), 10000);
    EXPECT_LT(playCn.count(kStart, kGreen, 8), 500);
}

TEST_F(BoatWindowTest, AFontWithoutChineseDrawsBoxesThatTheCheckTellsApart) {
    // The measure above on a font that has no Chinese glyphs: the title's four boxes are
    // alike, so the check would catch a game that lost its CJK font.
    const std::filesystem::path latinOnly = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    if (!std::filesystem::exists(latinOnly)) GTEST_SKIP() << latinOnly << " is not installed (package fonts-dejavu-core)";
    const Picture boxes = shot("boxes", "CN", false, latinOnly.string());
    ASSERT_TRUE(boxes) << IMG_GetError();
    expectText(boxes, kTitle, kCream, "the boxes are drawn");
    EXPECT_LT(boxes.distinctness(kTitle, kCream, kTextTolerance, 4), 0.15);
}

}  // namespace

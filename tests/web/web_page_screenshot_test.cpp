// The browser build's screenshots, taken by scripts/test-web.sh in headless Chromium and
// checked with the window tests' picture helpers: the menu in English and Chinese, the
// deck after a mouse click on the start button, and the menu again after a finger on the
// exit button; on the emulated phone (phone_run.mjs), the menu in both languages and the
// on-screen keys, drawn from the first touch on and never for the mouse. Runs only where
// FG_WEB_SHOTS names the folder of those screenshots.
#include "support/screenshot.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace fg::test;

namespace {

constexpr Rgb kCream = hex(0xF4E9D8), kInk = hex(0x1B2633), kHull = hex(0xD24B3E), kSea = hex(0x1E6FA8),
              kGreen = hex(0x43A047);
// Where the scene puts its labels (1280x720, the menu panel centred 30 px above the
// middle), as in the window tests.
constexpr Box kTitle{370, 142, 910, 238};  // 钓鱼厨房 / Fish Galley
constexpr Box kStart{480, 272, 800, 360};  // 开始游戏 / Start
constexpr Box kShop{1084, 16, 1264, 80};   // 商店 / Shop
constexpr Box kExit{888, 16, 1068, 80};    // 主菜单 / Menu
constexpr int kTextTolerance = 40;

struct WebPageTest : ::testing::Test {
    void SetUp() override {
        const char* dir = std::getenv("FG_WEB_SHOTS");
        if (!dir || !*dir) GTEST_SKIP() << "FG_WEB_SHOTS is not set: run scripts/test-web.sh";
        folder = dir;
    }
    Picture load(const char* name) const { return Picture(folder / name); }
    std::filesystem::path folder;
};

void expectText(const Picture& p, Box b, Rgb ink, const char* what) {
    const int inked = p.count(b, ink, kTextTolerance);
    const int area = (b.x1 - b.x0) * (b.y1 - b.y0);
    EXPECT_GT(inked, area / 60) << what << ": no text drawn";
    EXPECT_LT(inked, area / 2) << what << ": a filled block, not text";
}

TEST_F(WebPageTest, TheMenuTheDeckAndTheMenuAgainDrawAsInTheWindow) {
    const Picture menuEn = load("menu-en.png");
    const Picture menuCn = load("menu-cn.png");
    const Picture play = load("play-cn.png");
    const Picture back = load("back-cn.png");
    for (const Picture* p : {&menuEn, &menuCn, &play, &back}) {
        ASSERT_TRUE(*p) << IMG_GetError();
        ASSERT_EQ(p->width(), 1280) << "the canvas fills a 1280x720 window";
        ASSERT_EQ(p->height(), 720);
        // Part of the hull lies under the menu, the ad card and the first hint.
        EXPECT_GT(p->count({0, 0, 1280, 720}, kHull, 8), 20000) << "the red hull";
        EXPECT_GT(p->count({0, 480, 1280, 720}, kSea, 8), 20000) << "the sea";
    }

    expectText(menuCn, kTitle, kCream, "menu title (CN)");
    expectText(menuCn, kStart, kCream, "start button (CN)");
    EXPECT_GT(menuCn.distinctness(kTitle, kCream, kTextTolerance, 4), 0.3) << "钓鱼厨房: four different glyphs";
    EXPECT_GT(menuCn.distinctness(kStart, kCream, kTextTolerance, 4), 0.3) << "开始游戏: four different glyphs";
    expectText(menuEn, kTitle, kCream, "menu title (EN)");
    EXPECT_NE(menuCn.count(kTitle, kCream, kTextTolerance), menuEn.count(kTitle, kCream, kTextTolerance))
        << "the English title is another text";

    // The mouse click started the game: the menu stepped aside, the deck's buttons show.
    EXPECT_GT(menuCn.count(kStart, kGreen, 8), 10000);
    EXPECT_LT(play.count(kStart, kGreen, 8), 500);
    expectText(play, kShop, kInk, "shop button (CN)");
    expectText(play, kExit, kInk, "exit button (CN)");
    EXPECT_GT(play.distinctness(kExit, kInk, kTextTolerance, 3), 0.3) << "主菜单: three different glyphs";

    // The tap on the exit button brought the menu back.
    EXPECT_GT(back.count(kStart, kGreen, 8), 10000);
}

// A box of the 1280x720 reference screen on a page screenshot whose height the game fills
// at 16:9, centred (the phone held sideways).
Box onPhone(const Picture& p, Box b) {
    const double k = p.height() / 720.0;
    const int x0 = static_cast<int>((p.width() - 1280.0 * k) / 2.0);
    return {x0 + static_cast<int>(b.x0 * k), static_cast<int>(b.y0 * k), x0 + static_cast<int>(b.x1 * k),
            static_cast<int>(b.y1 * k)};
}

TEST_F(WebPageTest, ThePhoneShowsTheMenuInBothLanguagesAndTheOnScreenKeysFromTheFirstTouch) {
    const Picture menuEn = load("phone-menu-en.png");
    const Picture menuCn = load("phone-menu-cn.png");
    const Picture deck = load("phone-deck.png");
    const Picture mouse = load("play-cn.png");  // the desktop page after a mouse click, no touch yet
    for (const Picture* p : {&menuEn, &menuCn, &deck, &mouse}) ASSERT_TRUE(*p) << IMG_GetError();
    ASSERT_EQ(deck.width(), 844 * 3) << "a phone held sideways at pixel ratio 3";
    ASSERT_EQ(deck.height(), 390 * 3);

    expectText(menuEn, onPhone(menuEn, kTitle), kCream, "menu title on the phone (EN)");
    expectText(menuCn, onPhone(menuCn, kTitle), kCream, "menu title on the phone (CN)");
    EXPECT_GT(menuCn.distinctness(onPhone(menuCn, kTitle), kCream, kTextTolerance, 4), 0.3) << "钓鱼厨房";
    EXPECT_NE(menuCn.count(onPhone(menuCn, kTitle), kCream, kTextTolerance),
              menuEn.count(onPhone(menuEn, kTitle), kCream, kTextTolerance));

    // The keys' faces at the bottom corners: light, a little of the sea showing through.
    constexpr Rgb kKeyFace{180, 197, 202};
    const Box keys[] = {{44, 596, 124, 676}, {184, 596, 264, 676}, {1143, 583, 1233, 673}};
    for (const Box& key : keys) {
        const Box phoneKey = onPhone(deck, key);
        const int phoneArea = (phoneKey.x1 - phoneKey.x0) * (phoneKey.y1 - phoneKey.y0);
        EXPECT_GT(deck.count(phoneKey, kKeyFace, 12), phoneArea * 2 / 5) << "a key drawn on the phone at " << key.x0;
        EXPECT_LT(mouse.count(key, kKeyFace, 12), (key.x1 - key.x0) * (key.y1 - key.y0) / 20)
            << "a key drawn for the mouse at " << key.x0;
    }
}

}  // namespace

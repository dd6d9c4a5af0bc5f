// The open shop in a real window on a private Xvfb display, in Chinese and in English:
// opaque panels (nothing of the deck or the sky shows through), the translated titles,
// and the line that marks what is equipped.

#include "support/window_test.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace fg::test;

namespace {

constexpr Rgb kWindow = hex(0x1B2633), kPanel = hex(0x353D47), kCream = hex(0xF4E9D8), kGold = hex(0xF2B632),
              kGreen = hex(0x43A047);
constexpr int kFlat = 3;            // an opaque fill is one colour, give or take rounding
constexpr int kTextTolerance = 40;

// Where the shop puts its parts (1280x720, the window centred).
constexpr Box kWindowMargin{128, 160, 148, 540};      // the window's own fill left of the knife panel
constexpr Box kKnifeBackground{160, 220, 240, 296};   // the knife panel's fill beside its picture
constexpr Box kRodBackground{492, 220, 570, 296};     // over the cabin and the sky behind
constexpr Box kHookTitle{830, 298, 1114, 348};        // 铁鱼钩 / Iron Hook, gold
constexpr Box kHookEquipped{830, 372, 1114, 402};     // 已装备：拟饵钩 / Equipped: Lure, green

struct ShopWindowTest : WindowTest {
    void SetUp() override {
        WindowTest::SetUp();
        if (!windowReady()) return;
        dir.write("shop.json", R"([{"frames": 30}, {"frames": 1, "click": "Main Menu/Panel/Start Button"},
                                   {"frames": 30}, {"frames": 1, "click": "In-Game Panel/Shop Button"},
                                   {"frames": 60}])");
    }
    Picture shot(const std::string& language) {
        return windowShot("shop-" + language, {"--save-dir", (dir.path() / ("save-" + language)).string(), "--lang",
                                               language, "--script", (dir.path() / "shop.json").string(), "--frames",
                                               "120"});
    }
    static int area(Box b) { return (b.x1 - b.x0) * (b.y1 - b.y0); }
};

TEST_F(ShopWindowTest, TheOpenShopIsOpaqueTranslatedAndMarksTheEquippedItems) {
    const Picture cn = shot("CN");
    const Picture en = shot("EN");
    for (const Picture* p : {&cn, &en}) {
        ASSERT_TRUE(*p) << IMG_GetError();
        EXPECT_EQ(p->count(kWindowMargin, kWindow, kFlat), area(kWindowMargin)) << "the window is opaque";
        EXPECT_EQ(p->count(kKnifeBackground, kPanel, kFlat), area(kKnifeBackground)) << "the knife panel is opaque";
        EXPECT_EQ(p->count(kRodBackground, kPanel, kFlat), area(kRodBackground)) << "the rod panel is opaque";
        EXPECT_GT(p->count(kHookTitle, kGold, kTextTolerance), area(kHookTitle) / 60) << "the hook's title";
        EXPECT_GT(p->count(kHookEquipped, kGreen, kTextTolerance), area(kHookEquipped) / 60) << "the equipped line";
    }
    EXPECT_GT(cn.distinctness(kHookTitle, kGold, kTextTolerance, 3), 0.3) << "铁鱼钩: three different glyphs";
    EXPECT_NE(cn.count(kHookTitle, kGold, kTextTolerance), en.count(kHookTitle, kGold, kTextTolerance))
        << "the English title is another text";
    EXPECT_NE(cn.count(kHookEquipped, kGreen, kTextTolerance), en.count(kHookEquipped, kGreen, kTextTolerance));
    (void)kCream;
}

}  // namespace

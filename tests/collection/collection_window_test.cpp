// The collection screen in a real window on a private Xvfb display, in Chinese and in
// English: one caught kind as a sand card with its name, the others as dark cards, the
// title drawn as text (distinct Chinese glyphs), and the counter in each language.

#include "support/window_test.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <memory>
#include "test_paths.h"

using namespace fg::test;

namespace {

constexpr Rgb kSand = hex(0xF4E9D8), kSlate = hex(0x2C3A4A), kGold = hex(0xF2B632), kInk = hex(0x1B2633);
constexpr int kTextTolerance = 40;

// Where the screen puts things (1280x720): the window centred, cards of 292x148 in a row for
// each depth band (four shallow and four middle kinds, three deep and three abyss ones).
constexpr Box kTitle{52, 22, 452, 78};
constexpr Box kCounter{460, 32, 1020, 72};
constexpr Box kFirstCard{41, 84, 333, 232};
constexpr Box kFirstName{141, 90, 327, 122};  // the caught kind's name, ink on sand
constexpr Box kOtherCards{41, 240, 1239, 700};  // the middle, deep and abyss rows
constexpr int kCardArea = 292 * 148;

struct CollectionWindowTest : WindowTest {
    void SetUp() override {
        WindowTest::SetUp();
        if (!windowReady()) return;
        dir.write("open.json", R"([{"frames": 30}, {"frames": 1, "click": "Main Menu/Collection Button"},
                                   {"frames": 30}])");
    }
    Picture shot(const std::string& language) {
        const auto save = dir.path() / ("save-" + language);
        for (const auto& [key, value] : {std::pair{"Collection.Sardine.caught", "3"}, {"Collection.Sardine.best", "18"}})
            EXPECT_EQ(runProcess(FG_GAME_EXE, {"save", "--save-dir", save.string(), "set", key, "--int", value}).exitCode,
                      0);
        return windowShot("collection-" + language, {"--save-dir", save.string(), "--lang", language, "--script",
                                                     (dir.path() / "open.json").string(), "--frames", "60"});
    }
};

TEST_F(CollectionWindowTest, OneCaughtKindAmongSilhouettesInBothLanguages) {
    const Picture cn = shot("CN");
    const Picture en = shot("EN");
    for (const Picture* p : {&cn, &en}) {
        ASSERT_TRUE(*p) << IMG_GetError();
        ASSERT_EQ(p->width(), 1280);
        EXPECT_GT(p->count(kFirstCard, kSand, 6), kCardArea / 3) << "the caught sardine's card is sand";
        EXPECT_GT(p->count(kOtherCards, kSlate, 6), 10 * kCardArea / 3) << "ten kinds of the deeper bands not caught yet";
        EXPECT_LT(p->count(kOtherCards, kSand, 6), 10 * kCardArea / 10) << "...with no sand cards among them";
        EXPECT_GT(p->count(kFirstName, kInk, kTextTolerance), 100) << "the sardine's name is written";
        EXPECT_GT(p->count(kTitle, kGold, kTextTolerance), 300) << "the title is drawn";
        EXPECT_GT(p->count(kCounter, kSand, kTextTolerance), 200) << "the counter is drawn";
    }
    EXPECT_GT(cn.distinctness(kTitle, kGold, kTextTolerance, 4), 0.3) << "鱼类图鉴: four different glyphs";
    EXPECT_NE(cn.count(kCounter, kSand, kTextTolerance), en.count(kCounter, kSand, kTextTolerance))
        << "the English counter is another text";
    EXPECT_NE(cn.count(kTitle, kGold, kTextTolerance), en.count(kTitle, kGold, kTextTolerance));
}

}  // namespace

// The characters' animation in a real window on a private Xvfb display: two frames of the
// cook's walk cycle a few frames apart show different poses (the legs' spread changes,
// not only the place), and the animation test scene draws its ledges, ball and
// platformer.

#include "support/window_test.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace fg::test;

namespace {

constexpr Rgb kTrousers = hex(0x1B2633), kBackLeg = hex(0x121A24), kPlank = hex(0xC89B63), kBall = hex(0xF2B632),
              kSky = hex(0x9ED8F5);

struct AnimationWindowTest : WindowTest {
    void SetUp() override {
        WindowTest::SetUp();
        if (!windowReady()) return;
        dir.write("walk.json", R"([{"frames": 5}, {"click": "Main Menu/Panel/Start Button"}, {"frames": 30},
                                   {"frames": 200, "hold": ["A"]}])");
    }
    Picture shot(const std::string& name, int frames, std::vector<std::string> extra) {
        std::vector<std::string> args{"--save-dir", (dir.path() / "save").string(), "--frames", std::to_string(frames)};
        args.insert(args.end(), extra.begin(), extra.end());
        return windowShot(name, args);
    }
};

// Left and right edges of the cook's trousers in the band of the deck where its legs are.
std::pair<int, int> legSpan(const Picture& p) {
    int lo = p.width(), hi = -1;
    for (int y = 360; y < 400; ++y)
        for (int x = 0; x < p.width(); ++x)
            if (p.near(x, y, kTrousers, 12) || p.near(x, y, kBackLeg, 12)) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
    return {lo, hi};
}

TEST_F(AnimationWindowTest, TwoFramesOfTheWalkCycleShowDifferentPoses) {
    const std::string walk = (dir.path() / "walk.json").string();
    // 5 frames at 60 a second: one picture of the 12-a-second cycle further on.
    const Picture first = shot("walk-60", 60, {"--script", walk});
    const Picture next = shot("walk-65", 65, {"--script", walk});
    ASSERT_TRUE(first && next) << IMG_GetError();
    const auto [lo1, hi1] = legSpan(first);
    const auto [lo2, hi2] = legSpan(next);
    ASSERT_GE(hi1, lo1) << "no legs found in frame 60";
    ASSERT_GE(hi2, lo2) << "no legs found in frame 65";
    EXPECT_GT(std::abs((hi2 - lo2) - (hi1 - lo1)), 3) << "the legs' spread changes between the two frames: "
                                                      << hi1 - lo1 << " then " << hi2 - lo2 << " px";
    EXPECT_LT(hi2, hi1) << "and the cook walked left";
}

TEST_F(AnimationWindowTest, TheAnimationTestSceneDrawsItsLedgesBallAndPlatformer) {
    const Picture p = shot("animation-test", 40, {"--scene", "AnimationTest"});
    ASSERT_TRUE(p) << IMG_GetError();
    EXPECT_GT(p.count({0, 600, 1280, 720}, kPlank, 10), 10000) << "the floor";
    EXPECT_GT(p.count({0, 300, 1280, 645}, kPlank, 10), 6000) << "the three ledges";
    EXPECT_GT(p.count({900, 150, 1150, 400}, kBall, 10), 3000) << "the ball";
    EXPECT_GT(p.count({0, 550, 400, 700}, kTrousers, 12), 50) << "the platformer character";
    EXPECT_GT(p.count({0, 0, 1280, 300}, kSky, 6), 200000) << "the sky behind";
}

}  // namespace

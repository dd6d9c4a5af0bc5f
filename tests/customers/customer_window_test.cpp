// Feeding in a real window on a private Xvfb display: the fisherman in his dinghy, his
// hunger display (label and a bar 20/50 full) and the meat chunk in the air between the
// boat and him, a third of a second after the throw.
#include "support/private_display.h"
#include "support/run_process.h"
#include "support/screenshot.h"
#include "support/test_world.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include "test_paths.h"

using namespace fg::test;

namespace {

constexpr Rgb kCoat = hex(0xF2B632), kMeat = hex(0xE8837A), kBarFill = hex(0xE53935), kBarBack = hex(0x0B2F4F),
              kCream = hex(0xF4E9D8);

// Where the deck view puts them with the character at the feeding zone (1280x720).
constexpr Box kFisherman{270, 380, 380, 470};
constexpr Box kHungerLabel{214, 325, 436, 360};
constexpr Box kHungerBar{214, 358, 436, 382};
constexpr Box kThrowArc{380, 250, 560, 400};  // between the boat's throwing point and the dinghy

TEST(CustomerWindowTest, TheCustomerItsHungerBarAndAChunkInFlightAreDrawn) {
    const std::string xvfb = findOnPath("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (package xvfb)";
    PrivateDisplay display(xvfb);
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";

    TempDir dir;
    const auto save = dir.path() / "save";
    ASSERT_EQ(runProcess(FG_GAME_EXE, {"save", "--save-dir", save.string(), "set-list", "Player.scaledFish", "Salmon",
                                       "Snapper"}).exitCode, 0);
    // Start, walk to the feeding zone, feed the salmon (50 - 30), 19 frames of flight.
    const std::filesystem::path script = std::filesystem::path(__FILE__).parent_path().parent_path() / "e2e/feed_during_lock.json";
    const auto file = dir.path() / "feeding.png";
    const ProcessResult r = runProcess(FG_GAME_EXE,
                                       {"--save-dir", save.string(), "--script", script.string(), "--frames", "200",
                                        "--screenshot", file.string()},
                                       {"DISPLAY=" + display.name()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Picture p(file);
    ASSERT_TRUE(p) << IMG_GetError();

    EXPECT_GT(p.count(kFisherman, kCoat, 12), 600) << "the fisherman's yellow oilskin";
    const int inked = p.count(kHungerLabel, kCream, 40);
    EXPECT_GT(inked, 150) << "the hunger label's text";
    EXPECT_LT(inked, 4000) << "text, not a filled block";
    const int fill = p.count(kHungerBar, kBarFill, 12), back = p.count(kHungerBar, kBarBack, 12);
    ASSERT_GT(fill + back, 1500) << "the hunger bar";
    EXPECT_NEAR(static_cast<double>(fill) / (fill + back), 20.0 / 50.0, 0.08) << "filled to the hunger left";
    EXPECT_GT(p.count(kThrowArc, kMeat, 12), 80) << "the chunk in the air";
}

}  // namespace

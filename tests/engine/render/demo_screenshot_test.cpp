// The demo scene drawn for real: in a window on a private Xvfb display, and off-screen
// in a headless run. Pixels are checked where the scene puts a sprite and labels.
#include "support/private_display.h"
#include "support/screenshot.h"
#include "support/test_world.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include "test_paths.h"

using namespace fg::test;

namespace {

constexpr float kPixelsPerUnit = 720.0f / 17.0f;  // the demo camera: size 8.5 at 720p

// World point of the demo scene (camera at the origin) to screen pixels.
SDL_Point screenOf(float x, float y) {
    return {static_cast<int>(640.0f + x * kPixelsPerUnit), static_cast<int>(360.0f - y * kPixelsPerUnit)};
}

void checkDemoPicture(const std::filesystem::path& file) {
    const Picture p(file);
    ASSERT_TRUE(p) << file << ": " << IMG_GetError();
    ASSERT_EQ(p.width(), 1280);
    ASSERT_EQ(p.height(), 720);

    // Sprites: the sun's flat yellow at its centre (world 10, 5.5), the boat's deck
    // band at the boat's centre (world -1, 0.4), and the sky from the camera.
    const SDL_Point sun = screenOf(10.0f, 5.5f);
    EXPECT_LE(distance(p.at(sun.x, sun.y), hex(0xF6D860)), 8) << "sun centre";
    const SDL_Point boat = screenOf(-1.0f, 0.4f);
    EXPECT_LE(distance(p.at(boat.x, boat.y + 5), hex(0x8A5A2B)), 8) << "boat centre";
    EXPECT_LE(distance(p.at(700, 250), hex(0x9ED8F5)), 4) << "sky";

    // The Chinese title: light text on the dark panel, in its box (40..428, 32..96).
    const int title = p.count({40, 32, 428, 96}, hex(0xF4E9D8), 40);
    EXPECT_GT(title, 600) << "light pixels of 钓鱼厨房";
    EXPECT_LT(title, 388 * 64 / 2) << "text, not a filled box";
    // The English label below it, with its gold rich-text words (40..428, 98..134).
    EXPECT_GT(p.count({40, 98, 428, 134}, hex(0xF4E9D8), 40), 150) << "light pixels of the English label";
    EXPECT_GT(p.count({40, 98, 428, 134}, hex(0xF2B632), 40), 80) << "<color=#F2B632> words";

    // The start button's green, and the unusable shop button dimmed away from its gold.
    EXPECT_LE(distance(p.at(1014, 630), hex(0x43A047)), 6) << "start button";
    EXPECT_GT(distance(p.at(1014, 542), hex(0xF2B632)), 60) << "shop button dimmed";
    // The slider: gold fill left of 65%, its track right of it (40..428 at y 147).
    EXPECT_LE(distance(p.at(100, 148), hex(0xF2B632)), 8) << "slider fill";
    EXPECT_GT(distance(p.at(400, 148), hex(0xF2B632)), 60) << "slider track";
}

TEST(DemoScreenshotTest, AWindowUnderXvfbShowsTheSpritesAndLabels) {
    const std::string binary = findOnPath("Xvfb");
    if (binary.empty()) GTEST_SKIP() << "Xvfb is not installed (package xvfb)";
    const PrivateDisplay server(binary);
    ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
    TempDir dir;
    const auto shot = dir.path() / "demo.png";
    const std::string cmd = "DISPLAY=" + server.name() + " " + FG_GAME_EXE + " --scene Demo --save-dir " +
                            (dir.path() / "save").string() + " --screenshot " + shot.string() + " --frames 30 2>" +
                            (dir.path() / "err").string();
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    checkDemoPicture(shot);
}

TEST(DemoScreenshotTest, AHeadlessRunDrawsTheSamePictureOffScreen) {
    TempDir dir;
    const auto shot = dir.path() / "demo.png";
    const std::string cmd = std::string("env -u DISPLAY ") + FG_GAME_EXE + " --headless --scene Demo --save-dir " +
                            (dir.path() / "save").string() + " --screenshot " + shot.string() + " --frames 30 >" +
                            (dir.path() / "out").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    checkDemoPicture(shot);
}

}  // namespace

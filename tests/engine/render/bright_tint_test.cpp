// A sprite tint above 1 brightens the picture (how a struck fish flashes), drawn off-screen
// by the real game on a scene of its own: a grey square plain, at 1.5 and at 3.
#include "support/run_process.h"
#include "support/screenshot.h"
#include "support/test_world.h"

#include <SDL_image.h>

#include <gtest/gtest.h>
#include "test_paths.h"

using namespace fg::test;

namespace {

// Writes a small asset folder with one scene of three equal grey squares, runs the game as a
// separate process for two frames, and samples the screenshot at each square's centre. The plain
// square gives the reference colour, and the other two must show it multiplied by their tint. The
// exit code is checked before the picture is opened, so a failed run reports its own error text.
TEST(BrightTintTest, ChannelsAboveOneMultiplyTheBrightnessInsteadOfBeingCut) {
    TempDir assets;
    assets.write("scenes/build.json", R"({"scenes": [{"name": "Flash", "file": "scenes/flash"}]})");
    assets.write("sprites/grey.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128"
        viewBox="0 0 128 128"><rect width="128" height="128" fill="#404850"/></svg>)");
    assets.write("scenes/flash.json", R"({"scene": "Flash", "objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 8.5, "backgroundColor": "#000000"}]},
      {"name": "Plain", "position": [-4, 0], "components": [{"type": "SpriteRenderer", "sprite": "sprites/grey.svg"}]},
      {"name": "Half", "position": [0, 0],
       "components": [{"type": "SpriteRenderer", "sprite": "sprites/grey.svg", "color": [1.5, 1.5, 1.5, 1]}]},
      {"name": "Flash", "position": [4, 0],
       "components": [{"type": "SpriteRenderer", "sprite": "sprites/grey.svg", "color": [3, 3, 3, 1]}]}]})");
    TempDir out;
    const auto shot = out.path() / "flash.png";
    const ProcessResult r = runProcess(FG_GAME_EXE, {"--headless", "--assets", assets.path().string(), "--frames", "2",
                                                     "--screenshot", shot.string(), "--save-dir",
                                                     (out.path() / "save").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Picture p(shot);
    ASSERT_TRUE(p) << IMG_GetError();
    // An orthographic size of 8.5 is half the view's height, so 17 units fill 720 pixels: about
    // 42.35 pixels per unit. World x = -4 then lands at pixel 470.
    const float perUnit = 720.0f / 17.0f;
    auto at = [&](float x) { return p.at(static_cast<int>(640.0f + x * perUnit), 360); };
    EXPECT_LE(distance(at(-4.0f), hex(0x404850)), 3) << "plain";
    // 0x404850 is (64, 72, 80). Times 1.5 it is (96, 108, 120), and times 3 it is (192, 216, 240),
    // still below 255, so no channel saturates.
    EXPECT_LE(distance(at(0.0f), Rgb{96, 108, 120}), 4) << "1.5 times as bright";
    EXPECT_LE(distance(at(4.0f), Rgb{192, 216, 240}), 6) << "3 times as bright";
}

}  // namespace

// Scripts click UI buttons by object path, in headless runs of the real game.
#include "app/input_script.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include "test_paths.h"

using namespace fg;
using namespace fg::test;
using ::testing::HasSubstr;

namespace {

// Follows scripted clicks from the parser to the running game. The parsing test steps a script
// player by hand to see on which frame a click falls. The others write a script, start the game
// through the shell on the Demo scene and collect the exit code and both output streams from
// files. The effect of a click is read from the dump's log, where each press of the start button
// leaves one line.
struct GameRun {
    int code;
    std::string out, err;
};

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

GameRun runGame(const TempDir& dir, const std::string& script, const std::string& extra = "--scene Demo") {
    dir.write("script.json", script);
    const auto p = dir.path();
    // The command is plain text for the shell, so extra can carry several options separated by
    // spaces.
    const std::string cmd = std::string(FG_GAME_EXE) + " --headless " + extra + " --save-dir " + (p / "save").string() +
                            " --script " + (p / "script.json").string() + " >" + (p / "out").string() + " 2>" +
                            (p / "err").string();
    const int status = std::system(cmd.c_str());
    // A run that did not exit normally gives -1, which matches none of the expected codes.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(p / "out"), readAll(p / "err")};
}

int reversals(const GameRun& r) {
    const Json dump = Json::parse(r.out);
    int n = 0;
    for (const Json& line : dump["log"])
        if (line["text"].get<std::string>() == "OrbitMotion on 'Orbiter' reversed") ++n;
    return n;
}

TEST(ScriptClickTest, ParsesClicksAndRejectsBadOnes) {
    const app::InputScript s = app::parseInputScript(R"([{"frames": 3}, {"click": "Canvas/Start Button", "frames": 2}])", "s");
    ASSERT_EQ(s.steps.size(), 2u);
    EXPECT_EQ(s.steps[1].click, "Canvas/Start Button");

    // The click belongs to the first frame of its step only.
    app::ScriptPlayer player(s);
    // Reused for each frame, as the player fills it in step by step. The loop makes one entry per
    // frame.
    Input input;
    std::vector<bool> clicked;
    while (!player.finished()) {
        player.fill(input);
        clicked.push_back(player.click() != nullptr);
    }
    // The first step gives three frames without a click; the second gives its click on frame 3 and
    // none on frame 4.
    EXPECT_EQ(clicked, (std::vector<bool>{false, false, false, true, false}));

    // A number, an empty path, and a click in a step of 0 frames, which has no frame to fall on.
    const char* bad[] = {R"([{"click": 3}])", R"([{"click": ""}])", R"([{"click": "A", "frames": 0}])"};
    for (const char* text : bad) EXPECT_THROW(app::parseInputScript(text, "s"), std::runtime_error) << text;
}

TEST(ScriptClickTest, ClicksUsableButtonsAndPassesOverUnusableOnes) {
    TempDir dir;
    // Click steps may leave out the frame count. Both buttons exist, so the run succeeds, and the
    // one reversal comes from the start button.
    const GameRun r = runGame(dir, R"([{"frames": 2}, {"click": "Canvas/Start Button"}, {"click": "Canvas/Shop Button"},
                                   {"frames": 1}])");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(reversals(r), 1) << "the shop button is not interactable: its click is ignored";
}

// The pointer position fits a 1280 x 720 screen: 1280 - 32 - 120 = 1128 and 720 - 32 - 36 = 652.
// Moving or resizing the button in the Demo scene means working it out again.
TEST(ScriptClickTest, PointerPressAndReleaseOnAButtonClicksIt) {
    TempDir dir;
    // The start button's centre: 32 px in from the bottom-right corner, 240 x 72.
    const GameRun r = runGame(dir, R"([{"frames": 1}, {"pointer": [1128, 652], "pointer_down": true, "frames": 2},
                                   {"pointer_down": false, "frames": 1}])");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(reversals(r), 1);
}

TEST(ScriptClickTest, APathWithoutAButtonStopsTheRunNamingThePath) {
    TempDir dir;
    // The second path, unlike the first, is named as a panel; both have to give the same message.
    for (const char* path : {"Canvas/No Such Button", "Canvas/Title Panel"}) {
        const GameRun r = runGame(dir, std::string(R"([{"frames": 1}, {"click": ")") + path + R"("}, {"frames": 5}])");
        // Code 2, the same as for a script that cannot be parsed, although this error appears
        // while the game is already running.
        EXPECT_EQ(r.code, 2) << path;
        EXPECT_THAT(r.err, HasSubstr(std::string("no UI button at object path '") + path + "'"));
        EXPECT_TRUE(r.out.empty()) << "no state dump for a failed script";
    }
}

}  // namespace

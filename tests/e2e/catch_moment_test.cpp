// The moment of a catch seen as a player sees it: a scripted dive ends with a mackerel just
// caught. Its gold "+1" line rises from just above where it was caught, the gauge at the top reads depth and
// time left, and the hook's trail runs behind the hull, in a window under Xvfb and
// off-screen in a headless run, in both languages.
#include "support/private_display.h"
#include "support/run_process.h"
#include "support/screenshot.h"
#include "support/test_world.h"

#include <nlohmann/json.hpp>

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include "test_paths.h"

using namespace fg::test;

namespace {

const std::string kScript = (std::filesystem::path(__FILE__).parent_path() / "catch_moment.json").string();
constexpr int kFrames = 201;  // the script's end: the mackerel was caught 6 frames before

void checkCatchMoment(const std::filesystem::path& file) {
    const Picture p(file);
    ASSERT_TRUE(p) << file << ": " << IMG_GetError();
    // The gold line just above where the hook (screen about 630, 360) took the mackerel, so
    // that the fish on the hook stays in sight.
    EXPECT_GT(p.count({560, 240, 960, 350}, hex(0xF2B632), 40), 400) << "gold text of the catch";
    // The gauge: light text on its dark plate at the top, between the counters and the buttons.
    EXPECT_GT(p.count({630, 16, 850, 88}, hex(0xF4E9D8), 40), 150) << "the depth and time-left gauge";
    // The trail starts at the firing point inside the hull's outline (screen x about 657, the
    // camera still on its way to the hook) and runs down out of it: over the hull its light
    // stroke would tint a good part of this box (which leaves room for the hull's rocking).
    EXPECT_GE(p.count({652, 190, 661, 218}, hex(0xD24B3E), 6), 9 * 28 - 10) << "the hull in front of the trail";
}

std::vector<std::string> args(const TempDir& dir, const std::string& lang, const std::filesystem::path& shot) {
    return {"--script", kScript, "--frames", std::to_string(kFrames), "--screenshot", shot.string(),
            "--lang", lang, "--save-dir", (dir.path() / ("save-" + lang)).string()};
}

TEST(CatchMomentEndToEndTest, HeadlessTheCaughtMackerelRisesInGoldInBothLanguages) {
    for (const std::string lang : {"CN", "EN"}) {
        SCOPED_TRACE(lang);
        TempDir dir;
        const auto shot = dir.path() / "catch.png";
        std::vector<std::string> a = args(dir, lang, shot);
        a.insert(a.begin(), "--headless");
        const ProcessResult r = runProcess(FG_GAME_EXE, a);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const nlohmann::json dump = nlohmann::json::parse(r.out);
        ASSERT_EQ(dump["unscaled"].size(), 1u);
        EXPECT_EQ(dump["unscaled"][0]["fishName"], "Mackerel");
        EXPECT_EQ(dump["launcher"], "Firing") << "still diving";
        checkCatchMoment(shot);
    }
}

TEST(CatchMomentEndToEndTest, AWindowUnderXvfbShowsTheSameMoment) {
    const std::string binary = findOnPath("Xvfb");
    if (binary.empty()) GTEST_SKIP() << "Xvfb is not installed (package xvfb)";
    const PrivateDisplay server(binary);
    ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
    TempDir dir;
    const auto shot = dir.path() / "catch.png";
    std::string cmd = "DISPLAY=" + server.name() + " " + FG_GAME_EXE;
    for (const std::string& a : args(dir, "EN", shot)) cmd += " '" + a + "'";
    cmd += " >" + (dir.path() / "out").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    checkCatchMoment(shot);
}

}  // namespace

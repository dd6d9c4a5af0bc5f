// The settings panel and the pause panel in a real window on a private Xvfb display, in
// Chinese and in English: opaque windows over the dimmed game and their translated titles;
// the remembered window size opens again, and mute silences the real mix (OpenAL's wave writer).

#include "support/window_test.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>
#include <filesystem>
#include <memory>
#include "test_paths.h"

using namespace fg::test;

namespace {

// Runs the real game as a separate process and judges it by what it leaves behind: a picture of
// its window, its save folder or a recorded sound file. The panel test feeds the game a script of
// clicks and key presses, then counts pixels of known colours inside fixed boxes. The size and
// mute tests first write settings with the game's own save command and then start the game on the
// same save folder. Runs that must not affect each other get folders of their own.
constexpr Rgb kWindow = hex(0x1B2633), kGold = hex(0xF2B632);
// The flat fill has to match almost exactly, while text needs a wide tolerance because glyph edges
// blend into the background.
constexpr int kFlat = 3;
constexpr int kTextTolerance = 40;

// One panel to photograph: the script that opens it from the main menu, and the two boxes to
// measure in the picture. The boxes are window pixels, so they hold for the 1280x720 layout alone.
struct Screen {
    const char* name;
    const char* script;
    Box margin;  // the window's own fill beside its buttons
    Box title;   // the gold title
};

// 1280x720, both windows centred.
const Screen kSettings{"settings",
                       R"([{"frames": 30}, {"frames": 1, "click": "Main Menu/Panel/Start Button"}, {"frames": 30},
                           {"frames": 1, "press": ["F1"]}, {"frames": 60}])",
                       {314, 150, 336, 600}, {440, 74, 840, 132}};
const Screen kPause{"pause",
                    R"([{"frames": 30}, {"frames": 1, "click": "Main Menu/Panel/Start Button"}, {"frames": 30},
                        {"frames": 1, "press": ["Escape"]}, {"frames": 60}])",
                    {424, 260, 470, 540}, {480, 176, 800, 244}};

struct SettingsWindowTest : WindowTest {
    // Screen name and language together name the script, the save folder and the picture, so the
    // four runs share no files and each starts from a fresh save. The script must be written
    // before the game starts.
    Picture shot(const Screen& screen, const std::string& language) {
        const std::string stem = std::string(screen.name) + "-" + language;
        dir.write(stem + ".json", screen.script);
        // 122 is the length of either script: 30 + 1 + 30 + 1 + 60 frames. A script made longer
        // needs this number raised as well, or the run ends before its last steps.
        return windowShot(stem, {"--save-dir", (dir.path() / ("save-" + stem)).string(), "--lang", language, "--script",
                                 (dir.path() / (stem + ".json")).string(), "--frames", "122"});
    }
    // Leaves out the right and bottom edges. The settings margin is 22 x 450 = 9900 pixels.
    static int area(Box b) { return (b.x1 - b.x0) * (b.y1 - b.y0); }
};

TEST_F(SettingsWindowTest, TheSettingsAndPausePanelsAreOpaqueAndTranslated) {
    for (const Screen* screen : {&kSettings, &kPause}) {
        const Picture cn = shot(*screen, "CN");
        const Picture en = shot(*screen, "EN");
        for (const Picture* p : {&cn, &en}) {
            ASSERT_TRUE(*p) << IMG_GetError();
            // Every pixel must match, so a single one with the game showing through fails the
            // check.
            EXPECT_EQ(p->count(screen->margin, kWindow, kFlat), area(screen->margin)) << screen->name << ": opaque";
            // Asks for gold on more than one pixel in 80: over 290 of the 23200 in the settings
            // title box.
            EXPECT_GT(p->count(screen->title, kGold, kTextTolerance), area(screen->title) / 80) << screen->name;
        }
        EXPECT_GT(cn.distinctness(screen->title, kGold, kTextTolerance, 2), 0.2) << screen->name << ": two glyphs";
        // Stands in for reading the text: the same title drawn in both runs would give equal
        // counts.
        EXPECT_NE(cn.count(screen->title, kGold, kTextTolerance), en.count(screen->title, kGold, kTextTolerance))
            << screen->name << ": the English title is another text";
    }
}

}  // namespace

namespace {

TEST_F(SettingsWindowTest, TheRememberedWindowSizeOpensAgain) {
    const auto save = dir.path() / "save-size";
    // Stored with --int because a size of another kind would not be read as a setting.
    for (const auto& [key, value] : {std::pair{"Settings.WindowWidth", "960"}, std::pair{"Settings.WindowHeight", "540"}})
        ASSERT_EQ(runProcess(FG_GAME_EXE, {"save", "--save-dir", save.string(), "set", key, "--int", value}).exitCode, 0);
    ProcessResult r;
    const Picture shot = windowShot("size", {"--save-dir", save.string(), "--frames", "40"}, &r);
    // Checked before the picture, so that a failed start reports the game's own error output.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(shot) << IMG_GetError();
    EXPECT_EQ(shot.width(), 960);
    EXPECT_EQ(shot.height(), 540);
}

// Asks for 16384 on both sides, then checks the window that opens and the value left in the save.
TEST_F(SettingsWindowTest, AStoredWindowLargerThanTheScreenOpensWithinItAndIsStoredSo) {
    const auto save = dir.path() / "save-huge";
    for (const char* key : {"Settings.WindowWidth", "Settings.WindowHeight"})
        ASSERT_EQ(runProcess(FG_GAME_EXE, {"save", "--save-dir", save.string(), "set", key, "--int", "16384"}).exitCode, 0);
    ProcessResult r;
    const Picture shot = windowShot("huge", {"--save-dir", save.string(), "--frames", "20"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(shot) << IMG_GetError();
    // The private display is 1280x720: the window and its frame stay inside it.
    EXPECT_LE(shot.width(), 1280 - 16);
    // Allows 1264x672 at most. The height is the tighter limit for a 16:9 window: 672 lines allow
    // a width of about 1194.
    EXPECT_LE(shot.height(), 720 - 48);
    // Read back by a new process, so the fitted width must have reached the save itself, replacing
    // 16384.
    const ProcessResult width = runProcess(FG_GAME_EXE, {"save", "--save-dir", save.string(), "get", "Settings.WindowWidth"});
    EXPECT_EQ(width.out, std::to_string(shot.width()) + "\n");
}

}  // namespace

namespace {

// The 16-bit samples of a RIFF WAVE file (any header), or none when it cannot be read.
std::vector<std::int16_t> wavSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples;
    // Starts after the 12 bytes of RIFF, file size and WAVE. Each chunk then has an 8-byte header,
    // a 4-byte name and a 4-byte size, which must fit in what is left. A file that could not be
    // opened gives an empty buffer and skips the loop.
    for (std::size_t i = 12; i + 8 <= b.size();) {
        std::uint32_t size = 0;
        std::memcpy(&size, &b[i + 4], 4);
        if (std::memcmp(&b[i], "data", 4) == 0) {
            // The size in the header may be larger than what was written, so it is cut to the
            // bytes present: 1000 announced with 600 left gives 300 samples.
            const std::size_t n = std::min<std::size_t>(size, b.size() - i - 8) / 2;
            samples.resize(n);
            std::memcpy(samples.data(), &b[i + 8], n * 2);
            break;
        }
        i += 8 + size;
    }
    return samples;
}

TEST_F(SettingsWindowTest, MuteSilencesWhatTheWindowPlays) {
    struct Mix {
        double rms = 0.0;
        int peak = 0;
        std::size_t samples = 0;
    };
    const auto record = [&](const std::string& name, bool muted) {
        const auto save = dir.path() / ("save-" + name);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda must
        // return a Mix.
        EXPECT_EQ(runProcess(FG_GAME_EXE, {"save", "--save-dir", save.string(), "set", "Settings.Muted", "--int",
                                           muted ? "1" : "0"}).exitCode, 0);
        const auto wav = dir.path() / (name + ".wav");
        runInWindow({"--save-dir", save.string(), "--frames", "90", "--audio-out", wav.string()});
        Mix mix;
        const std::vector<std::int16_t> samples = wavSamples(wav);
        double sum = 0.0;
        for (std::int16_t v : samples) {
            sum += static_cast<double>(v) * v;
            // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
            mix.peak = std::max(mix.peak, std::abs(static_cast<int>(v)));
        }
        mix.samples = samples.size();
        mix.rms = samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
        return mix;
    };
    const Mix loud = record("sound", false);
    // Without sound in the first run, silence in the second would prove nothing, so the test stops
    // here.
    if (loud.samples == 0) GTEST_SKIP() << "OpenAL's wave writer wrote nothing here";
    const Mix quiet = record("muted", true);
    EXPECT_GT(loud.rms, 100.0) << "the sea, the ambience and the music sound on the menu";
    // An empty recording has a peak of 0 and would pass the next check unnoticed.
    EXPECT_GT(quiet.samples, 0u);
    // The peak is used because one loud click would barely move the average.
    EXPECT_LE(quiet.peak, 2) << "muted: nothing but rounding reaches the mix";
}

}  // namespace

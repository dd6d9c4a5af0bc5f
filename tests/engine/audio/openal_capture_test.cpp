// What a player hears through OpenAL, captured by its wave writer (no sound card needed):
// the sea loop at quarter pitch from start-up, then at pitch 1 after EndFishing. And the
// fallback to the silent backend, with one warning, when no device opens.
#include "platform/audio.h"
#include "support/run_process.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include "test_paths.h"

using namespace fg;
using namespace fg::test;
using ::testing::HasSubstr;

namespace {

const std::string kTool = std::string(FG_TEST_TOOL_DIR) + "/audio_capture";

// Frequency of the left channel between two times, from its upward zero crossings.
double frequencyBetween(const AudioClip& mix, double from, double to) {
    const auto first = static_cast<std::size_t>(from * mix.sampleRate);
    const auto last = std::min(static_cast<std::size_t>(to * mix.sampleRate), mix.frameCount());
    std::size_t crossings = 0, firstCrossing = 0, lastCrossing = 0;
    for (std::size_t i = first + 1; i < last; ++i) {
        const int before = mix.samples[(i - 1) * mix.channels], now = mix.samples[i * mix.channels];
        if (before < 0 && now >= 0) {
            if (crossings == 0) firstCrossing = i;
            lastCrossing = i;
            ++crossings;
        }
    }
    if (crossings < 2) return 0.0;
    return static_cast<double>(crossings - 1) * mix.sampleRate / static_cast<double>(lastCrossing - firstCrossing);
}

double slideTime(const std::string& out) {
    const std::size_t at = out.find("slide-at ");
    return at == std::string::npos ? -1.0 : std::stod(out.substr(at + 9));
}

TEST(OpenAlCapture, SeaLoopSoundsAtQuarterPitchUntilEndFishingThenAtFullPitch) {
    TempDir dir;
    const std::string wav = (dir.path() / "mix.wav").string();
    const ProcessResult run = runProcess(kTool, {wav});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    if (run.out.find("backend: openal") == std::string::npos)
        GTEST_SKIP() << "OpenAL's wave writer did not open here: " << run.out;

    const std::shared_ptr<AudioClip> mix = loadWav(wav);
    const double slide = slideTime(run.out);
    ASSERT_GT(slide, 0.0) << run.out;
    ASSERT_GT(mix->length(), slide + 1.2) << "the capture is shorter than the run";
    // The 440 Hz sea tone at pitch 0.25, before the slide begins.
    EXPECT_NEAR(frequencyBetween(*mix, 0.15, slide - 0.05), 110.0, 3.0);
    // The slide takes 0.8 s; after it the tone is at pitch 1.
    EXPECT_NEAR(frequencyBetween(*mix, slide + 0.95, mix->length() - 0.1), 440.0, 6.0);
}

TEST(OpenAlCapture, DeviceThatCannotOpenFallsBackToSilenceWithOneWarning) {
    TempDir dir;
    const std::string wav = (dir.path() / "no such folder" / "mix.wav").string();
    const ProcessResult run = runProcess(kTool, {wav});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_THAT(run.out, HasSubstr("backend: silent"));
    std::istringstream lines(run.out);
    int warnings = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("[", 0) == 0) {
            ++warnings;
            EXPECT_THAT(line, HasSubstr("Sound is off"));
        }
    }
    EXPECT_EQ(warnings, 1) << run.out;
}

}  // namespace

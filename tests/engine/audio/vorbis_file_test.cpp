// The game's sounds as they ship (Ogg Vorbis in assets/sounds/): each one decodes to what
// tools/make_sounds synthesises, sample for sample in length and as loud over time, so a
// stale or damaged file, or a decoder that loses frames or mixes up channels, shows here.
// And bad files are errors that name them.
#include "platform/audio.h"
#include "support/run_process.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include "test_paths.h"

using namespace fg;
using namespace fg::test;
using ::testing::HasSubstr;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the file unformatted, so whitespace bytes are kept. A file that cannot be opened gives an
// empty vector and no error, which is why the caller checks the size before cutting pieces out of
// it.
Bytes readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(VorbisFile, EveryShippedSoundDecodesToWhatTheSoundToolMakes) {
    TempDir dir;
    const ProcessResult made = runProcess(FG_MAKE_SOUNDS_EXE, {dir.path().string()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const std::filesystem::path shipped = std::filesystem::path(FG_ASSET_DIR) / "sounds";
    TestWorld tw(std::filesystem::path(FG_ASSET_DIR));
    // The loader has to be registered before the first load of an AudioClip below.
    addAudioClipLoader(tw->assets());

    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        // The name without its extension pairs a freshly made WAV with the shipped .ogg and also
        // serves as the asset name.
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        ASSERT_TRUE(std::filesystem::exists(shipped / (name + ".ogg"))) << "make_sounds makes a sound that is not shipped";
        const std::shared_ptr<AudioClip> wav = loadWav(entry.path());
        const std::shared_ptr<AudioClip> ogg = tw->assets().load<AudioClip>("sounds/" + name);
        ASSERT_NE(ogg, nullptr);
        EXPECT_EQ(ogg->sampleRate, wav->sampleRate);
        EXPECT_EQ(ogg->channels, wav->channels);
        // Fatal on a mismatch, because the loops below index both clips with the WAV's sample
        // count and would run past a shorter one.
        ASSERT_EQ(ogg->samples.size(), wav->samples.size()) << "a loop or an ending would shift";
        // Lossy, and noise keeps none of its wave: the loudness over time (20 ms windows)
        // is what has to match.
        const std::size_t window = static_cast<std::size_t>(wav->sampleRate / 50 * wav->channels);
        // Both sums add up one root mean square per window. A window covers 20 ms of interleaved
        // samples: at 44100 Hz in stereo, 44100 / 50 * 2 = 1764.
        double loudness = 0.0, difference = 0.0;
        for (std::size_t at = 0; at < wav->samples.size(); at += window) {
            // The last window may be shorter, so the means divide by its real length, end - at.
            const std::size_t end = std::min(at + window, wav->samples.size());
            double a = 0.0, b = 0.0;
            for (std::size_t i = at; i < end; ++i) {
                a += static_cast<double>(wav->samples[i]) * wav->samples[i];
                b += static_cast<double>(ogg->samples[i]) * ogg->samples[i];
            }
            loudness += std::sqrt(a / static_cast<double>(end - at));
            // Taking the absolute value per window keeps a window that is too loud from cancelling
            // one that is too quiet.
            difference += std::abs(std::sqrt(a / static_cast<double>(end - at)) - std::sqrt(b / static_cast<double>(end - at)));
        }
        EXPECT_LT(difference, loudness * 0.15) << "loudness " << loudness << ", difference " << difference;
        ++compared;
    }
    // Each made sound was found among the shipped ones above, so equal counts leave no room for an
    // extra shipped file.
    EXPECT_EQ(compared, static_cast<int>(std::distance(std::filesystem::directory_iterator(shipped),
                                                       std::filesystem::directory_iterator())))
        << "a shipped sound that make_sounds no longer makes";
}

TEST(VorbisFile, BadFilesAreContentErrorsThatNameTheFile) {
    const Bytes good = readBytes(std::filesystem::path(FG_ASSET_DIR) / "sounds/pop.ogg");
    // Guards the fixed offsets 40 and 28 used next.
    ASSERT_GT(good.size(), 200u);
    Bytes headerOnly(good.begin(), good.begin() + 40);
    Bytes scrambled = good;
    // An Ogg page header has 27 bytes plus its segment table, one byte for the first Vorbis page.
    // Bytes 0 to 27 therefore survive, and the data is still recognised as Ogg but fails as
    // Vorbis.
    for (std::size_t i = 28; i < scrambled.size(); ++i) scrambled[i] = static_cast<std::uint8_t>(i * 37);
    struct Case {
        const char* what;
        Bytes bytes;
        const char* message;
    };
    const Case cases[] = {
        {"a WAV file", encodeWav(AudioClip{}), "not an Ogg file"},
        {"empty", Bytes{}, "not an Ogg file"},
        {"cut inside the first page", headerOnly, "Ogg Vorbis"},
        {"scrambled after the first page header", scrambled, "Ogg Vorbis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // The return value does not matter: returning at all is the failure. Another exception
            // type is not caught here and fails the test too.
            decodeVorbis(c.bytes, "sounds/broken.ogg");
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), HasSubstr("sounds/broken.ogg"));
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

}  // namespace

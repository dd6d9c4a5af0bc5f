// Decoding WAV files into clips, and the errors that name the file.
#include "platform/audio.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

using namespace fg;
using namespace fg::test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, as WAV requires: 0x1234 in two bytes becomes 34 12. Higher bytes that
// do not fit are dropped, and bytes must not exceed 4, since a 32-bit value cannot be shifted
// further.
void put(Bytes& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Reads exactly four characters and writes no terminator, so shorter names need padding, as in
// "fmt " with its space.
void tag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
}

void chunk(Bytes& b, const char* id, const Bytes& body) {
    tag(b, id);
    // The size field counts the body alone. The pad byte that brings an odd body to an even length
    // is left out of it.
    put(b, static_cast<std::uint32_t>(body.size()), 4);
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);
}

// Builds the body of a format chunk. In the extensible form the format field holds the marker
// 0xFFFE and the real code moves into the sub-format at the end.
Bytes fmtBody(std::uint16_t code, int channels, int rate, int bits, bool extensible = false) {
    Bytes f;
    put(f, extensible ? 0xFFFE : code, 2);
    put(f, static_cast<std::uint32_t>(channels), 2);
    put(f, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame: 44100 Hz stereo at 16 bits gives 176400 and 4.
    put(f, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    put(f, static_cast<std::uint32_t>(channels * bits / 8), 2);
    put(f, static_cast<std::uint32_t>(bits), 2);
    if (extensible) {
        // Size of the extension that follows: 2 bytes of valid bits, 4 of channel mask and 16 of
        // sub-format, made of the 2-byte code and the 14-byte tail.
        put(f, 22, 2);
        put(f, static_cast<std::uint32_t>(bits), 2);
        put(f, 3, 4);  // channel mask
        put(f, code, 2);
        const std::uint8_t tail[] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        f.insert(f.end(), std::begin(tail), std::end(tail));
    }
    return f;
}

// The body is built first because the RIFF header needs its size, which counts from "WAVE" on and
// leaves out the 8 bytes of tag and size. The optional LIST chunk makes the decoder skip an
// unknown chunk, pad byte included, to reach the format.
Bytes wavFile(const Bytes& fmt, const Bytes& data, bool listChunkFirst = false) {
    Bytes body;
    tag(body, "WAVE");
    if (listChunkFirst) chunk(body, "LIST", Bytes{'I', 'N', 'F', 'O', 'x'});  // odd size: padded
    chunk(body, "fmt ", fmt);
    chunk(body, "data", data);
    Bytes file;
    tag(file, "RIFF");
    put(file, static_cast<std::uint32_t>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

Bytes samples16(std::initializer_list<int> values) {
    Bytes d;
    // Negative values go through 16 bits as two's complement: -32768 becomes 0x8000 and is written
    // as 00 80.
    for (int v : values) put(d, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))), 2);
    return d;
}

TEST(WavFile, DecodesPlainAndExtensiblePcmOfEitherWidthAndChannelCount) {
    const auto mono8 = decodeWav(wavFile(fmtBody(1, 1, 8000, 8), Bytes{0, 128, 255}), "mono8.wav");
    EXPECT_EQ(mono8->sampleRate, 8000);
    EXPECT_EQ(mono8->channels, 1);
    // Eight-bit WAV samples are unsigned with silence at 128, so each becomes (v - 128) * 256 and
    // 255 gives 32512. The three data bytes are followed by a pad byte, which must not turn up as
    // a fourth sample.
    EXPECT_THAT(mono8->samples, ElementsAre(-32768, 0, 32512));

    const auto stereo16 = decodeWav(wavFile(fmtBody(1, 2, 44100, 16), samples16({1, -1, 32767, -32768}), true), "s.wav");
    EXPECT_EQ(stereo16->channels, 2);
    // Four samples in two channels are two frames.
    EXPECT_EQ(stereo16->frameCount(), 2u);
    EXPECT_THAT(stereo16->samples, ElementsAre(1, -1, 32767, -32768));

    // The header OpenAL's wave writer uses.
    const auto extensible = decodeWav(wavFile(fmtBody(1, 2, 48000, 16, true), samples16({5, 6})), "ext.wav");
    EXPECT_EQ(extensible->sampleRate, 48000);
    EXPECT_THAT(extensible->samples, ElementsAre(5, 6));
}

TEST(WavFile, LengthIsFramesOverRateAndEncodingRoundTrips) {
    AudioClip clip;
    clip.sampleRate = 22050;
    clip.channels = 2;
    // 66150 samples in two channels are 33075 frames, and at 22050 Hz that lasts 1.5 s.
    clip.samples.assign(22050 * 2 * 3 / 2, 7);  // 1.5 s of stereo
    EXPECT_DOUBLE_EQ(clip.length(), 1.5);
    const auto back = decodeWav(encodeWav(clip), "round.wav");
    EXPECT_EQ(back->sampleRate, 22050);
    EXPECT_EQ(back->channels, 2);
    EXPECT_EQ(back->samples, clip.samples);
}

TEST(WavFile, BadFilesAreContentErrorsThatNameTheFileAndTheProblem) {
    const Bytes good = wavFile(fmtBody(1, 1, 22050, 16), samples16({1, 2, 3, 4}));
    // The good file is a 44-byte header and 8 bytes of data. Cutting 3 leaves 5 data bytes where
    // the chunk still promises 8.
    Bytes cutData(good.begin(), good.end() - 3);
    // Byte 40 falls just after the "data" tag, so the chunk's size field is missing.
    Bytes cutHeader(good.begin(), good.begin() + 40);
    // Here the chunk sizes agree with the file, but three 16-bit samples make one and a half
    // stereo frames.
    Bytes halfFrame = wavFile(fmtBody(1, 2, 22050, 16), samples16({1, 2, 3}));
    struct Case {
        const char* what;
        Bytes bytes;
        const char* message;
    };
    // Where the format is the fault, the float, 24-bit and three-channel cases carry one whole
    // frame of data, so the error must come from the format and not from a short chunk. The text
    // that is not RIFF is 12 bytes long, so its tag is wrong rather than its length.
    const Case cases[] = {
        {"data cut short", cutData, "truncated"},
        {"header cut inside the data chunk", cutHeader, "truncated"},
        {"data ends inside a frame", halfFrame, "truncated"},
        {"float samples", wavFile(fmtBody(3, 1, 22050, 32), samples16({0, 0})), "32-bit float"},
        {"ADPCM", wavFile(fmtBody(2, 1, 22050, 4), Bytes{0, 0}), "ADPCM"},
        {"24-bit PCM", wavFile(fmtBody(1, 1, 22050, 24), Bytes{0, 0, 0}), "24-bit PCM"},
        {"three channels", wavFile(fmtBody(1, 3, 22050, 16), samples16({0, 0, 0})), "channel count 3"},
        {"not RIFF", Bytes{'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, "not a WAV file"},
        {"empty file", Bytes{}, "not a WAV file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            decodeWav(c.bytes, "sounds/broken.wav");
            // Reached only when decoding did not throw. An exception of another type is not caught
            // here and fails the test too.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), HasSubstr("sounds/broken.wav"));
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

TEST(WavFile, AssetStoreLoadsWavByPathOnceAnAudioSystemIsThere) {
    TempDir dir;
    AudioClip clip;
    clip.samples = {1, 2, 3};
    const Bytes bytes = encodeWav(clip);
    dir.write("sounds/blip.wav", std::string(bytes.begin(), bytes.end()));
    dir.write("sounds/bad.wav", "RIFF....WAVEjunk");
    TestWorld tw(dir.path());
    // The loader is installed by hand, as this world has no audio system added to it.
    addAudioClipLoader(tw->assets());

    // Loaded without an extension, while the broken file below is asked for with .wav in its path.
    const auto loaded = tw->assets().load<AudioClip>("sounds/blip");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->name(), "blip");
    EXPECT_THAT(loaded->samples, ElementsAre(1, 2, 3));
    try {
        tw->assets().load("sounds/bad.wav");
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        // The message must give the full path on disk, not just the path inside the content
        // folder.
        EXPECT_THAT(e.what(), HasSubstr((dir.path() / "sounds/bad.wav").string()));
    }
}

}  // namespace

// The silent backend keeps time for each source by the engine's unscaled frame clock.
#include "engine/headless/silent_audio.h"
#include "support/silent_clip.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

using namespace fg;
using namespace fg::test;
using ::testing::HasSubstr;

namespace {

// Log lines (at any level, or at `level`) that contain `text`.
std::size_t linesWith(const CaptureSink& log, std::string_view text, std::optional<LogLevel> level = std::nullopt) {
    std::size_t n = 0;
    for (const LogLine& line : log.lines)
        if ((!level || line.level == *level) && line.text.find(text) != std::string::npos) ++n;
    return n;
}

// One source in a world with the silent backend. Time moves only when a test runs frames, so each
// expected end can be worked out as a number of frames.
struct SilentAudioTest : ::testing::Test {
    TestWorld tw;
    SilentAudio* audio = nullptr;
    AudioSource* source = nullptr;

    void SetUp() override {
        // The world owns the backend; audio is a borrowed pointer, kept for asking playback
        // positions.
        audio = static_cast<SilentAudio*>(&tw->addSystem(std::make_unique<SilentAudio>(*tw)));
        source = tw->createObject("Speaker")->addComponent<AudioSource>();
    }
    // Frames of an exactly representable length, so sums are exact.
    int framesUntilSilent(double dt, int limit = 1000) {
        // At least one frame runs before the first check, so a source that is already silent gives
        // 1. A sound that outlasts the limit gives -1 and fails the comparison instead of looping
        // forever.
        for (int n = 1; n <= limit; ++n) {
            tw.frames(1, dt);
            if (!source->isPlaying()) return n;
        }
        return -1;
    }
};

TEST_F(SilentAudioTest, ClipSoundsForItsLengthOverThePitch) {
    struct Case {
        double length;
        float pitch;
        int frames;  // of 1/8 s until silent
    };
    // Frames are length / pitch / 0.125, so 1 s at pitch 0.25 lasts 4 s, or 32 frames. The 0.01 s
    // clip still takes one frame, because its end is noticed when a frame passes.
    const Case cases[] = {{1.0, 1.0f, 8}, {1.0, 2.0f, 4}, {1.0, 0.25f, 32}, {0.5, 0.5f, 8}, {0.01, 1.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " s at pitch " << c.pitch);
        source->setClip(clipOf(c.length));
        source->setPitch(c.pitch);
        source->play();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(framesUntilSilent(0.125), c.frames);
    }
}

TEST_F(SilentAudioTest, PitchChangedMidwayCountsEachStretchAtItsOwnSpeed) {
    source->setClip(clipOf(1.0));
    source->play();
    tw.frames(4, 0.125);  // 0.5 s of the clip at pitch 1
    EXPECT_DOUBLE_EQ(audio->playbackPosition(*source), 0.5);
    // The half second already played keeps its value, and only later frames count at half speed.
    // Seven of them add 0.4375 s, reaching 0.9375 s, and the eighth lands exactly on 1.0 s.
    source->setPitch(0.5f);
    tw.frames(7, 0.125);  // 0.4375 s more
    EXPECT_TRUE(source->isPlaying());
    tw.frames(1, 0.125);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentAudioTest, LoopNeverEndsAndTimeScaleZeroDoesNotPauseSound) {
    source->setClip(clipOf(0.5));
    source->setLoop(true);
    source->play();
    tw.frames(100, 0.125);
    EXPECT_TRUE(source->isPlaying());
    // 100 frames of 0.125 s over a 0.5 s clip are exactly 25 loops, so the position wraps back to
    // 0 without a rounding remainder.
    EXPECT_DOUBLE_EQ(audio->playbackPosition(*source), 0.0);  // 12.5 s: a whole number of loops
    tw.frames(1, 0.125);
    EXPECT_DOUBLE_EQ(audio->playbackPosition(*source), 0.125);

    AudioSource* other = tw->createObject("Other")->addComponent<AudioSource>();
    other->setClip(clipOf(0.25));
    // Frame time still advances at scale 0 for sound, so the 0.25 s clip ends after two frames.
    tw->setTimeScale(0.0f);
    other->play();
    tw.frames(2, 0.125);
    EXPECT_FALSE(other->isPlaying());
}

TEST_F(SilentAudioTest, OneShotOverlayKeepsThePlayingQueryTrueAndLeavesTheClip) {
    const auto main = clipOf(0.25);
    source->setClip(main);
    source->play();
    // One-shots sound alongside the main clip and each other. The source counts as playing until
    // the longest of the three ends, here after 1 s or 8 frames.
    source->playOneShot(clipOf(1.0));
    source->playOneShot(clipOf(0.5), 0.3f);
    EXPECT_EQ(source->clip(), main);
    tw.frames(2, 0.125);  // main clip over
    EXPECT_TRUE(source->isPlaying());
    tw.frames(5, 0.125);  // 0.875 s: the long one-shot still sounds
    EXPECT_TRUE(source->isPlaying());
    tw.frames(1, 0.125);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->clip(), main);

    // A null one-shot starts nothing. All earlier sounds are over by now, so the playing query
    // shows this directly.
    source->playOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
    source->playOneShot(clipOf(1.0));  // a one-shot alone is playing too
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(SilentAudioTest, StopNewClipAndDeactivationEndTheSound) {
    source->setClip(clipOf(1.0));
    source->play();
    source->playOneShot(clipOf(1.0));
    source->stop();  // also ends one-shots
    EXPECT_FALSE(source->isPlaying());

    source->play();
    source->playOneShot(clipOf(1.0));
    // The main clip is stopped by the change and the new one does not start by itself. What keeps
    // the source playing in the next check is the one-shot, with 0.875 s left.
    source->setClip(clipOf(2.0));  // stops the main clip only
    tw.frames(1, 0.125);
    EXPECT_TRUE(source->isPlaying());
    source->stop();

    source->play();
    // Deactivating the object silences the source at once, with no frame in between.
    source->gameObject().setActive(false);
    EXPECT_FALSE(source->isPlaying());
    // Playing while inactive is refused with a warning. The earlier play came while the object was
    // active, so exactly one such line is expected.
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(linesWith(tw.log, "cannot play while it is inactive", LogLevel::Warning), 1u);
}

TEST_F(SilentAudioTest, PlayWithoutAClipSoundsNothingAndReplayRestartsFromTheStart) {
    // No clip is set yet, so this must neither crash nor leave the source marked as playing.
    source->play();
    EXPECT_FALSE(source->isPlaying());
    source->setClip(clipOf(0.5));
    source->play();
    tw.frames(3, 0.125);
    // The clip lasts four frames and three have passed. Without the restart it would end in the
    // first frame of the next batch instead of surviving all three.
    source->play();  // from the beginning again: 0.5 s more
    tw.frames(3, 0.125);
    EXPECT_TRUE(source->isPlaying());
    tw.frames(1, 0.125);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentAudioTest, SourceMadeAfterADestroyedOneStartsSilentAndKeepsItsOwnTime) {
    source->setClip(clipOf(1.0));
    source->play();
    source->playOneShot(clipOf(1.0));
    tw->destroy(&source->gameObject());
    // The destruction goes through in this frame, before the next source is made. The old pointer
    // must not be used afterwards, so source is reassigned.
    tw.frames(1, 0.125);
    source = tw->createObject("Next")->addComponent<AudioSource>();
    EXPECT_FALSE(source->isPlaying());
    // A 0.25 s one-shot ends after two frames. Sounds left over from the destroyed source would
    // keep the new one playing for longer.
    source->playOneShot(clipOf(0.25));
    EXPECT_EQ(framesUntilSilent(0.125), 2);
}

TEST(AudioSourceWithoutSystem, PlaysNothingAndSaysHowToFixIt) {
    TestWorld tw;
    AudioSource* source = tw->createObject("Speaker")->addComponent<AudioSource>();
    source->setClip(clipOf(1.0));
    source->play();
    // The second call must not log again: a missing audio system is reported once, not at every
    // play.
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(linesWith(tw.log, "the world has no audio system", LogLevel::Error), 1u);
}

TEST(AudioSourceContent, FieldsAndClipComeFromATemplate) {
    TempDir dir;
    AudioClip clip;
    clip.sampleRate = 1000;
    clip.samples.assign(500, 0);
    const std::vector<std::uint8_t> bytes = encodeWav(clip);
    // Building the string from an iterator pair keeps the zero bytes of the WAV data, which a C
    // string would end at.
    dir.write("sounds/blip.wav", std::string(bytes.begin(), bytes.end()));
    dir.write("templates/speaker.json", R"({"object": {"name": "Speaker", "components": [
        {"type": "AudioSource", "clip": "sounds/blip", "volume": 0.5, "pitch": 2, "loop": true}]}})");
    TestWorld tw(dir.path());
    // The component type and the audio system are set up before the template is loaded, since the
    // template names both an AudioSource and a clip.
    registerAudioTypes(tw.registry);
    tw->addSystem(std::make_unique<SilentAudio>(*tw));

    GameObject* o = tw->instantiate(*tw->assets().load<Template>("templates/speaker"), nullptr);
    AudioSource* source = o->getComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    // The clip keeps the path as the template wrote it, without the .wav extension.
    EXPECT_EQ(source->clip()->path(), "sounds/blip");
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_FLOAT_EQ(source->pitch(), 2.0f);
    EXPECT_TRUE(source->loop());
}

}  // namespace

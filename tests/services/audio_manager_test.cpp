// The audio manager's pool, one-shots, instances, stop modes, real-time fades and the
// sea loop, on the silent backend.
#include "engine/headless/silent_audio.h"
#include "services/audio_manager.h"
#include "services/event_instance.h"
#include "support/silent_clip.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include "asset_dir.h"

using namespace fg;
using namespace fg::test;

namespace {

// The pitch slide a player should hear: start + t^5 (end - start), t = elapsed / duration.
float referencePitch(double elapsed, double duration, float start, float end) {
    const double t = std::min(elapsed / duration, 1.0);
    return static_cast<float>(start + std::pow(t, 5.0) * (end - start));
}

struct AudioManagerTest : ::testing::Test {
    TestWorld tw;
    std::shared_ptr<AudioClip> sea = clipOf(6.0);
    AudioManager* manager = nullptr;

    void SetUp() override {
        tw->addSystem(std::make_unique<SilentAudio>(*tw));
        manager = makeManager("Audio", sea);
    }
    AudioManager* makeManager(const std::string& name, std::shared_ptr<AudioClip> bgm) {
        auto m = std::make_unique<AudioManager>();
        m->seaBGM = std::move(bgm);
        return static_cast<AudioManager*>(tw->createObject(name)->addComponent(std::move(m)));
    }
    AudioSource* pooled(std::size_t i) { return manager->players.at(i).get(); }
    AudioSource* sea_source() { return manager->bgmInstance->source.get(); }
};

TEST_F(AudioManagerTest, CreationStartsTheSeaLoopOnTheFirstPooledSourceAtQuarterPitch) {
    EXPECT_EQ(AudioManager::instance.get(), manager);
    ASSERT_EQ(manager->players.size(), 1u);
    AudioSource* bgm = sea_source();
    EXPECT_EQ(bgm, pooled(0));
    EXPECT_EQ(&bgm->transform().parent()->gameObject(), &manager->gameObject());
    EXPECT_EQ(bgm->clip(), sea);
    EXPECT_FLOAT_EQ(bgm->pitch(), 0.25f);
    EXPECT_TRUE(bgm->loop());
    tw.frames(200, 0.25);  // 50 s: far past the clip's 24 s at quarter speed
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_FLOAT_EQ(bgm->pitch(), 0.25f);

    // A later manager leaves the first in use and removes its own object: one sea loop.
    Ref<GameObject> second(&makeManager("Audio 2", sea)->gameObject());
    tw.frames(1);
    EXPECT_EQ(AudioManager::instance.get(), manager);
    EXPECT_FALSE(second);
    EXPECT_EQ(manager->players.size(), 1u);
    EXPECT_TRUE(bgm->isPlaying());
}

TEST_F(AudioManagerTest, PoolReusesTheLowestSilentSourceAndGrowsOnlyWhenAllAreBusy) {
    const auto shot = clipOf(0.5);
    AudioManager::PlayOneShot(shot, {1, 2, 0});
    ASSERT_EQ(manager->players.size(), 2u);
    EXPECT_EQ(pooled(1)->position(), glm::vec3(1, 2, 0));
    EXPECT_TRUE(pooled(1)->isPlaying());
    EXPECT_EQ(pooled(1)->clip(), nullptr);  // an overlay leaves the clip alone

    AudioManager::PlayOneShot(shot, {3, 0, 0});  // the first still sounds
    ASSERT_EQ(manager->players.size(), 3u);

    tw.frames(4, 0.125);  // both one-shots over
    AudioManager::PlayOneShot(shot, {5, 0, 0});
    EXPECT_EQ(manager->players.size(), 3u);
    EXPECT_EQ(pooled(1)->position(), glm::vec3(5, 0, 0));
    EXPECT_TRUE(pooled(1)->isPlaying());
    EXPECT_FALSE(pooled(2)->isPlaying());

    EXPECT_EQ(manager->AvailibleSource(), pooled(2));
    EXPECT_EQ(manager->players.size(), 3u);  // asking does not make a source busy
}

TEST_F(AudioManagerTest, OneShotWithoutClipMovesAFreeSourceAndWithoutManagerDoesNothing) {
    AudioManager::PlayOneShot(nullptr, {4, 4, 0});
    ASSERT_EQ(manager->players.size(), 2u);
    EXPECT_EQ(pooled(1)->position(), glm::vec3(4, 4, 0));
    EXPECT_FALSE(pooled(1)->isPlaying());

    tw->destroy(&manager->gameObject());
    tw.frames(1);
    EXPECT_FALSE(AudioManager::instance);
    AudioManager::PlayOneShot(clipOf(1.0), {0, 0, 0});  // no manager: nothing, no error
    EXPECT_THROW(AudioManager::CreateInstance(clipOf(1.0)), std::logic_error);
}

TEST_F(AudioManagerTest, InstanceHoldsItsClipUntilStartAndStopNoneFreesTheSourceAtOnce) {
    const auto reel = clipOf(2.0);
    std::shared_ptr<EventInstance> handle = AudioManager::CreateInstance(reel);
    AudioSource* source = handle->source.get();
    ASSERT_EQ(source, pooled(1));
    EXPECT_EQ(source->clip(), reel);
    EXPECT_FALSE(source->isPlaying());
    handle->start();
    EXPECT_TRUE(source->isPlaying());
    tw.frames(3);

    handle->stop(AudioManager::STOP_MODE::NONE);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioManager::CreateInstance(clipOf(1.0))->source.get(), source);

    // An old handle drives whatever its source plays now.
    AudioManager::PlayOneShot(clipOf(1.0), {0, 0, 0});
    EXPECT_TRUE(source->isPlaying());
    handle->stop(AudioManager::STOP_MODE::NONE);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioManagerTest, FadeOutFollowsTheQuarterCircleThenStopsAndClearsTheClip) {
    std::shared_ptr<EventInstance> music = AudioManager::CreateInstance(clipOf(30.0));
    music->start();
    AudioSource* source = music->source.get();
    const float dt = 0.08f;
    tw.frames(1, dt);

    music->stop(AudioManager::STOP_MODE::ALLOWFADEOUT);  // first step at once: t = 0.1
    EXPECT_NEAR(source->volume(), std::sqrt(1.0 - 0.01), 1e-5);
    tw.frames(5, dt);  // t = 0.6
    EXPECT_NEAR(source->volume(), 0.8, 1e-5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NE(AudioManager::CreateInstance(nullptr)->source.get(), source);  // still busy

    tw.frames(3, dt);  // 0.72 s since the stop
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NE(source->clip(), nullptr);
    tw.frames(3, dt);  // past 0.8 s, and the closing step
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->clip(), nullptr);
    EXPECT_EQ(source->volume(), 0.0f);

    // Handing the source out again brings its volume back.
    EXPECT_EQ(AudioManager::CreateInstance(clipOf(1.0))->source.get(), source);
    EXPECT_EQ(source->volume(), 1.0f);
}

TEST_F(AudioManagerTest, PitchSlideFollowsTheFifthPowerCurveAndEndsExactlyOnItsEndValue) {
    AudioSource* bgm = sea_source();
    manager->EndFishing();
    tw.frames(60);
    ASSERT_EQ(bgm->pitch(), 1.0f);

    const float dt = 0.1f;
    tw.frames(1, dt);
    manager->BeginFishing();  // the first step runs at once with this frame's time
    for (int step = 1; step < 8; ++step) {  // 8 steps make 0.8 s
        SCOPED_TRACE(step);
        EXPECT_NEAR(bgm->pitch(), referencePitch(step * 0.1, 0.8, 1.0f, 0.25f), 1e-6);
        if (step == 4) {
            EXPECT_NEAR(bgm->pitch(), 0.9765625f, 1e-6);  // t = 0.5: 1/32 of the way
        }
        tw.frames(1, dt);
    }
    EXPECT_NEAR(bgm->pitch(), 0.25f, 1e-5);
    tw.frames(2, dt);  // the loop's last step and the closing one
    EXPECT_EQ(bgm->pitch(), 0.25f);

    // The slide starts from its own start value, whatever the pitch was.
    bgm->setPitch(3.0f);
    manager->EndFishing();
    EXPECT_NEAR(bgm->pitch(), 0.25f, 1e-4);
    tw.frames(10, dt);
    EXPECT_EQ(bgm->pitch(), 1.0f);
}

TEST_F(AudioManagerTest, FadesRunInRealTimeWhileTheGameIsPaused) {
    tw->setTimeScale(0.0f);
    AudioSource* bgm = sea_source();
    manager->EndFishing();
    std::shared_ptr<EventInstance> music = AudioManager::CreateInstance(clipOf(30.0));
    music->start();
    music->stop(AudioManager::STOP_MODE::ALLOWFADEOUT);
    tw.frames(52, 1.0 / 60.0);  // 0.87 s of real time, no game time
    EXPECT_EQ(tw->time().time, 0.0f);
    EXPECT_EQ(bgm->pitch(), 1.0f);
    EXPECT_FALSE(music->source->isPlaying());
    EXPECT_EQ(music->source->clip(), nullptr);
}

TEST_F(AudioManagerTest, StepValuesRiseEachFrameAndEndWithExactlyOne) {
    std::vector<float> steps;
    tw.frames(1, 0.3);
    manager->Fade(1.0f, [&steps](float t) { steps.push_back(t); });
    tw.frames(5, 0.3);
    // 0.3, 0.6, 0.9, then 1.2 (above 1) ends the loop, then the final 1.
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_NEAR(steps[0], 0.3f, 1e-6);
    EXPECT_NEAR(steps[3], 1.2f, 1e-6);
    EXPECT_EQ(steps[4], 1.0f);

    steps.clear();
    manager->Fade(0.0f, [&steps](float t) { steps.push_back(t); });
    EXPECT_EQ(steps, std::vector<float>{1.0f});
}

TEST_F(AudioManagerTest, StopOnAHandleWhoseSourceIsGoneDoesNothing) {
    std::shared_ptr<EventInstance> handle = AudioManager::CreateInstance(clipOf(1.0));
    tw->destroy(&manager->gameObject());
    tw.frames(1);
    EXPECT_FALSE(handle->source);
    handle->stop(AudioManager::STOP_MODE::NONE);
    handle->stop(AudioManager::STOP_MODE::ALLOWFADEOUT);
    EXPECT_THROW(handle->start(), std::logic_error);
}

TEST(AudioManagerContent, TemplateManagerPlaysTheGameSeaLoopAndSurvivesSceneLoads) {
    TempDir dir;
    std::filesystem::copy(std::filesystem::path(FG_ASSET_DIR) / "sounds", dir.path() / "sounds");
    std::filesystem::create_directories(dir.path() / "templates");
    std::filesystem::copy(std::filesystem::path(FG_ASSET_DIR) / "templates/audio_manager.json",
                          dir.path() / "templates/audio_manager.json");
    dir.write("scenes/build.json", R"({"scenes": [{"name": "A", "file": "scenes/a"}, {"name": "B", "file": "scenes/b"}]})");
    dir.write("scenes/a.json", R"({"scene": "A", "objects": [{"template": "templates/audio_manager"}]})");
    dir.write("scenes/b.json", R"({"scene": "B", "objects": []})");
    TestWorld tw(dir.path());
    registerAudioTypes(tw.registry);
    registerAudioServiceTypes(tw.registry);
    tw->addSystem(std::make_unique<SilentAudio>(*tw));
    tw->loadBuildList();
    tw->loadSceneNow("A");

    AudioManager* manager = AudioManager::instance.get();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->seaBGM, nullptr);
    EXPECT_GE(manager->seaBGM->length(), 4.0);
    EXPECT_LE(manager->seaBGM->length(), 8.0);
    tw->loadSceneNow("B");
    tw.frames(10);
    ASSERT_EQ(AudioManager::instance.get(), manager);
    EXPECT_TRUE(manager->bgmInstance->source->isPlaying());

    // Coming back to the scene that placed it leaves one manager and one sea loop.
    tw->loadSceneNow("A");
    tw.frames(2);
    EXPECT_EQ(AudioManager::instance.get(), manager);
    EXPECT_EQ(tw->findObjectsOfType<AudioManager>().size(), 1u);
}

}  // namespace

// The fishing and ocean sounds: the order of their listeners on the launcher, what one
// trip plays, the reel handle that outlives a stop, and the ocean sound finding the
// launcher of each new boat scene.
#include "fishing/fishing_sound_clips.h"
#include "fishing/fishing_sound_manger.h"
#include "fishing/hook_launcher.h"
#include "fishing/ocean_ambient_sound.h"
#include "fishing_world.h"
#include "services/event_instance.h"

#include <gtest/gtest.h>

using namespace fishing_test;
using Handler = fg::Delegate<void()>;

namespace {

// Fires the launcher's state events by hand and checks which clip then plays on which audio
// source, so no real dive is needed. Three components listen: one for splashes, one for the reel
// and one for the water's ambience and music. Their sounds mostly share the AudioManager's pool of
// sources, where a silent source is handed out again; that makes the order of listeners and the
// life of handles matter. Clips are told apart by pointer, not by content. The second fixture
// loads scenes from files to check that the ocean sound finds a new launcher after each load.
struct Clips {
    std::shared_ptr<fg::AudioClip> sea = clipOf(8), splash = clipOf(0.3), pullout = clipOf(0.3), reel = clipOf(2),
                                   drop = clipOf(2), in = clipOf(0.3), out = clipOf(0.3), ambientAbove = clipOf(20),
                                   musicAbove = clipOf(20), ambientBelow = clipOf(20), musicBelow = clipOf(20);
};

// Shared by both fixtures and unrelated to gtest's SetUp, from which it differs only by case.
void setUp(OceanAmbientSound& o, const Clips& c) {
    o.hookSplashIn = c.in;
    o.hookSplashOut = c.out;
    o.ambientSoundAbove = c.ambientAbove;
    o.musicAbove = c.musicAbove;
    o.ambientSoundBelow = c.ambientBelow;
    o.musicBelow = c.musicBelow;
}

struct FishingSoundsTest : ::testing::Test {
    FishingWorld fw;
    Clips c;
    AudioManager* audio = nullptr;
    HookLauncher* launcher = nullptr;
    FishingSoundClips* splashes = nullptr;
    FishingSoundManger* reel = nullptr;
    OceanAmbientSound* ocean = nullptr;
    // Sits on the sounds object itself, outside the pool, so its splash is checked separately from
    // those counted at the ocean's place.
    fg::AudioSource* ownSource = nullptr;

    void SetUp() override {
        audio = fw.add<AudioManager>(fw.object("Audio"), [&](AudioManager& a) { a.seaBGM = c.sea; });
        fg::GameObject* boat = fw.object("Boat");
        boat->setTag("PlayerBoat");
        launcher = fw.tw->createObject("Launcher", &boat->transform())->addComponent<HookLauncher>();
        fg::GameObject* sounds = fw.tw->createObject("Fishing Sounds", &boat->transform());
        ownSource = sounds->addComponent<fg::AudioSource>();
        // The order in which the components are created here, splashes, reel, then ocean, is the
        // order of listeners that the first test expects. Moving one of them changes that test and
        // also which pooled source each sound gets.
        splashes = fw.add<FishingSoundClips>(sounds, [&](FishingSoundClips& s) {
            s.splash = c.splash;
            s.pulloutSplash = c.pullout;
        });
        reel = fw.add<FishingSoundManger>(sounds, [&](FishingSoundManger& r) {
            r.reelingSound = c.reel;
            r.reelingDropSound = c.drop;
        });
        // Placed at (0, 50), away from the other objects, so that position alone identifies the
        // ocean's splashes in the pool.
        ocean = fw.add<OceanAmbientSound>(fw.object("Ocean", {0, 50}), [&](OceanAmbientSound& o) { setUp(o, c); });
        // Lets the components start and join the launcher; before this frame the events cannot be
        // relied on to reach them.
        fw.frames(1);
    }
    // Pooled sources sounding at the ocean object's place: its splashes.
    int splashesAtTheOcean() const {
        int n = 0;
        for (const auto& p : audio->players)
            if (p && p->isPlaying() && p->position() == glm::vec3(0, 50, 0)) ++n;
        return n;
    }
    static bool sounding(const std::shared_ptr<EventInstance>& h, const std::shared_ptr<fg::AudioClip>& clip) {
        // The clip is compared as well as the playing state, because a pooled source may since
        // have been given to another sound. A null handle or source counts as silent.
        return h && h->source && h->source->clip() == clip && h->source->isPlaying();
    }
};

TEST_F(FishingSoundsTest, ListenersJoinTheLauncherInTheOrderOfTheirComponents) {
    using L = std::vector<Handler>;
    // Compares the complete lists, so an extra, missing or swapped listener fails. Two handlers
    // are equal when they bind the same method to the same object.
    EXPECT_EQ(launcher->enterFiringStateEvent.handlers(),
              (L{Handler::bind<&FishingSoundClips::playsplashSound>(splashes),
                 Handler::bind<&FishingSoundManger::PlayReelIn>(reel),
                 Handler::bind<&OceanAmbientSound::playUnderwater>(ocean)}));
    EXPECT_EQ(launcher->enterRetractStateEvent.handlers(), (L{Handler::bind<&FishingSoundManger::PlayRetractSound>(reel)}));
    EXPECT_EQ(launcher->enterIdleStateEvent.handlers(),
              (L{Handler::bind<&FishingSoundClips::playPullSplashSound>(splashes),
                 Handler::bind<&FishingSoundManger::stopSounds>(reel),
                 Handler::bind<&OceanAmbientSound::playAbovewater>(ocean)}));

    ocean->FindHookLauncher();  // found again: still one pair of listeners
    EXPECT_EQ(launcher->enterIdleStateEvent.size(), 3u);
    EXPECT_EQ(launcher->enterFiringStateEvent.size(), 3u);

    splashes->gameObject().setActive(false);  // the splashes leave on deactivation for good
    splashes->gameObject().setActive(true);
    fw.frames(1);
    // Three listeners become two: the splashes do not rejoin on reactivation, while the reel,
    // which shares their object, is still counted.
    EXPECT_EQ(launcher->enterFiringStateEvent.size(), 2u);
    EXPECT_EQ(launcher->enterIdleStateEvent.size(), 2u);
}

TEST_F(FishingSoundsTest, OneTripPlaysSplashesReelNoisesAndSwitchesTheWaterPairs) {
    EXPECT_TRUE(sounding(ocean->ambientHandle(), c.ambientAbove)) << "start-up: above-water ambience";
    EXPECT_TRUE(sounding(ocean->musicHandle(), c.musicBelow)) << "with the below-water music";
    // Holds its own share of the first handle, so its source can still be examined after the ocean
    // has replaced it.
    const auto startAmbient = ocean->ambientHandle();

    // The listeners run inside invoke(), so their sounds can be checked at once, without stepping
    // a frame.
    launcher->enterFiringStateEvent.invoke();
    EXPECT_TRUE(ownSource->isPlaying()) << "the splash, on the component's own source";
    EXPECT_TRUE(sounding(reel->reelHandle(), c.drop));
    EXPECT_TRUE(sounding(ocean->ambientHandle(), c.ambientBelow));
    // The same music clip was playing at start-up, so this check alone shows no switch; the
    // changed ambience handle on the next line does.
    EXPECT_TRUE(sounding(ocean->musicHandle(), c.musicBelow));
    EXPECT_NE(ocean->ambientHandle(), startAmbient);
    EXPECT_EQ(splashesAtTheOcean(), 1) << "hookSplashIn once";
    // 60 frames of 1/60 s make one second, enough for the 0.8 s fade and also for the 0.3 s splash
    // clip counted below.
    fw.tw.frames(60, 1.0 / 60.0);  // the old pair has faded out in 0.8 s
    EXPECT_FALSE(startAmbient->source->isPlaying());
    EXPECT_EQ(splashesAtTheOcean(), 0);

    // Taken before the event, since reelHandle() afterwards answers for the reel-in sound.
    const auto lineOut = reel->reelHandle();
    launcher->enterRetractStateEvent.invoke();
    EXPECT_TRUE(sounding(reel->reelHandle(), c.reel));
    EXPECT_FALSE(sounding(lineOut, c.drop)) << "the reel replaces the line-out noise";

    fg::AudioSource* sea = audio->bgmInstance->source.get();
    // Moves the pitch off its normal value first; otherwise the check for 1.0 at the end would
    // pass even if nothing restored it.
    sea->setPitch(0.25f);
    launcher->enterIdleStateEvent.invoke();
    EXPECT_TRUE(ownSource->isPlaying()) << "the pull-out splash";
    // The reel stops; its freed source is the first silent one of the pool, so the ocean's
    // listener, which runs next, plays its splash there.
    EXPECT_EQ(reel->reelHandle()->source->position(), glm::vec3(0, 50, 0));
    fw.frames(1);
    EXPECT_EQ(fw.world().system<fg::SilentAudio>()->playbackPosition(*reel->reelHandle()->source), 0.0)
        << "the reel clip itself no longer plays";
    EXPECT_TRUE(sounding(ocean->ambientHandle(), c.ambientAbove));
    // The first time the above-water music is heard, as start-up paired the above-water ambience
    // with the below-water music.
    EXPECT_TRUE(sounding(ocean->musicHandle(), c.musicAbove));
    EXPECT_EQ(splashesAtTheOcean(), 1) << "hookSplashOut";
    fw.tw.frames(60, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(sea->pitch(), 1.0f) << "the sea loop is back at its normal pitch";
}

TEST_F(FishingSoundsTest, ASecondStopAlsoStopsWhatThePoolPutOnTheReelsSourceMeanwhile) {
    reel->PlayReelIn();
    // Only the address is kept, to recognise the same source when the pool gives it out again.
    const fg::AudioSource* reelSource = reel->reelHandle()->source.get();
    reel->stopSounds();
    EXPECT_FALSE(reelSource->isPlaying());
    const auto other = AudioManager::CreateInstance(clipOf(5));
    other->start();
    // The rest of the test means nothing unless the new sound landed on the reel's former source,
    // hence ASSERT.
    ASSERT_EQ(other->source.get(), reelSource) << "the pool hands out the silent source again";
    // The reel keeps its handle after a stop, so a second stop reaches the same source and
    // silences whatever plays there now. Code that calls stopSounds() twice has to reckon with
    // this.
    reel->stopSounds();
    EXPECT_FALSE(other->source->isPlaying());
}

// Works with scene files because the subject is what happens across loads. The files are written
// before the world is made, and the build list, which ties scene names to files, is read before
// any load by name.
struct OceanSceneTest : ::testing::Test {
    fg::test::TempDir dir;
    std::unique_ptr<FishingWorld> fw;
    Clips c;

    void SetUp() override {
        dir.write("scenes/build.json", R"({"scenes": [{"name": "Other", "file": "scenes/other"},
                                                      {"name": "Hub World", "file": "scenes/hub"}]})");
        dir.write("scenes/other.json", R"({"scene": "Other", "objects": []})");
        dir.write("scenes/hub.json", R"({"scene": "Hub World", "objects": [
            {"name": "Boat", "tag": "PlayerBoat", "children": [
              {"name": "Launcher", "components": [{"type": "HookLauncher"}]}]}]})");
        fw = std::make_unique<FishingWorld>(dir.path());
        fw->world().loadBuildList();
    }
    // The log keeps growing through the test, so this is a running total rather than a count per
    // scene.
    std::size_t warnings() const { return fw->tw.log.count("HookLauncher is null, reacquiring..."); }
};

TEST_F(OceanSceneTest, FindsTheLauncherOfEachNewBoatSceneAndIgnoresOtherScenes) {
    fw->world().loadSceneNow("Other");
    fw->add<AudioManager>(fw->object("Audio"), [&](AudioManager& a) { a.seaBGM = c.sea; });
    fg::GameObject* holder = fw->object("Ocean");
    // Without this mark the ocean object would go away with the scene it was made in, and there
    // would be nothing left to look for the next launcher.
    fw->world().markToSurvive(holder);
    OceanAmbientSound* ocean = fw->add<OceanAmbientSound>(holder, [&](OceanAmbientSound& o) { setUp(o, c); });
    fw->frames(3);
    EXPECT_EQ(ocean->HookLauncher.get(), nullptr);
    EXPECT_EQ(warnings(), 0u) << "no boat expected outside the boat scene";

    // The second visit is the one that matters most: the launcher of the first is gone by then,
    // and the ocean has to join the new one instead of keeping the old reference.
    for (std::size_t visit = 1; visit <= 2; ++visit) {
        fw->world().loadSceneNow("Hub World");
        fw->frames(3);
        EXPECT_EQ(warnings(), visit) << "one warning, then found in the first frame";
        // Looked up again on each visit because every load of the scene creates a new launcher.
        HookLauncher* launcher = fw->world().findObjectOfType<HookLauncher>();
        ASSERT_NE(launcher, nullptr);
        EXPECT_EQ(ocean->HookLauncher.get(), launcher);
        // Exactly one handler is expected, as this scene has no splash or reel component and the
        // ocean must not join twice.
        EXPECT_EQ(launcher->enterIdleStateEvent.handlers(),
                  std::vector<Handler>{Handler::bind<&OceanAmbientSound::playAbovewater>(ocean)});
        EXPECT_EQ(launcher->enterFiringStateEvent.size(), 1u);

        fw->world().loadSceneNow("Other");
        fw->frames(3);
        // The reference empties when the boat scene is left, and the unchanged warning count shows
        // that no search is reported there.
        EXPECT_EQ(ocean->HookLauncher.get(), nullptr);
        EXPECT_EQ(warnings(), visit);
    }
}

}  // namespace

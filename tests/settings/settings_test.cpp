// The pieces under the settings and the pause: the mix levels the audio manager gives its
// sources, the keys a paused game still reads, the stored settings read back from a
// hand-edited save, and the window requests of a headless run.
#include "engine/headless/memory_preference_store.h"
#include "engine/headless/silent_audio.h"
#include "platform/window.h"
#include "services/audio_manager.h"
#include "services/event_instance.h"
#include "app/collection_save_show.h"
#include "app/settings_save_show.h"
#include "settings/game_settings.h"
#include "settings/stored_setting_kinds.h"
#include "state/game_prefs.h"
#include "support/silent_clip.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

using namespace fg;
using namespace fg::test;

// Drives small parts of the game with no window or sound device and checks the state they leave
// behind. The preference tests route the game's preferences to a MemoryPreferenceStore through
// ScopedGamePrefs, which must stay alive for the whole test, then write keys by hand and compare
// what the loading, warning and listing code makes of them. The mix and window tests add a system
// to a TestWorld and step it by frames, because fades and window requests are carried out as
// frames pass. The key test needs no world, just an Input.
TEST(SettingsMixTest, TheSeaLoopFollowsTheMusicLevelAndEveryOtherSourceTheEffectsLevel) {
    TestWorld tw;
    tw->addSystem(std::make_unique<SilentAudio>(*tw));
    auto made = std::make_unique<AudioManager>();
    made->seaBGM = clipOf(6.0);
    // addComponent takes over the manager, so made is empty from here on and the returned pointer
    // is the way back to it. The sea clip is set before the hand-over, and the sea instance
    // already has its source on the next line.
    auto* manager = static_cast<AudioManager*>(tw->createObject("Audio")->addComponent(std::move(made)));
    AudioSource* sea = manager->bgmInstance->source.get();
    const std::shared_ptr<EventInstance> reel = AudioManager::CreateInstance(clipOf(2.0));
    reel->start();
    AudioManager::PlayOneShot(clipOf(1.0), {0, 0, 0});
    // One source each for the sea, the reel and the one-shot. The test holds no handle to the
    // one-shot, so it is reached below as players[2], the last one added; the fatal check guards
    // that index.
    ASSERT_EQ(manager->players.size(), 3u);

    manager->SetMix(0.3f, 0.6f);
    EXPECT_FLOAT_EQ(sea->mixGain(), 0.3f);
    // gain() combines the source's own volume with its mix level: 1.0 x 0.3 here.
    EXPECT_FLOAT_EQ(sea->gain(), 0.3f) << "the sea plays at full volume under the mix";
    EXPECT_FLOAT_EQ(reel->source->mixGain(), 0.6f);
    EXPECT_FLOAT_EQ(manager->players[2]->mixGain(), 0.6f);

    // A fade-out moves the volume, never the player's level; a source handed out anew
    // gets the effects level.
    reel->stop(AudioManager::STOP_MODE::ALLOWFADEOUT);
    // Ten frames of 0.1 s make 1.0 s, so the volume has reached 0 while the mix level must still
    // read 0.6. If the fade wrote to the mix level instead, a reused source would stay silent.
    tw.frames(10, 0.1);  // past the 0.8 s fade
    EXPECT_FLOAT_EQ(reel->source->volume(), 0.0f);
    EXPECT_FLOAT_EQ(reel->source->mixGain(), 0.6f);
    manager->SetMix(0.0f, 0.0f);  // mute
    // Asked for after the mute, so the source has to arrive with the current effects level of 0.
    // Arriving at full level, it would let the next sound through a muted game.
    AudioSource* next = manager->AvailibleSource();
    EXPECT_FLOAT_EQ(next->mixGain(), 0.0f);
    EXPECT_FLOAT_EQ(next->gain(), 0.0f);
    EXPECT_FLOAT_EQ(sea->gain(), 0.0f);
    EXPECT_TRUE(sea->isPlaying()) << "muted, not stopped: unmuting brings it back where it is";
}

// Every key is put down before the menu filter goes on, so the test shows that the filter works
// when a key is read, not when it is set. The key state underneath stays complete during the
// pause.
TEST(SettingsPauseKeysTest, APausedGameReadsOnlyTheKeysThatDriveMenus) {
    Input input;
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) input.setKey(static_cast<Key>(k), true);
    input.setMenuKeysOnly(true);
    for (Key menu : {Key::Escape, Key::P, Key::F1, Key::Tab, Key::Return, Key::Space, Key::LeftShift, Key::Down})
        EXPECT_TRUE(input.held(menu) && input.pressed(menu)) << keyName(menu);
    // The || inside EXPECT_FALSE makes the check fail if either reading lets the key through.
    for (Key game : {Key::A, Key::D, Key::E, Key::J, Key::K, Key::L, Key::F3})
        EXPECT_FALSE(input.held(game) || input.pressed(game)) << keyName(game);
    // No setKey follows, so E can read as held again just because its state was kept behind the
    // filter.
    input.setMenuKeysOnly(false);
    EXPECT_TRUE(input.held(Key::E)) << "keys held through the pause read again after it";
}

// Covers three states of the store in turn: empty, written by Store(), and overwritten by hand.
// The empty load has to come first, since Store() leaves values behind that would hide the
// defaults.
TEST(SettingsStoreTest, StoredSettingsReadBackAndHandEditedValuesAreBroughtInRange) {
    MemoryPreferenceStore store;
    ScopedGamePrefs prefs(store);
    GameSettings defaults = GameSettings::Load();
    EXPECT_FLOAT_EQ(defaults.musicVolume, 1.0f);
    EXPECT_FALSE(defaults.language);
    EXPECT_FALSE(defaults.windowSize);

    GameSettings chosen;
    chosen.musicVolume = 0.4f;
    chosen.effectsVolume = 0.0f;
    chosen.muted = true;
    chosen.language = MLanguage::EN;
    chosen.fullscreen = true;
    chosen.windowSize = glm::ivec2(1600, 900);
    chosen.Store();
    const GameSettings read = GameSettings::Load();
    EXPECT_FLOAT_EQ(read.musicVolume, 0.4f);
    EXPECT_FLOAT_EQ(read.effectsVolume, 0.0f);
    EXPECT_TRUE(read.muted);
    EXPECT_EQ(read.language, MLanguage::EN);
    EXPECT_TRUE(read.fullscreen);
    EXPECT_EQ(read.windowSize, glm::ivec2(1600, 900));
    // Muting changes the gain and leaves the stored level alone: musicVolume still reads 0.4, so
    // unmuting can return to it.
    EXPECT_FLOAT_EQ(read.musicGain(), 0.0f) << "muted";
    // Storing the settings must not create progress keys, or a save with nothing but settings
    // would look like a started game.
    for (const char* key : {"Money", "CurrentHook", "CurrentRod", "CurrentKnife"}) EXPECT_FALSE(store.hasKey(key));

    // One hand-edited save and what loading makes of it. An out-of-range volume is clamped, while
    // a window size outside the accepted range is dropped whole, both sides together.
    struct Edited {
        float volume;
        int width, height;
        const char* language;
        float expectedVolume;
        bool sizeKept;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each case overwrites the same four keys, so nothing carries over from the one before. The
    // volumes give 2.5 -> 1.0, -1.0 -> 0.0 and NaN -> the default 1.0. NaN needs its own case
    // because its comparisons are all false, so a plain clamp would pass it through. In the last
    // case the width alone is out of range, yet the height of 720 is dropped with it.
    for (const Edited& e : {Edited{2.5f, 1920, 1080, "EN", 1.0f, true}, Edited{-1.0f, 100, 50, "FR", 0.0f, false},
                            Edited{nan, 99999, 720, "", 1.0f, false}}) {
        store.setFloat(GameSettings::kMusicVolumeKey, e.volume);
        store.setInt(GameSettings::kWindowWidthKey, e.width);
        store.setInt(GameSettings::kWindowHeightKey, e.height);
        store.setString(GameSettings::kLanguageKey, e.language);
        const GameSettings s = GameSettings::Load();
        EXPECT_FLOAT_EQ(s.musicVolume, e.expectedVolume) << e.volume;
        EXPECT_EQ(s.windowSize.has_value(), e.sizeKept) << e.width << "x" << e.height;
        // The conversion to std::string compares the text; two const char pointers would compare
        // addresses.
        EXPECT_EQ(s.language.has_value(), std::string(e.language) == "EN") << e.language;
    }
}

TEST(SettingsStoreTest, HintsAreRememberedOneByOneAndForgottenTogether) {
    MemoryPreferenceStore store;
    ScopedGamePrefs prefs(store);
    EXPECT_FALSE(HintSeen(HintId::Shop));
    MarkHintSeen(HintId::Shop);
    MarkHintSeen(HintId::Walk);
    EXPECT_TRUE(HintSeen(HintId::Shop));
    EXPECT_FALSE(HintSeen(HintId::Dive));
    EXPECT_EQ(store.getInt("Hints.Shop"), 1);
    // A string under a key that normally holds a number: ForgetHints has to leave it alone
    // whatever its type.
    store.setString("Money", "kept");
    ForgetHints();
    for (const HintInfo& hint : AllHints()) EXPECT_FALSE(HintSeen(hint.id)) << hint.key;
    EXPECT_TRUE(store.hasKey("Money")) << "replaying hints touches only their keys";
}

// Follows one badly edited save through both reports: the log warnings, which cover values of the
// wrong kind, and the settings listing, which also shows values of the right kind that are not
// used as stored.
TEST(SettingsStoreTest, WronglyTypedValuesAreWarnedOfAndShownAsStoredBesideWhatIsUsed) {
    MemoryPreferenceStore store;
    ScopedGamePrefs prefs(store);
    store.setString(GameSettings::kMusicVolumeKey, "loud");
    store.setFloat(GameSettings::kEffectsVolumeKey, 7.0f);  // the right kind, out of range
    store.setFloat(GameSettings::kMutedKey, 1.0f);
    store.setInt(GameSettings::kLanguageKey, 1);
    store.setInt(GameSettings::kFullscreenKey, 1);
    store.setString("Hints.Walk", "yes");
    // An integer is the right kind for a hint, so 2 brings no warning, but the hint still counts
    // as not seen.
    store.setInt("Hints.Dive", 2);
    store.setInt("Hints.Shop", 1);

    CaptureSink log;
    Log warnings;
    // Declared after the sink and the log it connects, so it is destroyed before either of them.
    ScopedSink guard(warnings, log);
    WarnAboutMistypedSettings(warnings);
    std::vector<std::string> lines;
    for (const LogLine& line : log.lines) {
        EXPECT_EQ(line.level, LogLevel::Warning);
        lines.push_back(line.text);
    }
    // Comparing the whole list also proves what is absent: the effects volume of 7, the fullscreen
    // flag and the hints holding 2 and 1 bring no warning. The order is fixed too, settings before
    // hints.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "The save holds a string \"loud\" under Settings.MusicVolume, not a float: the default is used",
                         "The save holds a float 1 under Settings.Muted, not an integer: the default is used",
                         "The save holds an integer 1 under Settings.Language, not a string: the default is used",
                         "The save holds a string \"yes\" under Hints.Walk, not an integer: the default is used",
                     }));

    std::ostringstream shown;
    fg::app::showSettings(shown);
    const std::string expected[] = {
        "Music volume: 100% (stored: a string \"loud\", not a float: the default is used)\n",
        "Effects volume: 100% (stored: 7)\n",
        "Mute: off (stored: a float 1, not an integer: the default is used)\n",
        "Language: not chosen (stored: an integer 1, not a string: the default is used)\n",
        "Fullscreen: on\n",
        "Window: 1280x720 (not set: the default)\n",
        "Hints seen: Hints.Shop\n",
        "  Hints.Walk: stored a string \"yes\", not an integer: not seen\n",
        "  Hints.Dive: stored 2 (only 1 means seen): not seen\n",
    };
    // Looks for each line anywhere in the output, so the order of the lines is not checked; a
    // failure prints the missing line and then the full text.
    for (const std::string& line : expected) EXPECT_NE(shown.str().find(line), std::string::npos) << line << shown.str();
}

// The listing is compared as a whole, so order and wording both count. Fish come out by name
// although Tuna was stored first, and a key that does not fit the fish pattern goes to the end. A
// count of -4 reads as none with the stored number beside it, a missing best reads as not scaled
// yet, and the largest 32-bit count must print without wrapping.
TEST(SettingsStoreTest, SaveShowListsTheCollectionAsTheGameReadsIt) {
    MemoryPreferenceStore store;
    ScopedGamePrefs prefs(store);
    std::ostringstream empty;
    fg::app::showCollection(empty);
    EXPECT_EQ(empty.str(), "Collection: none caught\n");

    store.setInt("Collection.Tuna.caught", 3);
    store.setInt("Collection.Tuna.best", 40);
    store.setString("Collection.Cod.caught", "many");
    store.setInt("Collection.Eel.caught", -4);
    store.setInt("Collection.Eel.best", 7);
    store.setInt("Collection.Sardine.caught", 2147483647);
    store.setFloat("Collection.notes", 1.5f);
    std::ostringstream shown;
    fg::app::showCollection(shown);
    EXPECT_EQ(shown.str(),
              "Collection (Collection.<fish>.caught and .best):\n"
              "  Cod: caught unreadable (stored a string \"many\", not an integer), not scaled yet\n"
              "  Eel: caught none (stored -4), best 7\n"
              "  Sardine: caught 2147483647, not scaled yet\n"
              "  Tuna: caught 3, best 40\n"
              "  Collection.notes: 1.5 (not read by the game)\n");
}

TEST(SettingsWindowStateTest, WithoutAWindowTheRequestsTakeEffectAtTheEndOfTheFrame) {
    TestWorld tw;
    // The world owns the system; the cast gives back the concrete type, whose request fields the
    // test sets directly.
    auto& window = static_cast<WindowState&>(tw->addSystem(std::make_unique<WindowState>()));
    window.requestedFullscreen = true;
    window.requestedSize = glm::ivec2(1600, 900);
    tw.frames(1);
    EXPECT_TRUE(window.fullscreen);
    EXPECT_EQ(window.size, glm::ivec2(1600, 900));
    // Requests are used up once applied, so a later frame does not apply them again.
    EXPECT_FALSE(window.requestedFullscreen);
    EXPECT_FALSE(window.requestedSize);
}

// Settings, pause and first-time hints played by the real game on its real content,
// headless: the settings reach the mix and the save and survive a restart, the language
// reload keeps the player's state, --lang wins for one run, the pause freezes the deck and
// gives it back exactly, Esc that closes the shop does not pause, and each hint shows once.
#include "support/game_run.h"
#include "support/test_world.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace fg::test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Json = nlohmann::json;

namespace {

const std::filesystem::path kHere = std::filesystem::path(__FILE__).parent_path();

Json play(const std::filesystem::path& script, const std::filesystem::path& save,
          const std::vector<std::string>& options = {}) {
    return playScript(script, save, options);
}

std::vector<std::string> errors(const Json& dump) { return loggedProblems(dump, "error"); }

int countLogged(const Json& dump, const std::string& text) {
    return static_cast<int>(std::count_if(dump["log"].begin(), dump["log"].end(),
                                          [&](const Json& line) { return line["text"] == text; }));
}

}  // namespace

TEST(SettingsEndToEndTest, ChangedSettingsReachTheMixAndTheSaveAndTheLanguageReloadKeepsThePlayer) {
    TempDir dir;
    const auto save = dir.path() / "save";
    ASSERT_EQ(saveCommand(save, {"set", "Money", "--float", "250"}).exitCode, 0);
    ASSERT_EQ(saveCommand(save, {"set-list", "Player.scaledFish", "Salmon", "Sardine"}).exitCode, 0);

    // In play: music down three steps, effects down five, fullscreen on, the next window
    // size, then English, which reloads the boat scene.
    const Json changed = play(kHere / "settings_change.json", save);
    EXPECT_EQ(changed["scene"], "Hub World");
    EXPECT_EQ(changed["inGame"], true) << "the reload goes back into play, not to the menu";
    EXPECT_EQ(changed["menuShown"], false);
    EXPECT_EQ(changed["money"], 250.0);
    EXPECT_EQ(changed["scaled"].size(), 2u);
    EXPECT_EQ(changed["settings"]["language"], "EN");
    EXPECT_NEAR(changed["settings"]["musicVolume"].get<double>(), 0.7, 1e-6);
    EXPECT_NEAR(changed["settings"]["effectsVolume"].get<double>(), 0.5, 1e-6);
    EXPECT_NEAR(changed["mix"]["music"].get<double>(), 0.7, 1e-6);
    EXPECT_NEAR(changed["mix"]["effects"].get<double>(), 0.5, 1e-6);
    EXPECT_EQ(changed["settings"]["fullscreen"], true);
    EXPECT_EQ(changed["settings"]["windowSize"], Json::array({1600, 900}));
    EXPECT_EQ(countLogged(changed, "Settings: language EN, reloading Hub World"), 1);
    EXPECT_THAT(errors(changed), IsEmpty());

    // A restart without --lang: everything as it was left, in English.
    const Json again = play(kHere / "settings_restart.json", save);
    EXPECT_EQ(again["settings"], changed["settings"]);
    EXPECT_NEAR(again["mix"]["music"].get<double>(), 0.7, 1e-6);
    EXPECT_EQ(again["money"], 250.0);

    // --lang wins for one run and leaves the stored choice alone.
    const Json chinese = play(kHere / "settings_restart.json", save, {"--lang", "CN"});
    EXPECT_EQ(chinese["settings"]["language"], "CN");
    const ProcessResult shown = saveCommand(save, {"show"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_THAT(shown.out, HasSubstr("Money: 250\n"));
    EXPECT_THAT(shown.out, HasSubstr("Music volume: 70%\n"));
    EXPECT_THAT(shown.out, HasSubstr("Effects volume: 50%\n"));
    EXPECT_THAT(shown.out, HasSubstr("Mute: off\n"));
    EXPECT_THAT(shown.out, HasSubstr("Language: EN\n"));
    EXPECT_THAT(shown.out, HasSubstr("Fullscreen: on\n"));
    EXPECT_THAT(shown.out, HasSubstr("Window: 1600x900\n"));
}

TEST(SettingsEndToEndTest, StoredValuesOfTheWrongKindAreWarnedOfOnceEvenAcrossASceneReload) {
    TempDir dir;
    const auto save = dir.path() / "save";
    ASSERT_EQ(saveCommand(save, {"set", "Settings.Muted", "--string", "on"}).exitCode, 0);
    ASSERT_EQ(saveCommand(save, {"set", "Hints.Shop", "--float", "1"}).exitCode, 0);
    ASSERT_EQ(saveCommand(save, {"set", "Collection.Tuna.caught", "--int", "4"}).exitCode, 0);
    const ProcessResult before = saveCommand(save, {"show"});
    EXPECT_THAT(before.out, HasSubstr("Mute: off (stored: a string \"on\", not an integer: the default is used)\n"));
    EXPECT_THAT(before.out, HasSubstr("  Tuna: caught 4, not scaled yet\n"));

    // The settings change reloads the boat scene in English.
    const Json run = play(kHere / "settings_change.json", save);
    EXPECT_EQ(countLogged(run, "The save holds a string \"on\" under Settings.Muted, not an integer: the default is used"), 1);
    EXPECT_EQ(countLogged(run, "The save holds a float 1 under Hints.Shop, not an integer: the default is used"), 1);
    EXPECT_EQ(run["settings"]["muted"], false);
    EXPECT_THAT(errors(run), IsEmpty());
    // Changing a setting stores every setting in its own kind.
    EXPECT_THAT(saveCommand(save, {"show"}).out, HasSubstr("Mute: off\n"));
}

TEST(SettingsEndToEndTest, F1OpensTheSettingsOnTheMenuMuteSilencesBothAndEscClosesThem) {
    TempDir dir;
    const Json run = play(kHere / "settings_mute.json", dir.path() / "save");
    EXPECT_EQ(run["menuShown"], true);
    EXPECT_EQ(run["settingsOpen"], false) << "Esc closed the panel";
    EXPECT_EQ(run["paused"], false) << "the menu is not paused";
    EXPECT_EQ(run["settings"]["muted"], true);
    EXPECT_EQ(run["mix"], Json({{"music", 0.0}, {"effects", 0.0}}));
    const ProcessResult shown = saveCommand(dir.path() / "save", {"show"});
    EXPECT_THAT(shown.out, HasSubstr("Mute: on\n"));
    EXPECT_THAT(shown.out, HasSubstr("Language: not chosen"));
}

TEST(SettingsEndToEndTest, SettingsOpenedInPlayHoldTheGameAndEscClosesThemBeforeItResumes) {
    TempDir dir;
    // F1 in play (D held behind it), Esc; Esc pauses; the pause panel's settings; Esc.
    const Json run = play(kHere / "settings_hold_play.json", dir.path() / "save");
    EXPECT_EQ(run["playerX"], 2.0) << "no walking behind the settings";
    EXPECT_EQ(run["settingsOpen"], false);
    EXPECT_EQ(run["paused"], true) << "Esc closed the settings over the pause panel, not the pause";
    EXPECT_EQ(countLogged(run, "Game paused"), 2);
    EXPECT_EQ(countLogged(run, "Game resumed"), 1);
}

TEST(SettingsEndToEndTest, PauseFreezesTheDeckBlocksItsKeysAndResumesExactly) {
    TempDir dir;
    // Paused after a walk: D, E and J behind the pause panel do nothing.
    const Json held = play(kHere / "pause_hold.json", dir.path() / "held");
    EXPECT_EQ(held["paused"], true);
    EXPECT_EQ(held["timeScale"], 0.0);
    EXPECT_NEAR(held["playerX"].get<double>(), 4.5, 1e-3) << "the walk stopped where the pause found it";
    EXPECT_EQ(held["launcher"], "Idle") << "no cast while paused";
    EXPECT_EQ(held["hook"], "Lure");
    EXPECT_THAT(held["tips"], IsEmpty()) << "J was not even tried (it would have said the money is short)";

    // The same walk with a pause in the middle ends where it ends without one.
    const Json resumed = play(kHere / "pause_resume.json", dir.path() / "resumed");
    const Json straight = play(kHere / "pause_none.json", dir.path() / "straight");
    EXPECT_EQ(resumed["paused"], false);
    EXPECT_EQ(resumed["timeScale"], 1.0);
    EXPECT_EQ(resumed["playerX"], straight["playerX"]);
    EXPECT_EQ(resumed["camera"], straight["camera"]);
    EXPECT_EQ(resumed["launcher"], straight["launcher"]);
    EXPECT_EQ(countLogged(resumed, "Game paused"), 1);
    EXPECT_EQ(countLogged(resumed, "Game resumed"), 1);
}

TEST(SettingsEndToEndTest, LosingTheFocusOrMinimisingPausesAndThePanelResumesOrGoesToTheMenu) {
    TempDir dir;
    const Json focus = play(kHere / "pause_focus.json", dir.path() / "focus");
    EXPECT_EQ(focus["paused"], true) << "coming back does not resume by itself";
    EXPECT_EQ(focus["playerX"], 2.0);

    // Minimised: paused; the panel's resume; P pauses again; the panel's menu button.
    const Json panel = play(kHere / "pause_panel_resume.json", dir.path() / "panel");
    EXPECT_EQ(countLogged(panel, "Game paused"), 2);
    EXPECT_EQ(countLogged(panel, "Game resumed"), 2);
    EXPECT_EQ(panel["paused"], false);
    EXPECT_EQ(panel["timeScale"], 1.0);
    EXPECT_EQ(panel["menuShown"], true);
    EXPECT_EQ(panel["inGame"], false);
    EXPECT_THAT(strings(panel["placements"]), ElementsAre("HomePage", "PlayGame", "ReturnHomePage"));
}

TEST(SettingsEndToEndTest, ARewardedVideoRunsOnThroughAPauseAndPays) {
    TempDir dir;
    // The video button, then the window loses the focus half a second into the countdown.
    const Json run = play(kHere / "pause_during_video.json", dir.path() / "save");
    EXPECT_EQ(run["paused"], true);
    EXPECT_EQ(run["money"], 310.0) << "the 5-second countdown ended in real time and paid";
    EXPECT_THAT(strings(run["placements"]), ElementsAre("HomePage", "PlayGame", "WatchAddFunds"));

    // Esc while paused closes the video (unpaid, as always) and leaves the game paused.
    const Json closed = play(kHere / "pause_video_escape.json", dir.path() / "closed");
    EXPECT_EQ(closed["paused"], true);
    EXPECT_EQ(closed["money"], 10.0);
}

TEST(SettingsEndToEndTest, EscThatClosesTheShopOrAVideoDoesNotPause) {
    TempDir dir;
    const std::filesystem::path e2e = kHere.parent_path() / "e2e";
    const Json shop = play(e2e / "shop_blocks_deck.json", dir.path() / "shop");
    EXPECT_EQ(shop["shopOpen"], false);
    EXPECT_EQ(shop["paused"], false);
    const Json keys = play(e2e / "keyboard_only.json", dir.path() / "keys");
    EXPECT_EQ(keys["paused"], false);
    EXPECT_EQ(keys["shopOpen"], false);
}

TEST(SettingsEndToEndTest, EachHintShowsOnceAndReplayHintsShowsThemAgain) {
    TempDir dir;
    const auto save = dir.path() / "save";
    // Start, walk into the fishing zone, dive, skip the dive's hint.
    const Json first = play(kHere / "hints_first_dive.json", save);
    EXPECT_THAT(strings(first["hintsSeen"]), ElementsAre("Hints.Walk", "Hints.FishingZone", "Hints.Dive"));
    EXPECT_EQ(first["hint"], nullptr) << "skipped";
    for (const char* key : {"Hints.Walk", "Hints.FishingZone", "Hints.Dive"})
        EXPECT_EQ(countLogged(first, std::string("Hint shown: ") + key), 1) << key;

    // The same again on the same save: no hint shows.
    const Json second = play(kHere / "hints_first_dive.json", save);
    for (const Json& line : second["log"])
        EXPECT_THAT(line["text"].get<std::string>(), ::testing::Not(HasSubstr("Hint shown")));
    const ProcessResult shown = saveCommand(save, {"show"});
    EXPECT_THAT(shown.out, HasSubstr("Hints seen: Hints.Walk, Hints.FishingZone, Hints.Dive\n"));

    // "Replay hints" forgets them: the walk's hint shows again.
    const std::filesystem::path replay = dir.path() / "replay.json";
    {
        std::ofstream out(replay);
        out << R"([{"frames": 30}, {"frames": 1, "press": ["F1"]}, {"frames": 2},
                   {"frames": 1, "click": "Settings Overlay/Settings Panel/Window/Replay Hints Button"},
                   {"frames": 2}, {"frames": 1, "click": "Main Menu/Panel/Start Button"}, {"frames": 10}])";
    }
    const Json again = play(replay, save);
    EXPECT_EQ(again["settingsOpen"], false);
    EXPECT_EQ(again["hint"], "Hints.Walk");
    EXPECT_THAT(strings(again["hintsSeen"]), ElementsAre("Hints.Walk"));
}

TEST(SettingsEndToEndTest, TheShopTheZonesAFeedingAndTheScalingSceneEachShowTheirHintOnce) {
    TempDir dir;
    const auto save = dir.path() / "save";
    ASSERT_EQ(saveCommand(save, {"set-list", "Player.scaledFish", "Salmon", "Snapper"}).exitCode, 0);
    ASSERT_EQ(saveCommand(save, {"set-list", "Player.unscaledFish", "Sardine"}).exitCode, 0);
    // The shop opened and closed with Esc, a walk past the scaling zone to the feeding
    // zone, three feedings, then back to the scaling zone and into the scaling scene.
    const Json run = play(kHere / "hints_rest.json", save);
    EXPECT_EQ(run["scene"], "Scaling");
    EXPECT_EQ(run["paused"], false) << "the Esc that closed the shop did not pause";
    std::vector<std::string> shown;
    for (const Json& line : run["log"]) {
        const std::string text = line["text"];
        if (text.starts_with("Hint shown: ")) shown.push_back(text.substr(12));
    }
    EXPECT_THAT(shown, ElementsAre("Hints.Walk", "Hints.Shop", "Hints.ScalingZone", "Hints.FeedingZone",
                                   "Hints.Feeding", "Hints.Scaling"));
    EXPECT_EQ(run["hint"], "Hints.Scaling");
    EXPECT_THAT(errors(run), IsEmpty());
}

TEST(SettingsEndToEndTest, LeavingTheScalingSceneBySettingsOrPauseGivesTheUnfinishedFishBack) {
    TempDir dir;
    const auto save = dir.path() / "save";
    ASSERT_EQ(saveCommand(save, {"set-list", "Player.unscaledFish", "Sardine", "Mackerel"}).exitCode, 0);
    // Into the scaling scene with the sardine, English (the scene again, the same sardine),
    // then P and the pause panel's menu button: back on the boat's menu, both fish kept.
    const Json run = play(kHere / "scaling_language_menu.json", save);
    EXPECT_EQ(run["scene"], "Hub World");
    EXPECT_EQ(run["menuShown"], true);
    EXPECT_EQ(run["settings"]["language"], "EN");
    ASSERT_EQ(run["unscaled"].size(), 2u);
    EXPECT_EQ(run["unscaled"][0]["fishName"], "Sardine");
    EXPECT_EQ(run["unscaled"][1]["fishName"], "Mackerel");
    EXPECT_EQ(countLogged(run, "Top fish: Sardine"), 2) << "the reloaded scene scales the same fish";
    EXPECT_THAT(errors(run), IsEmpty());
    const ProcessResult list = saveCommand(save, {"get-list", "Player.unscaledFish"});
    EXPECT_EQ(list.out, "[\"Sardine\",\"Mackerel\"]\n");
}

// The player's state across real runs of the game on the shipped content: a fresh save,
// edits through `fishgalley save`, purchases that save, and damaged or foreign save files.
#include "support/run_process.h"
#include "support/test_world.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include "test_paths.h"

using namespace fg::test;
using ::testing::HasSubstr;
using Json = nlohmann::json;

namespace {

// Plays short scripts in separate game processes that share one save folder, so state passes from
// run to run through the file alone. Between the runs, the save command, also started as its own
// process, edits or reads that file. Each run's dump then shows what was restored, bought or
// reported. The order of the steps matters, since a later run starts from what the earlier ones
// left.
struct SaveEndToEndTest : ::testing::Test {
    TempDir dir;

    std::string saveDir() const { return (dir.path() / "save").string(); }

    // Runs the SaveTest scene with the script's steps; returns the dump.
    Json play(const std::string& steps) {
        dir.write("script.json", steps);
        const ProcessResult r = runProcess(FG_GAME_EXE, {"--headless", "--scene", "SaveTest", "--script",
                                                         (dir.path() / "script.json").string(), "--save-dir", saveDir()});
        // An EXPECT, since a fatal assertion cannot be used in a function that returns a value.
        // After a failed run the caller gets an empty object and its own checks fail as well.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.exitCode == 0 ? Json::parse(r.out) : Json::object();
    }
    ProcessResult save(std::vector<std::string> args) {
        // The word save has to be the first argument to reach the save command; its folder option
        // follows.
        args.insert(args.begin(), {"save", "--save-dir", saveDir()});
        return runProcess(FG_GAME_EXE, args);
    }
    static std::vector<std::string> lines(const Json& dump) {
        std::vector<std::string> texts;
        // Keeps the log's order and drops the levels, so tests can match on the text alone.
        for (const Json& l : dump["log"]) texts.push_back(l["text"]);
        return texts;
    }
};

// One press of each key is enough here: with a balance of 10 the purchases fail at once, without a
// second press.
const char* kPressJKL = R"([{"frames": 2}, {"frames": 2, "press": ["J", "K", "L"]}, {"frames": 2}])";
// A key purchase asks first: the second press buys.
const char* kPressJ = R"([{"frames": 2}, {"frames": 2, "press": ["J"]}, {"frames": 2}, {"frames": 2, "press": ["J"]}, {"frames": 2}])";

TEST_F(SaveEndToEndTest, AFreshSaveStartsFromTheDefaultsAndTheNextRunRestoresWhatWasSaved) {
    Json dump = play(kPressJKL);
    EXPECT_EQ(dump["money"], 10);
    EXPECT_EQ(dump["hook"], "Lure");
    EXPECT_EQ(dump["rod"], "Rod");
    EXPECT_EQ(dump["knife"], "1-ButterKnife");
    EXPECT_EQ(dump["unscaled"], Json::array());
    EXPECT_EQ(dump["scaled"], Json::array());
    // Each shop index stands just past the starting item: the second entry is offered.
    EXPECT_THAT(lines(dump), ::testing::IsSupersetOf({"Purchase of item.hook.iron Failed! | Player Balance: $10",
                                                      "Purchase of item.rod.carbon Failed! | Player Balance: $10",
                                                      "Purchase of item.knife.pocket Failed! | Player Balance: $10"}));

    // Edits the save the first run left behind, so the next run has to restore these values
    // instead of the defaults.
    ASSERT_EQ(save({"set", "Money", "--float", "1000"}).exitCode, 0);
    ASSERT_EQ(save({"set-list", "Player.unscaledFish", "Sardine", "Tuna"}).exitCode, 0);
    ASSERT_EQ(save({"set-list", "Player.scaledFish", "Salmon"}).exitCode, 0);

    // The purchase's listener saves the stats.
    dump = play(kPressJ);
    // The iron hook costs 90: 1000 - 90 = 910.
    EXPECT_THAT(lines(dump), ::testing::Contains("Purchase of item.hook.iron Successful! | Player Balance: $910"));
    EXPECT_EQ(dump["hook"], "IronHook");
    // The save lists names alone, yet the dump has values: a fish without a stored worth gets one
    // when it is loaded.
    EXPECT_EQ(dump["unscaled"], Json::parse(R"([{"fishName": "Sardine", "value": 8}, {"fishName": "Tuna", "value": 45}])"));
    EXPECT_EQ(dump["scaled"], Json::parse(R"([{"fishName": "Salmon", "value": 30}])"));

    // Read by another process after the game has ended, so the purchase must have reached the
    // file.
    const ProcessResult shown = save({"show"});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_THAT(shown.out, HasSubstr("Money: 910\n"));
    EXPECT_THAT(shown.out, HasSubstr("Hook: IronHook\n"));
    EXPECT_THAT(shown.out, HasSubstr("Unscaled fish (Player.unscaledFish): Sardine, Tuna\n"));

    // The hook track goes on after the restored hook.
    dump = play(kPressJ);
    // The starting point is the 910 saved by the previous run. A run that began from the defaults
    // would have 10 and could not buy.
    EXPECT_EQ(dump["money"], 610) << "910 less the steel hook's 300";
    EXPECT_EQ(dump["hook"], "SteelHook");
    EXPECT_THAT(lines(dump), ::testing::Contains("Purchase of item.hook.steel Successful! | Player Balance: $610"));
}

TEST_F(SaveEndToEndTest, AnUnreadableFishListIsReportedKeptAsideAndTheRunGoesOn) {
    ASSERT_EQ(save({"set-list", "Player.unscaledFish", "Sardine"}).exitCode, 0);
    // One list is good and the other is not, to show that the damage to one does not cost the
    // player the other.
    ASSERT_EQ(save({"set", "Player.scaledFish", "--string", "garbage!"}).exitCode, 0);
    const Json dump = play(R"([{"frames": 3}])");
    EXPECT_EQ(dump["scaled"], Json::array());
    EXPECT_EQ(dump["unscaled"].size(), 1u);
    // The log has to hold one line that is both an error and names the key; the two conditions met
    // by different lines do not count.
    bool reported = false;
    for (const Json& l : dump["log"])
        reported = reported || (l["level"] == "error" && l["text"].get<std::string>().find("'Player.scaledFish'") != std::string::npos);
    EXPECT_TRUE(reported) << dump["log"].dump();
    // The original text is moved to a second key, so what the game could not read can still be
    // recovered after the run.
    const ProcessResult kept = save({"get", "Player.scaledFish.unreadable"});
    EXPECT_EQ(kept.exitCode, 0);
    EXPECT_EQ(kept.out, "garbage!\n");
}

TEST_F(SaveEndToEndTest, ASaveFileThatIsNotAStoreEndsTheRunNamingItAndIsKept) {
    // Written before the run, so the game finds a foreign file where its store belongs.
    dir.write("save/prefs.sqlite3", "a note, not a database");
    dir.write("script.json", R"([{"frames": 1}])");
    // Started directly because play() expects exit code 0, while this run has to fail.
    const ProcessResult r = runProcess(FG_GAME_EXE, {"--headless", "--scene", "SaveTest", "--script",
                                                     (dir.path() / "script.json").string(), "--save-dir", saveDir()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.err, HasSubstr("prefs.sqlite3"));
    EXPECT_THAT(r.err, HasSubstr("not an SQLite database"));
    // The note must survive word for word: the game may not overwrite a file it does not
    // recognise.
    std::ifstream in(dir.path() / "save/prefs.sqlite3");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a note, not a database");
}

}  // namespace

// The executable's command line and the headless runner, end to end.
#include "support/run_process.h"
#include "support/test_world.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "test_paths.h"

using namespace fg::test;
using ::testing::HasSubstr;

namespace {

// Every run gets a save folder of its own, so tests never touch the player's save.
ProcessResult game(std::vector<std::string> args) {
    // The folder and the counter outlive each call, so successive runs get subfolders 0, 1, 2 and
    // so on. Two calls with equal arguments therefore both start with nothing saved, which the
    // comparison of two dumps at the end relies on.
    static TempDir saves;
    static int run = 0;
    // Tested on the first argument, so --headless has to lead the list. Command lines such as
    // --bogus and --help go through exactly as the test wrote them.
    if (!args.empty() && args[0] == "--headless") {
        args.push_back("--save-dir");
        args.push_back((saves.path() / std::to_string(run++)).string());
    }
    return runProcess(FG_GAME_EXE, args);
}

TEST(HeadlessCliTest, RunsTheScriptAndPrintsTheDump) {
    TempDir dir;
    // The dump's total is the sum over the steps: 30 + 0 + 12 = 42. A step of 0 frames is legal
    // and adds nothing to it.
    dir.write("s.json", R"([{"frames": 30, "hold": ["A"]}, {"frames": 0, "pointer": [5, 6]},
                            {"frames": 12, "press": ["E"], "pointer_down": true}])");
    const ProcessResult r = game({"--headless", "--script", (dir.path() / "s.json").string(), "--seed", "7"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto dump = nlohmann::json::parse(r.out);
    EXPECT_EQ(dump["frames"], 42);
    EXPECT_EQ(dump["scene"], "Hub World");
    EXPECT_TRUE(dump["log"].is_array());
}

TEST(HeadlessCliTest, DumpStateWritesTheFileInsteadAndDtIsUsed) {
    TempDir dir;
    dir.write("s.json", R"([{"frames": 3}])");
    const std::string out = (dir.path() / "dump.json").string();
    const ProcessResult r = game({"--headless", "--script", (dir.path() / "s.json").string(), "--dt", "0.05",
                                  "--dump-state", out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The dump goes to one place: with --dump-state given, standard output has to stay empty.
    EXPECT_TRUE(r.out.empty());
    std::ifstream in(out);
    const auto dump = nlohmann::json::parse(in);
    EXPECT_EQ(dump["frames"], 3);
}

TEST(HeadlessCliTest, BadCommandLinesAndScriptsExitWithCodeTwoAndSayWhy) {
    TempDir dir;
    dir.write("notjson.json", "[{\"frames\": 3");
    dir.write("badkey.json", R"([{"frames": 3, "hold": ["Hyper"]}])");
    dir.write("badstep.json", R"([{"frames": -1}])");
    dir.write("unknown.json", R"([{"frams": 1}])");
    // 1e999 is well-formed JSON text but too large for a double, so the parser refuses it. The
    // good step before it shows that the message counts steps from 0.
    dir.write("huge.json", R"([{"frames": 1}, {"frames": 1e999}])");
    // The 100000 nested arrays check that depth ends in an ordinary error message and exit code 2,
    // not in an exhausted stack.
    dir.write("deep.json", "[{\"frames\": 1}, " + std::string(100000, '[') + std::string(100000, ']') + "]");
    std::string endless = "[";
    // Steps 0 to 213 add up to 2.14e9 frames, still below the 32-bit limit of 2147483647. Step 214
    // brings the sum to 2.15e9, so it is the one the message has to name.
    for (int i = 0; i < 215; ++i) endless += "{\"frames\": 10000000},";  // 2.15e9 frames in all
    // Turns the comma after the last step into the closing bracket.
    endless.back() = ']';
    dir.write("endless.json", endless);
    const std::string d = dir.path().string();
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // No x.json is ever written. The last two cases still expect the option's own message, so a
    // bad option value has to be reported before the script is opened.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--headless"}, "--headless needs --script FILE"},
        {{"--headless", "--script", d + "/missing.json"}, "missing.json: cannot read the script"},
        {{"--headless", "--script", d + "/notjson.json"}, "notjson.json: not valid JSON"},
        {{"--headless", "--script", d + "/badkey.json"}, "step 0: unknown key 'Hyper'"},
        {{"--headless", "--script", d + "/badstep.json"}, "step 0: \"frames\" must be a whole number"},
        {{"--headless", "--script", d + "/unknown.json"}, "step 0: unknown key 'frams'"},
        {{"--headless", "--script", d + "/huge.json"}, "huge.json: not valid JSON in step 1: "},
        {{"--headless", "--script", d + "/deep.json"}, "deep.json: not valid JSON in step 1: "},
        {{"--headless", "--script", d + "/endless.json"}, "endless.json: step 214: the steps up to this one last more"},
        {{"--headless", "--script", d + "/x.json", "--dt", "zero"}, "--dt needs a frame time"},
        {{"--headless", "--script", d + "/x.json", "--seed", "-4"}, "--seed needs a whole number"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = game(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_THAT(r.err, HasSubstr(c.message));
    }
}

TEST(HeadlessCliTest, AWindowWithoutADisplayIsAClearError) {
    // Calls runProcess directly because game() adds no save folder to a run without --headless,
    // and this one needs its own as well as an altered environment.
    TempDir dir;
    // Without a display SDL would fall back to drawing nowhere: the run must say so.
    const ProcessResult r = runProcess(FG_GAME_EXE, {"--save-dir", dir.path().string(), "--frames", "3"},
                                       {"DISPLAY=", "WAYLAND_DISPLAY="});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.err, HasSubstr("no display could be opened"));
    EXPECT_THAT(r.err, HasSubstr("--headless"));
}

TEST(HeadlessCliTest, HelpListsEveryOption) {
    const ProcessResult r = game({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* option : {"--headless", "--script", "--dt", "--seed", "--dump-state", "--save-dir", "--scene"})
        EXPECT_THAT(r.out, HasSubstr(option));
}

TEST(HeadlessCliTest, SameSeedAndScriptGiveTheSameDump) {
    TempDir dir;
    dir.write("s.json", R"([{"frames": 20, "hold": ["D"]}])");
    const std::vector<std::string> args{"--headless", "--script", (dir.path() / "s.json").string(), "--seed", "3"};
    // The whole text is compared, so a difference in any dumped value or in the log's order fails
    // the test.
    EXPECT_EQ(game(args).out, game(args).out);
}

}  // namespace

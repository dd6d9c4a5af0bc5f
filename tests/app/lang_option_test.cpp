// --lang, and the dump's lists of tips and ad requests.
#include "app/options.h"

#include "support/run_process.h"
#include "support/test_world.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include "test_paths.h"

using namespace fg::test;

namespace {

// Checks the language option by parsing it in-process, then runs the real game headless on a tiny
// asset folder to see what the state dump lists. The parser hands back either options or an error
// text, and the usage text has to mention the option. The headless run passes --lang too, and its
// dump is read from standard output.
TEST(LangOption, TakesCnOrEnAndDefaultsToTheScenes) {
    using fg::app::parseOptions;
    EXPECT_EQ(parseOptions({}).options->language, "");
    EXPECT_EQ(parseOptions({"--lang", "EN"}).options->language, "EN");
    EXPECT_EQ(parseOptions({"--lang", "CN"}).options->language, "CN");
    // A missing value, the wrong case and an unlisted language share one error. The first element
    // spells out its type so that the type of the braced list can be deduced.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--lang"}, {"--lang", "en"}, {"--lang", "FR"}}) {
        const fg::app::ParseResult r = parseOptions(bad);
        EXPECT_FALSE(r.options);
        EXPECT_EQ(r.error, "--lang needs CN or EN");
    }
    EXPECT_NE(fg::app::usage().find("--lang CN|EN"), std::string::npos);
}

TEST(StateDump, ListsEveryAdRequestInOrder) {
    TempDir dir;
    dir.write("assets/scenes/build.json", R"({"scenes": [{"name": "Ads", "file": "scenes/ads"}]})");
    dir.write("assets/scenes/ads.json", R"({"scene": "Ads", "objects": [{"name": "Ads", "components": [
        {"type": "AddADManager"}, {"type": "Add30AD", "showTime": 0.5}]}]})");
    dir.write("assets/resources/ADManager.json", R"({"object": {"name": "ADManager"}})");
    dir.write("assets/resources/PlayerInfo.json", R"({"object": {"name": "PlayerInfo"}})");
    // 70 frames leave time for Show30s to be requested twice with a showTime of 0.5.
    dir.write("s.json", R"([{"frames": 70}])");
    const ProcessResult r = runProcess(FG_GAME_EXE, {"--headless", "--script", (dir.path() / "s.json").string(),
                                                     "--assets", (dir.path() / "assets").string(), "--save-dir",
                                                     (dir.path() / "save").string(), "--lang", "EN"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto dump = nlohmann::json::parse(r.out);
    // Repeated requests stay separate entries; the list is not reduced to distinct names.
    EXPECT_EQ(dump["placements"], nlohmann::json::parse(R"(["HomePage", "Show30s", "Show30s"])"));
    EXPECT_EQ(dump["tips"], nlohmann::json::array());
}

}  // namespace

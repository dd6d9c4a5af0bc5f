// A broken animation clip ends the game naming the file, whether it belongs to the cook
// (built with the boat scene) or to a customer (built when the customer arrives).
#include "support/run_process.h"
#include "support/test_world.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "asset_dir.h"
#include "test_paths.h"

using namespace fg::test;
using ::testing::HasSubstr;

namespace {

TEST(BrokenClipEndToEndTest, ACustomersClipWithATrackWithoutItsPropertyExitsOneNamingTheFileAsTheCooksDoes) {
    for (const char* clip : {"animations/player/idle.json", "animations/customers/row.json"}) {
        SCOPED_TRACE(clip);
        TempDir dir;
        const std::filesystem::path assets = dir.path() / "assets";
        std::filesystem::copy(FG_ASSET_DIR, assets, std::filesystem::copy_options::recursive);
        nlohmann::json json = nlohmann::json::parse(std::ifstream(assets / clip));
        json["tracks"][0].erase("property");
        std::ofstream(assets / clip, std::ios::trunc) << json.dump(2);

        dir.write("wait.json", R"([{"frames": 120}])");
        const ProcessResult r =
            runProcess(FG_GAME_EXE, {"--headless", "--script", (dir.path() / "wait.json").string(), "--assets",
                                     assets.string(), "--save-dir", (dir.path() / "save").string()});
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_THAT(r.err, HasSubstr((assets / clip).string() + ": field 'tracks[0]': a track needs a \"property\""));
        EXPECT_EQ(r.out, "") << "no dump of a run that could not be played";
    }
}

}  // namespace

// Every input that once crashed, hung or broke a round trip, found by attacking the game or
// by the fuzz targets (scripts/fuzz.sh), replayed through the same readers. Each must come
// back normally; a crash here is the old fault back.
#include "fuzz/fuzz_inputs.h"

#include "support/game_run.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using Reader = void (*)(fg::fuzz::Bytes);

std::string repeat(const std::string& part, int times) {
    std::string text;
    text.reserve(part.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

struct Case {
    const char* what;
    Reader reader;
    std::string input;
};

TEST(FuzzRegressions, EveryInputThatOnceFailedIsReadSafely) {
    const Case cases[] = {
        {"XML nested 200,000 deep inside a UniqueID", fg::fuzz::xmlTable,
         "<Localizing><Data><UniqueID>" + repeat("<a>", 200000) + repeat("</a>", 200000) + "</UniqueID></Data></Localizing>"},
        {"content JSON nested 1,000,000 deep", fg::fuzz::contentFile,
         R"({"scene": "Fuzz", "objects": )" + repeat("[", 1000000) + repeat("]", 1000000) + "}"},
        {"lenient JSON nested 1,000,000 deep", fg::fuzz::lenientJson, repeat("{a:", 1000000) + repeat("}", 1000000)},
        {"lenient JSON arrays nested 1,000,000 deep", fg::fuzz::lenientJson, repeat("[", 1000000) + repeat("]", 1000000)},
        {"script frames too large to hold", fg::fuzz::inputScript, R"([{"frames": 1e999}])"},
        {"script steps lasting past the integer range", fg::fuzz::inputScript,
         "[" + repeat(R"({"frames": 10000000},)", 215) + R"({"frames": 1}])"},
        {"script nested 1,000,000 deep", fg::fuzz::inputScript, repeat("[", 1000000) + repeat("]", 1000000)},
        {"clip length too large to hold", fg::fuzz::animationClip, R"({"record": "AnimationClip", "length": 1e999})"},
        {"clip keys finite but too far apart in value", fg::fuzz::animationClip,
         R"({"record": "AnimationClip", "tracks": [{"path": "Ball", "property": "position.y",
             "curve": [[0, 0], [0.35, -2.5], [0.8, 3.4028235e38]]}]})"},
        {"content number too large to hold", fg::fuzz::contentFile, R"({"scene": "Fuzz", "objects": [{"name": "A", "position": [1e999, 0]}]})"},
        {"equipment name that is not UTF-8", fg::fuzz::storedValues, "text CurrentKnife Dia\xf8mond\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.reader({reinterpret_cast<const std::uint8_t*>(c.input.data()), c.input.size()});
    }
}

}  // namespace

// The headless run's dump quotes what the save holds (here in the warning about an unknown
// knife): bytes that are not UTF-8 must not end the run before the dump is written.
TEST(FuzzRegressions, AHeadlessRunOnASaveWithANameThatIsNotUtf8GivesItsDump) {
    fg::test::TempDir dir;
    ASSERT_EQ(fg::test::saveCommand(dir.path(), {"set", "CurrentKnife", "--string", "Dia\xf8mond"}).exitCode, 0);
    dir.write("script.json", R"([{"frames": 3}])");
    const nlohmann::json dump = fg::test::playScript(dir.path() / "script.json", dir.path());
    EXPECT_EQ(dump["knife"], "1-ButterKnife");
}

// The JSON text table: lookups by scene position and name, and its failures.
#include "localization/json_data_manager.h"

#include "services/assets_manager.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

using namespace fg;
using namespace fg::test;

namespace {

// The manager is made once per process; each test starts it afresh from its own folder.
struct FreshManager : Singleton2<JsonDataManager> {
    // Deriving from the singleton's base gives access to its instance pointer. With the pointer
    // null, the next Instance() builds a manager from the current store; deleting a null pointer
    // does nothing, so a first call is fine.
    static void forget() {
        delete instance;
        instance = nullptr;
    }
};

struct JsonDataManagerTest : ::testing::Test {
    TempDir dir;
    std::unique_ptr<TestWorld> tw;

    // Sets the order each test relies on: write the file, open a world on the folder, point
    // AssetsManager at its assets, then drop the old manager so the next one reads this table.
    // With nullopt no file is written.
    void use(const std::optional<std::string>& json) {
        if (json) dir.write("resources/UILanguageTextConfig.json", *json);
        tw = std::make_unique<TestWorld>(dir.path());
        AssetsManager::Instance().UseStore(&(*tw)->assets());
        FreshManager::forget();
    }
    // Runs before the fixture's members are destroyed, so AssetsManager never keeps a pointer into
    // a world that is gone.
    void TearDown() override {
        FreshManager::forget();
        AssetsManager::Instance().UseStore(nullptr);
    }
};

using Texts = std::optional<std::vector<std::string>>;

// The position is the index in AllData: Start is 0 and Hub World is 1. Play occurs twice in Start,
// and the first record's texts are the ones returned.
TEST_F(JsonDataManagerTest, FindsTextsByScenePositionAndNameFirstRecordWinning) {
    use(R"({"AllData": [
        {"ScenceName": "Start", "Data": [{"TextName": "Play", "TextLanguage": ["开始", "Play"]},
                                         {"TextName": "Play", "TextLanguage": ["重复", "Repeat"]}]},
        {"ScenceName": "Hub World", "Data": [{"TextName": "Shop", "TextLanguage": ["商店", "Shop"]},
                                             {"TextName": "Empty"}]}]})");
    const JsonDataManager& m = JsonDataManager::Instance();
    EXPECT_EQ(m.FindLocalizationText("Play", 0), (Texts{{"开始", "Play"}}));
    EXPECT_EQ(m.FindLocalizationText("Shop", 1), (Texts{{"商店", "Shop"}}));
    // A record without TextLanguage is found with an empty list, which is not the same as no
    // record at all.
    EXPECT_EQ(m.FindLocalizationText("Empty", 1), Texts{std::vector<std::string>{}});
    // Shop exists only at position 1; asking at 0 does not fall through to other scenes.
    EXPECT_EQ(m.FindLocalizationText("Shop", 0), std::nullopt);
    EXPECT_EQ(m.FindLocalizationText("Play", 2), std::nullopt);   // beyond AllData
    EXPECT_EQ(m.FindLocalizationText("Play", -1), std::nullopt);
    EXPECT_EQ(m.LocalizationData.AllData.at(1).ScenceName, "Hub World");
}

// A missing file is not an error: the manager is still made, and its lookups find nothing.
TEST_F(JsonDataManagerTest, MissingAssetLeavesTheTableEmpty) {
    use(std::nullopt);
    EXPECT_TRUE(JsonDataManager::Instance().LocalizationDic.empty());
    EXPECT_EQ(JsonDataManager::Instance().FindLocalizationText("Play", 0), std::nullopt);
}

TEST_F(JsonDataManagerTest, UndecodableTextFailsNamingTheProblem) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // The cases are text cut off midway, an object where a list belongs, and a number where text
    // belongs. The last must name its place down to the list indexes.
    for (const Case& c : {Case{"{\"AllData\": [", "invalid JSON"},
                          Case{R"({"AllData": {"ScenceName": "x"}})", "AllData must be a list"},
                          Case{R"({"AllData": [{"Data": [{"TextName": 3}]}]})", "AllData[0].Data[0].TextName"}}) {
        use(std::string(c.json));
        try {
            (void)JsonDataManager::Instance();
            // Reached only if nothing was thrown. It does not stop the test, so the remaining
            // cases still run.
            ADD_FAILURE() << c.json;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
        // The next use() destroys this world when it assigns a new one, so the pointer to its
        // assets is dropped first.
        AssetsManager::Instance().UseStore(nullptr);
        dir.write("resources/UILanguageTextConfig.json", "{}");
    }
}

}  // namespace

// The game's own text tables: every key that records, scenes and tips use has a Chinese
// and an English text.
#include "localization/json_data_manager.h"
#include "localization/localizor.h"

#include "localization_world.h"
#include "services/assets_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include "asset_dir.h"

using namespace fg;
using namespace fg::test;

namespace {

const std::filesystem::path kAssets = FG_ASSET_DIR;

// A file that cannot be opened reads as empty text, which parse rejects by throwing, so the test
// fails rather than checking nothing.
Json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
}

// A folder that does not exist gives an empty list, where the directory iterator would throw.
std::vector<std::filesystem::path> jsonFilesUnder(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::exists(kAssets / folder)) return files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(kAssets / folder))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    return files;
}

// Every component of a scene or template file, however deeply nested.
void collectComponents(const Json& node, std::vector<Json>& out) {
    // An object with a string "type" counts as a component, and the walk still goes on into its
    // values, so components inside components are found too. The results are copies because the
    // caller passes a temporary document that is gone after the call.
    if (node.is_object()) {
        if (node.contains("type") && node["type"].is_string()) out.push_back(node);
        for (const auto& [key, value] : node.items()) collectComponents(value, out);
    } else if (node.is_array()) {
        for (const Json& value : node) collectComponents(value, out);
    }
}

struct GameTable : ::testing::Test {
    std::unique_ptr<TestWorld> tw;
    LanguageSelector* selector = nullptr;

    void SetUp() override {
        // The localization statics outlive a test, so they are cleared before this world is made,
        // and again in TearDown once the world has gone.
        resetLocalization();
        tw = std::make_unique<TestWorld>(kAssets);
        (*tw)->addSystem(std::make_unique<LocalizationHost>(**tw));
        selector = (*tw)->createObject("Selector")->addComponent<LanguageSelector>();
    }
    void TearDown() override {
        tw.reset();
        resetLocalization();
    }

    // "" when the key has both texts, else what is missing.
    std::string missing(const std::string& key) {
        // Switches the one shared selector through the languages and looks the key up in each,
        // leaving it on the last. An empty text counts as missing: a key without its English text
        // gives that language's name, and one without either gives both, joined by a comma.
        std::string gaps;
        for (MLanguage language : LanguageSelector::LanguageList()) {
            selector->language = language;
            const std::optional<std::string> text = Localizor::GetLoc(key, true);
            if (!text || text->empty()) gaps += std::string(gaps.empty() ? "" : ", ") + MLanguageName(language);
        }
        return gaps;
    }
};

TEST_F(GameTable, EveryRecordKeyHasBothTexts) {
    // Counts the fields checked, since an empty or absent records folder would otherwise let the
    // loop pass without testing a key.
    std::size_t keys = 0;
    for (const auto& file : jsonFilesUnder("records")) {
        const Json record = readJson(file);
        for (const char* field : {"DisplayName", "fishName", "helpText", "customer_name"}) {
            if (!record.contains(field)) continue;
            ++keys;
            EXPECT_EQ(missing(record[field].get<std::string>()), "") << file << " " << field;
        }
    }
    EXPECT_GT(keys, 0u);
    EXPECT_FALSE(tw->log.contains("TextAsset Load Failed"));
}

TEST_F(GameTable, EveryTipAndEveryEntryHasBothTexts) {
    // The Chinese wording of a tip is itself the key to look up.
    for (const char* tip : {"背包满了，请去刮掉鱼鳞吧", "鱼不足了，快去钓鱼吧", "鱼肉满了，快去投喂吧", "鱼肉不足，请去刮掉鱼鳞吧"})
        EXPECT_EQ(missing(tip), "") << tip;
    (void)Localizor::GetLoc("", true);
    // The keys are copied first because missing calls GetLoc while the loop runs, and a lookup
    // that changed the table could invalidate an iterator over it.
    std::vector<std::string> keys;
    for (const auto& entry : Localizor::localizingDataDic) keys.push_back(entry.first);
    for (const std::string& key : keys) EXPECT_EQ(missing(key), "") << key;
}

TEST_F(GameTable, EveryTranslatorPlacedInContentFindsItsKey) {
    for (const char* folder : {"scenes", "templates"}) {
        for (const auto& file : jsonFilesUnder(folder)) {
            std::vector<Json> components;
            collectComponents(readJson(file), components);
            for (const Json& c : components) {
                const std::string type = c["type"].get<std::string>();
                // A component without useLocalizationInFile counts as not using the table and is
                // skipped.
                if (type.find("Translator") == std::string::npos || !c.value("useLocalizationInFile", false)) continue;
                for (const Json& field : c.value("fields", Json::array())) {
                    // The language may be written as a name or as a number. Comparing whole JSON
                    // values accepts either without a type error, and an absent language becomes
                    // null, which matches neither.
                    const Json language = field.value("language", Json());
                    if (language == Json("EN") || language == Json(1)) {
                        EXPECT_EQ(missing(field.value("explain", "")), "") << file << ": " << field.dump();
                    }
                }
            }
        }
    }
}

TEST(GameJsonTable, HasAChineseAndAnEnglishTextPerName) {
    // Deriving from the singleton base gives the test access to its instance pointer, so it can
    // drop the manager and have the next Instance call make a new one.
    struct FreshManager : Singleton2<JsonDataManager> {
        static void forget() {
            delete instance;
            instance = nullptr;
        }
    };
    TestWorld tw(kAssets);
    // The store is set before the old manager is dropped, so the new one is created with this
    // world's assets in place.
    AssetsManager::Instance().UseStore(&tw->assets());
    FreshManager::forget();
    const JsonDataManager& table = JsonDataManager::Instance();
    // Without this check an empty table would pass the loop below.
    ASSERT_FALSE(table.LocalizationData.AllData.empty());
    for (const auto& scene : table.LocalizationData.AllData)
        for (const auto& data : scene.Data) EXPECT_EQ(data.TextLanguage.size(), 2u) << data.TextName;
    EXPECT_EQ(table.FindLocalizationText("Start", 1), (std::optional<std::vector<std::string>>{{"开始游戏", "Start"}}));
    // The manager and the store pointer are both static, so they are cleared while the world is
    // still alive; tw is destroyed when the test ends, and its assets with it.
    FreshManager::forget();
    AssetsManager::Instance().UseStore(nullptr);
}

}  // namespace

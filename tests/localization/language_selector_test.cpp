// The language selector: who is current, the --lang language, the language list; and
// the Chinese character extractor.
#include "localization/chinese_charcter_extractor.h"
#include "localization/language_selector.h"

#include "localization_world.h"

#include <gtest/gtest.h>

using namespace fg;
using namespace fg::test;

namespace {

TEST(LanguageSelector, ALaterPlacedSelectorTakesOverAndBothSurvive) {
    LocalizationWorld w(localizingXml({{"Start", "开始", "Start"}}));
    LanguageSelector& first = w.placeSelector(MLanguage::CN);
    EXPECT_EQ(LanguageSelector::Instance(), &first);
    EXPECT_EQ(Localizor::GetLoc("Start"), std::optional<std::string>("开始"));
    LanguageSelector& second = w.placeSelector(MLanguage::EN);
    EXPECT_EQ(LanguageSelector::Instance(), &second);
    EXPECT_EQ(Localizor::GetLoc("Start"), std::optional<std::string>("Start"));

    // Both are marked to survive: a scene load keeps them, and the later one stays current.
    w.world().setBuildList({{"Empty", "scenes/empty"}});
    w.dir.write("scenes/empty.json", R"({"scene": "Empty", "objects": []})");
    w.world().loadSceneNow("Empty");
    EXPECT_EQ(w.world().findObjectsOfType<LanguageSelector>().size(), 2u);
    EXPECT_EQ(LanguageSelector::Instance(), &second);
}

TEST(LanguageSelector, InstanceFindsAPlacedSelectorBeforeCreatingOne) {
    LocalizationWorld w(std::nullopt);
    LanguageSelector& placed = w.placeSelector(MLanguage::EN);
    LanguageSelector::instance = nullptr;  // as after the selector it had was destroyed
    EXPECT_EQ(LanguageSelector::Instance(), &placed);
    EXPECT_EQ(w.world().find("LanguageSelector"), nullptr);
}

TEST(LanguageSelector, TheRunsLanguageOptionOverridesEverySelectorCreated) {
    LocalizationWorld w(localizingXml({{"Start", "开始", "Start"}}), MLanguage::EN);
    LanguageSelector& placed = w.placeSelector(MLanguage::CN);
    EXPECT_EQ(placed.language, MLanguage::EN);
    LanguageSelector::instance = nullptr;
    w.world().destroy(&placed.gameObject());
    w.tw->frames(1);
    EXPECT_EQ(Localizor::GetLoc("Start"), std::optional<std::string>("Start"));  // one made on demand
    ASSERT_NE(w.world().find("LanguageSelector"), nullptr);
}

TEST(LanguageSelector, LanguageListIsEveryLanguageInOrder) {
    LanguageSelector::languageList.reset();
    EXPECT_EQ(LanguageSelector::LanguageList(), (std::vector<MLanguage>{MLanguage::CN, MLanguage::EN}));
    LanguageSelector::languageList = std::vector<MLanguage>{};
    LanguageSelector constructed;  // every selector rebuilds it
    EXPECT_EQ(LanguageSelector::LanguageList().size(), 2u);
}

TEST(ChineseCharcterExtractor, KeepsEachChineseCharacterOnceInOrderOfFirstAppearance) {
    struct Case {
        const char* input;
        const char* output;
    };
    const Case cases[] = {
        {"钓鱼 Fishing! 鱼肉, 刮鱼鳞。", "钓鱼肉刮鳞"},
        {"No Chinese here: 123 ,.!?", ""},
        {"", ""},
        {"一\u9FFF\u4DFF\uA000", "一\u9FFF"},  // the edges of the range, and just outside it
    };
    ChineseCharcterExtractor extractor;
    for (const Case& c : cases) {
        extractor.input = c.input;
        extractor.ExtractorCharacter();
        EXPECT_EQ(extractor.output, c.output) << c.input;
    }
}

}  // namespace

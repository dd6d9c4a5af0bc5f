// The bilingual lookup: both languages, missing keys and texts, the table's reading
// rules and its loading errors.
#include "localization/localizor.h"

#include "localization_world.h"

#include <gtest/gtest.h>

using namespace fg;
using namespace fg::test;

namespace {

// Looks keys up in a small table written to a temporary resource folder and compares the answers
// for both languages. The first lookup reads the file into a static dictionary, and later ones
// answer from memory in whatever language the selector holds at that moment. Each
// LocalizationWorld resets these statics, so every test that uses one starts with an unread table.
// The rows cover a missing text, an escaped line break, an empty key, bracketed markup and a
// repeated key.
const std::string kTable = localizingXml({
    {"Start", "开始", "Start"},
    {"Shop", "商店", "Shop"},
    {"OnlyChinese", "只有中文", nullptr},
    {"Two\\nLines", "两\\n行", "Two\\nlines"},
    {"", "无键", "no key"},
    {"[b]Bold[/b]", "[b]粗体[/b]", "[b]Bold[/b]"},
    {"Repeated", "旧", "old"},
    {"Repeated", nullptr, "new"},
});

// Wraps a literal so that it compares directly with a lookup result, where an empty optional means
// that no text was found.
std::optional<std::string> text(const char* s) { return std::string(s); }

TEST(Localizor, LooksUpTheCurrentLanguageWithoutAnyFallback) {
    struct Case {
        const char* key;
        MLanguage language;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"Start", MLanguage::CN, text("开始")},
        {"Start", MLanguage::EN, text("Start")},
        {"Shop", MLanguage::EN, text("Shop")},
        {"OnlyChinese", MLanguage::CN, text("只有中文")},
        {"OnlyChinese", MLanguage::EN, std::nullopt},   // no fallback to Chinese
        {"Missing", MLanguage::EN, std::nullopt},       // no fallback to the key
        {"", MLanguage::CN, std::nullopt},              // entries with an empty key are dropped
        {"Two\nLines", MLanguage::CN, text("两\n行")},  // \n in keys and texts is a line break
        {"Two\\nLines", MLanguage::CN, std::nullopt},
        {"Repeated", MLanguage::CN, text("旧")},        // a repeated key keeps texts it does not give
        {"Repeated", MLanguage::EN, text("new")},       // and replaces those it does
    };
    LocalizationWorld w(kTable);
    LanguageSelector& selector = w.placeSelector(MLanguage::CN);
    for (const Case& c : cases) {
        selector.language = c.language;
        EXPECT_EQ(Localizor::GetLoc(c.key, true), c.expected) << c.key << " in " << MLanguageName(c.language);
    }
    // Eight rows give six entries: the row with the empty key is dropped and the two "Repeated"
    // rows merge into one. The failed lookups above add none.
    EXPECT_EQ(Localizor::localizingDataDic.size(), 6u);
}

TEST(Localizor, LanguageChangesNeedNoReload) {
    LocalizationWorld w(kTable);
    LanguageSelector& selector = w.placeSelector(MLanguage::CN);
    EXPECT_EQ(Localizor::GetLoc("Shop"), text("商店"));
    // The file changes after the first lookup has read it. The English answer is still "Shop" and
    // not "changed", so it comes from memory.
    w.dir.write("resources/Localizing.xml", localizingXml({{"Shop", "改了", "changed"}}));
    selector.language = MLanguage::EN;
    EXPECT_EQ(Localizor::GetLoc("Shop"), text("Shop"));
}

TEST(Localizor, FirstLookupCreatesASurvivingChineseSelectorWhenNoneIsPlaced) {
    LocalizationWorld w(kTable);
    // Building the world makes no selector; the lookup on the next line does.
    EXPECT_EQ(w.world().find("LanguageSelector"), nullptr);
    EXPECT_EQ(Localizor::GetLoc("Start"), text("开始"));
    GameObject* created = w.world().find("LanguageSelector");
    ASSERT_NE(created, nullptr);
    ASSERT_NE(LanguageSelector::instance.get(), nullptr);
    // Addresses are compared to show that the static instance is the component on the object just
    // found, not a second selector elsewhere.
    EXPECT_EQ(&LanguageSelector::instance->gameObject(), created);
    EXPECT_EQ(LanguageSelector::instance->language, MLanguage::CN);
    EXPECT_EQ(w.world().findObjectsOfType<LanguageSelector>().size(), 1u);  // later lookups reuse it
    (void)Localizor::GetLoc("Shop");
    EXPECT_EQ(w.world().findObjectsOfType<LanguageSelector>().size(), 1u);
}

TEST(Localizor, MissingAssetLogsAndEveryLookupIsNull) {
    LocalizationWorld w(std::nullopt);
    EXPECT_EQ(Localizor::GetLoc("Start"), std::nullopt);
    EXPECT_EQ(Localizor::GetLoc("Shop"), std::nullopt);
    // A missing asset still counts as read, unlike a malformed one, so the second lookup does not
    // try the file again.
    EXPECT_TRUE(Localizor::inited);
    EXPECT_EQ(w.log().count("TextAsset Load Failed"), 1u);  // read once, not per lookup
    EXPECT_EQ(w.world().find("LanguageSelector"), nullptr);  // an empty table looks nothing up
}

TEST(Localizor, MalformedTableThrowsToTheCallerAndIsTriedAgain) {
    // The Data element is never closed, so the text is not well-formed XML.
    LocalizationWorld w(std::string("<Localizing><Data><UniqueID>Start</UniqueID></Localizing>"));
    EXPECT_THROW((void)Localizor::GetLoc("Start"), XmlError);
    // The flag stays false when parsing throws, which is why the second call below parses again
    // and throws again instead of answering from an empty table.
    EXPECT_FALSE(Localizor::inited);
    EXPECT_EQ(Localizor::localizingDataDic.size(), 0u);
    EXPECT_THROW((void)Localizor::GetLoc("Start"), XmlError);
    EXPECT_FALSE(Localizor::fileIO->document.has_value());  // the document is dropped either way
}

TEST(Localizor, LocalizeFragmentReplacesEveryOccurrenceAndDropsUntranslatedWords) {
    LocalizationWorld w(kTable);
    w.placeSelector(MLanguage::CN);
    // Both occurrences of "Start" change. "Missing" does not occur in the text, and the empty word
    // must leave it untouched.
    EXPECT_EQ(Localizor::LocalizeFragment("Start the Shop, Start!", {"Start", "Shop", "Missing", ""}),
              "开始 the 商店, 开始!");
    // The word includes its trailing space and has no entry, so it is replaced by nothing and no
    // gap remains at the front.
    EXPECT_EQ(Localizor::LocalizeFragment("Missing words go", {"Missing "}), "words go");
}

TEST(Localizor, RichTextKeysUseSquareBrackets) {
    LocalizationWorld w(kTable);
    w.placeSelector(MLanguage::CN);
    // The angle brackets become square ones for the lookup, matching the key "[b]Bold[/b]", and
    // the found text gets angle brackets again.
    EXPECT_EQ(Localizor::GetLocOnRichText("<b>Bold</b>"), text("<b>粗体</b>"));
    // This becomes "[i]Bold[/i]", which has no entry; the markup is part of the key and is not
    // stripped.
    EXPECT_EQ(Localizor::GetLocOnRichText("<i>Bold</i>"), std::nullopt);
}

TEST(Localizor, WithoutAHostTheTableIsEmptyAndTheLanguageChinese) {
    // No LocalizationWorld is used here, so the statics are reset by hand at both ends.
    resetLocalization();
    EXPECT_EQ(LanguageSelector::Instance(), nullptr);
    EXPECT_EQ(Localizor::GetLoc("Start"), std::nullopt);
    // The dictionary is filled directly, after the lookup above has run. The item takes the
    // English text first, so the answer "中" shows that Chinese is used when there is no selector.
    Localizor::localizingDataDic = MyDictionary(MyDictionary::Map{{"k", MyDictionaryItem("en", "中")}});
    EXPECT_EQ(Localizor::GetLoc("k"), text("中"));
    resetLocalization();
}

}  // namespace

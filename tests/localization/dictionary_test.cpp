// The dictionary classes behind the table.
#include "localization/my_dictionary.h"

#include <gtest/gtest.h>

namespace {

// The two-string form takes English first, although Chinese comes first by position. The pairs
// below are given in the opposite order to show that positions do not follow it.
TEST(MyDictionaryItem, ConstructorsAndTheirErrors) {
    const MyDictionaryItem englishFirst("Fish", "鱼");
    EXPECT_EQ(englishFirst[MLanguage::EN], "Fish");
    EXPECT_EQ(englishFirst[MLanguage::CN], "鱼");
    const MyDictionaryItem pairs{{MLanguage::EN, "Rod"}, {MLanguage::CN, "鱼竿"}};
    EXPECT_EQ(pairs[0].first, MLanguage::CN);  // positions follow the language order
    EXPECT_EQ(pairs[1].second, "Rod");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_THROW((MyDictionaryItem{{MLanguage::CN, "a"}, {MLanguage::CN, "b"}}), std::invalid_argument);
    EXPECT_THROW(MyDictionaryItem(MLanguage::EN, "a", MLanguage::EN, "b"), std::invalid_argument);
    EXPECT_THROW((void)pairs[2], std::out_of_range);
}

TEST(MultiLangDictionaryItem, AddKeepsSetReplacesMissingLanguageThrows) {
    MyDictionaryItem item;
    // AddExplain returns the item, so calls chain. The second text for the same language is
    // dropped without an error.
    item.AddExplain(MLanguage::CN, "一").AddExplain(MLanguage::CN, "二");
    EXPECT_EQ(item.GetExplain(MLanguage::CN), "一");
    item.SetExplain(MLanguage::CN, "三");
    EXPECT_EQ(item[MLanguage::CN], "三");
    EXPECT_THROW((void)item.GetExplain(MLanguage::EN), std::out_of_range);
    item.Remove(MLanguage::CN);
    EXPECT_FALSE(item.ContainsKey(MLanguage::CN));
}

// A missing key and a missing language differ: an unknown key comes back as its own text, but a
// known key without the wanted language throws.
TEST(MyDictionary, GetExplainGivesTheKeyBackWhenAbsent) {
    MyDictionary dic;
    dic.AddItem("Knife", MyDictionaryItem("Knife", "刀"));
    EXPECT_THROW(dic.AddItem("Knife", MyDictionaryItem()), std::invalid_argument);
    // Also shows that the refused second AddItem left the first entry as it was.
    EXPECT_EQ(dic.GetExplain("Knife", MLanguage::CN), "刀");
    EXPECT_EQ(dic.GetExplain("Boat", MLanguage::CN), "Boat");
    dic.SetItem("Knife", MyDictionaryItem(MLanguage::CN, "小刀", MLanguage::EN, "Small knife"));
    EXPECT_EQ(dic["Knife"][MLanguage::EN], "Small knife");
    dic.RemoveItem("Knife");
    // Indexing throws for an unknown key, where GetExplain would return the key.
    EXPECT_THROW((void)dic["Knife"], std::out_of_range);
    dic.AddItem("OnlyEnglish", MyDictionaryItem{{MLanguage::EN, "x"}});
    EXPECT_THROW((void)dic.GetExplain("OnlyEnglish", MLanguage::CN), std::out_of_range);
}

}  // namespace

#pragma once
// The item type of the game's localization table.
#include "localization/dictionary_item.h"

#include <initializer_list>
#include <span>
#include <string>
#include <utility>

class MyDictionaryItem : public MultiLangDictionaryItem {
public:
    MyDictionaryItem() = default;
    // Conversion from a map: the item holds those texts.
    MyDictionaryItem(Map content) : MultiLangDictionaryItem(std::move(content)) {}
    // The pairs in order; a repeated language throws std::invalid_argument.
    //   MyDictionaryItem{{MLanguage::CN, "鱼"}, {MLanguage::EN, "Fish"}}
    MyDictionaryItem(std::initializer_list<std::pair<MLanguage, std::string>> pairs)
        : MyDictionaryItem(std::span<const std::pair<MLanguage, std::string>>(pairs.begin(), pairs.size())) {}
    explicit MyDictionaryItem(std::span<const std::pair<MLanguage, std::string>> pairs);
    // English first: EN = english, CN = chinese.
    MyDictionaryItem(std::string english, std::string chinese);
    // l1 -> s1, then l2 -> s2; the same language twice throws std::invalid_argument.
    MyDictionaryItem(MLanguage l1, std::string s1, MLanguage l2, std::string s2);

private:
    void add(MLanguage lang, std::string text);
};

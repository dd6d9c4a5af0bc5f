/*
 * Builds an item from language and text pairs; these constructors all go through add, which keeps
 * the rule of one text per language.
 */
#include "localization/my_dictionary_item.h"

#include <stdexcept>

MyDictionaryItem::MyDictionaryItem(std::span<const std::pair<MLanguage, std::string>> pairs) {
    for (const auto& [lang, text] : pairs) add(lang, text);
}

MyDictionaryItem::MyDictionaryItem(std::string english, std::string chinese) {
    add(MLanguage::EN, std::move(english));
    add(MLanguage::CN, std::move(chinese));
}

MyDictionaryItem::MyDictionaryItem(MLanguage l1, std::string s1, MLanguage l2, std::string s2) {
    add(l1, std::move(s1));
    add(l2, std::move(s2));
}

void MyDictionaryItem::add(MLanguage lang, std::string text) {
    // try_emplace leaves an existing entry alone and reports false, so a second text for a
    // language throws instead of replacing the first.
    if (!content.try_emplace(lang, std::move(text)).second)
        throw std::invalid_argument(std::string("a dictionary item got two texts for ") + MLanguageName(lang));
}

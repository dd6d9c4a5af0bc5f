/*
 * Gives access to the map of texts by language: lookups throw when the entry is absent, while the
 * modifying methods accept either case and return the item itself so that calls can be chained.
 */
#include "localization/dictionary_item.h"

#include <iterator>
#include <stdexcept>

const std::string& MultiLangDictionaryItem::GetExplain(MLanguage lang) const {
    auto it = content.find(lang);
    if (it == content.end())
        throw std::out_of_range(std::string("the dictionary item has no text for ") + MLanguageName(lang));
    return it->second;
}

const std::pair<const MLanguage, std::string>& MultiLangDictionaryItem::operator[](std::size_t index) const {
    if (index >= content.size())
        throw std::out_of_range("the dictionary item has " + std::to_string(content.size()) + " texts, not " +
                                std::to_string(index + 1));
    // Map iterators only move step by step, so this walks from the start. The index counts the
    // texts held, not the languages: with only EN present, index 0 is EN.
    return *std::next(content.begin(), static_cast<std::ptrdiff_t>(index));
}

MultiLangDictionaryItem& MultiLangDictionaryItem::AddExplain(MLanguage lang, std::string value) {
    content.try_emplace(lang, std::move(value));
    return *this;
}

MultiLangDictionaryItem& MultiLangDictionaryItem::SetExplain(MLanguage lang, std::string value) {
    content.insert_or_assign(lang, std::move(value));
    return *this;
}

MultiLangDictionaryItem& MultiLangDictionaryItem::Remove(MLanguage lang) {
    content.erase(lang);
    return *this;
}

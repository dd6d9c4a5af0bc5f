#pragma once
// Items of the localization dictionaries: DictionaryItem is the empty base, and
// MultiLangDictionaryItem holds one text per language.
#include "localization/m_language.h"

#include <cstddef>
#include <map>
#include <string>
#include <utility>

class DictionaryItem {
public:
    virtual ~DictionaryItem() = default;
};

// One text per language. The texts are kept in language order (CN, then EN), which is
// also the order of enumeration and of the position indexer.
class MultiLangDictionaryItem : public DictionaryItem {
public:
    using Map = std::map<MLanguage, std::string>;

    MultiLangDictionaryItem() = default;
    // Conversion from a map: the item holds those texts.
    MultiLangDictionaryItem(Map content) : content(std::move(content)) {}

    Map& Content() { return content; }
    const Map& Content() const { return content; }

    // The text for `lang`; throws std::out_of_range when the item has none.
    const std::string& GetExplain(MLanguage lang) const;
    const std::string& operator[](MLanguage lang) const { return GetExplain(lang); }
    // The n-th language/text pair; throws std::out_of_range past the end.
    const std::pair<const MLanguage, std::string>& operator[](std::size_t index) const;

    bool ContainsKey(MLanguage lang) const { return content.contains(lang); }
    // Adds the text only when the language has none yet.
    MultiLangDictionaryItem& AddExplain(MLanguage lang, std::string value);
    // Adds or replaces the text (the indexer's set).
    MultiLangDictionaryItem& SetExplain(MLanguage lang, std::string value);
    MultiLangDictionaryItem& Remove(MLanguage lang);

    Map::const_iterator begin() const { return content.begin(); }
    Map::const_iterator end() const { return content.end(); }
    std::size_t size() const { return content.size(); }

protected:
    Map content;
};

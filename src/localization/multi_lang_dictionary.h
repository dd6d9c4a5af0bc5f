#pragma once
// A dictionary whose items hold one text per language.
#include "localization/localize_dictionary.h"
#include "localization/m_language.h"

#include <string>
#include <utility>

template <class T>
class MultiLangDictionary : public LocalizeDictionary<T> {
public:
    using typename LocalizeDictionary<T>::Map;

    MultiLangDictionary() = default;
    explicit MultiLangDictionary(Map dic) : LocalizeDictionary<T>(std::move(dic)) {}

    // The item's text for the language when the key is present (std::out_of_range when
    // the item has none for it); the key itself when the key is absent.
    virtual std::string GetExplain(const std::string& key, MLanguage mLanguage) const {
        auto it = this->dic.find(key);
        if (it == this->dic.end()) return key;
        return it->second.GetExplain(mLanguage);
    }
};

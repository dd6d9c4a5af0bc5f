#pragma once
// A dictionary of localization items by string key.
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

template <class T>
class LocalizeDictionary {
public:
    using Map = std::unordered_map<std::string, T>;

    LocalizeDictionary() = default;
    explicit LocalizeDictionary(Map dic) : dic(std::move(dic)) {}
    virtual ~LocalizeDictionary() = default;

    Map& Dic() { return dic; }
    const Map& Dic() const { return dic; }

    // Enumeration over key/item pairs.
    typename Map::const_iterator begin() const { return dic.begin(); }
    typename Map::const_iterator end() const { return dic.end(); }
    std::size_t size() const { return dic.size(); }

    virtual bool ContainsKey(const std::string& key) const { return dic.contains(key); }
    // Throws std::invalid_argument when the key is already present.
    virtual void AddItem(const std::string& key, T item) {
        if (!dic.try_emplace(key, std::move(item)).second)
            throw std::invalid_argument("the dictionary already holds the key '" + key + "'");
    }
    virtual void RemoveItem(const std::string& key) { dic.erase(key); }

    // The item under `key`; throws std::out_of_range when there is none.
    const T& operator[](const std::string& key) const {
        auto it = dic.find(key);
        if (it == dic.end()) throw std::out_of_range("the dictionary has no key '" + key + "'");
        return it->second;
    }
    // Adds or replaces (the indexer's set).
    void SetItem(const std::string& key, T item) { dic.insert_or_assign(key, std::move(item)); }

protected:
    Map dic;
};

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

class JSONObject;
class JSONArray;

// One value of a JSON tree. The reader only produces strings, objects and arrays (numbers,
// true, false and null come out as their text); the other kinds exist for trees built in
// code. The writer prints 32- and 64-bit integers bare inside objects and writes every
// other kind, and an empty object or array pointer, as an empty string.
using JSONValue = std::variant<std::monostate, std::string, std::shared_ptr<JSONObject>,
                               std::shared_ptr<JSONArray>, std::int32_t, std::int64_t, double,
                               float, bool>;

// A string-keyed map that enumerates its entries in insertion order. Keys are unique:
// setting an existing key replaces the value and keeps the entry where it was.
class JSONObject {
public:
    using Entry = std::pair<std::string, JSONValue>;
    using const_iterator = std::vector<Entry>::const_iterator;

    // Sets key to the string.
    void put(const std::string& key, const std::string& value);
    // Sets key to the decimal text of value: a string, so the writer quotes it.
    void put(const std::string& key, int value);

    // Sets key to any value.
    void set(std::string key, JSONValue value);

    // The value under key, or nullptr when there is none.
    [[nodiscard]] const JSONValue* find(const std::string& key) const;
    [[nodiscard]] JSONValue* find(const std::string& key);
    [[nodiscard]] bool contains(const std::string& key) const;

    // Removes key; later entries keep their order. Returns whether the key was present.
    bool erase(const std::string& key);
    void clear();

    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    [[nodiscard]] bool empty() const { return entries_.empty(); }

    // Entries in insertion order. Values are changed through find or set, so a key can
    // never be edited behind the index's back.
    [[nodiscard]] const_iterator begin() const { return entries_.begin(); }
    [[nodiscard]] const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;  // key -> position in entries_
};

// An ordered list of values with the usual list operations.
class JSONArray : private std::vector<JSONValue> {
    using List = std::vector<JSONValue>;

public:
    using List::const_iterator;
    using List::iterator;
    using List::value_type;
    using List::vector;

    using List::at;
    using List::back;
    using List::begin;
    using List::clear;
    using List::emplace_back;
    using List::empty;
    using List::end;
    using List::erase;
    using List::front;
    using List::insert;
    using List::pop_back;
    using List::push_back;
    using List::reserve;
    using List::size;
    using List::operator[];
};

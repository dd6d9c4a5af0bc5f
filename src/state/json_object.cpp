/*
 * Stores entries in a vector for insertion order, with a hash index from key to vector position;
 * each change must update both. Pointers from find point into that vector, so adding a key or
 * erasing one can invalidate them.
 */
#include "state/json_object.h"

void JSONObject::put(const std::string& key, const std::string& value) { set(key, value); }

void JSONObject::put(const std::string& key, int value) { set(key, std::to_string(value)); }

void JSONObject::set(std::string key, JSONValue value) {
    if (const auto found = index_.find(key); found != index_.end()) {
        entries_[found->second].second = std::move(value);
        return;
    }
    // size() is the new entry's position only before the append, and key is copied here because
    // the next line moves it away.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(value));
}

const JSONValue* JSONObject::find(const std::string& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
}

JSONValue* JSONObject::find(const std::string& key) {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
}

bool JSONObject::contains(const std::string& key) const { return index_.contains(key); }

bool JSONObject::erase(const std::string& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return false;
    const std::size_t position = found->second;
    index_.erase(found);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    // Erasing slot 1 of three moves slot 2 down to 1, so the index must follow.
    for (auto& [name, slot] : index_) {
        if (slot > position) --slot;
    }
    return true;
}

void JSONObject::clear() {
    entries_.clear();
    index_.clear();
}

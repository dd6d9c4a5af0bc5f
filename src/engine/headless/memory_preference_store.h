#pragma once
// Preferences kept only in memory: headless runs and the game's unit tests use it, and the
// SQLite store keeps its readable copy of the file in one.
#include "platform/preference_store.h"

#include <map>
#include <variant>

namespace fg {

class MemoryPreferenceStore final : public PreferenceStore {
public:
    // The alternatives are in PrefKind order, so index() is the kind.
    using Value = std::variant<std::int32_t, float, std::string>;

    void setInt(const std::string& key, std::int32_t v) override { put(key, v); }
    void setFloat(const std::string& key, float v) override { put(key, v); }
    void setString(const std::string& key, const std::string& v) override { put(key, v); }

    std::optional<std::int32_t> getInt(const std::string& key) const override;
    std::optional<float> getFloat(const std::string& key) const override;
    std::optional<std::string> getString(const std::string& key) const override;
    std::optional<PrefKind> kindOf(const std::string& key) const override;
    bool hasKey(const std::string& key) const override;

    void deleteKey(const std::string& key) override;
    void deleteAll() override;
    std::vector<std::string> keys() const override;

    // Nothing to persist.
    void save() override {}
    void commitPending() override {}

    // The value under key, or nullptr when absent; valid until the key is next written.
    [[nodiscard]] const Value* find(const std::string& key) const;

private:
    template <class T>
    void put(const std::string& key, const T& v)
    {
        auto [it, inserted] = values_.try_emplace(key, v);
        if (!inserted) it->second = v;
    }

    template <class T>
    std::optional<T> get(const std::string& key) const
    {
        const Value* value = find(key);
        if (value == nullptr) return std::nullopt;
        if (const T* held = std::get_if<T>(value)) return *held;
        return std::nullopt;
    }

    std::map<std::string, Value> values_;
};

}  // namespace fg

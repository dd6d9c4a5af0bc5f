#pragma once
// A preference store in memory that notes which keys each commit carried, so a test can
// see what reaches the disk together: a kill between two commits keeps the first only.
#include "engine/headless/memory_preference_store.h"

#include <set>
#include <string>
#include <vector>

namespace fg::test {

class CommitLogStore final : public PreferenceStore {
public:
    using Keys = std::set<std::string>;
    MemoryPreferenceStore inner;
    std::vector<Keys> commits;  // the keys written since the commit before, for each commit

    void setInt(const std::string& k, std::int32_t v) override { inner.setInt(k, v), pending_.insert(k); }
    void setFloat(const std::string& k, float v) override { inner.setFloat(k, v), pending_.insert(k); }
    void setString(const std::string& k, const std::string& v) override { inner.setString(k, v), pending_.insert(k); }
    std::optional<std::int32_t> getInt(const std::string& k) const override { return inner.getInt(k); }
    std::optional<float> getFloat(const std::string& k) const override { return inner.getFloat(k); }
    std::optional<std::string> getString(const std::string& k) const override { return inner.getString(k); }
    std::optional<PrefKind> kindOf(const std::string& k) const override { return inner.kindOf(k); }
    bool hasKey(const std::string& k) const override { return inner.hasKey(k); }
    void deleteKey(const std::string& k) override { inner.deleteKey(k), pending_.insert(k); }
    void deleteAll() override { inner.deleteAll(); }
    std::vector<std::string> keys() const override { return inner.keys(); }
    void save() override { commitPending(); }
    void commitPending() override {
        if (pending_.empty()) return;
        commits.push_back(pending_);
        pending_.clear();
    }

private:
    Keys pending_;
};

}  // namespace fg::test

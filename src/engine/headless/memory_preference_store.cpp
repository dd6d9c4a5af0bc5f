/*
 * Answers preference queries from one in-memory map whose values carry their own type. Typed reads
 * go through find and succeed only if the stored type is the one asked for, so reading a float as
 * an int gives an empty result, with no conversion. The kind of a value is not stored separately:
 * it is the variant's index.
 */
#include "engine/headless/memory_preference_store.h"

#include <type_traits>

namespace fg {

// kindOf casts the variant index straight to PrefKind. These three checks stop the build if the
// enum and the variant's alternatives fall out of step, which would otherwise report wrong kinds.
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(PrefKind::Int),
                                                        MemoryPreferenceStore::Value>,
                             std::int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(PrefKind::Float),
                                                        MemoryPreferenceStore::Value>,
                             float>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(PrefKind::String),
                                                        MemoryPreferenceStore::Value>,
                             std::string>);

std::optional<std::int32_t> MemoryPreferenceStore::getInt(const std::string& key) const
{
    return get<std::int32_t>(key);
}

std::optional<float> MemoryPreferenceStore::getFloat(const std::string& key) const
{
    return get<float>(key);
}

std::optional<std::string> MemoryPreferenceStore::getString(const std::string& key) const
{
    return get<std::string>(key);
}

std::optional<PrefKind> MemoryPreferenceStore::kindOf(const std::string& key) const
{
    const Value* value = find(key);
    if (value == nullptr) return std::nullopt;
    return static_cast<PrefKind>(value->index());
}

bool MemoryPreferenceStore::hasKey(const std::string& key) const
{
    return values_.contains(key);
}

void MemoryPreferenceStore::deleteKey(const std::string& key)
{
    // Erasing an absent key does nothing.
    values_.erase(key);
}

void MemoryPreferenceStore::deleteAll()
{
    values_.clear();
}

std::vector<std::string> MemoryPreferenceStore::keys() const
{
    // std::map orders std::string keys by unsigned byte value, the order keys() promises.
    std::vector<std::string> result;
    result.reserve(values_.size());
    for (const auto& entry : values_) result.push_back(entry.first);
    return result;
}

const MemoryPreferenceStore::Value* MemoryPreferenceStore::find(const std::string& key) const
{
    auto it = values_.find(key);
    // Map nodes do not move, so this pointer survives changes to other keys; deleting this key or
    // calling deleteAll leaves it dangling.
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace fg

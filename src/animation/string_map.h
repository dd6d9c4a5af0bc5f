#pragma once
// A string-keyed map that finds entries by std::string_view without making a string, so
// the state machine's per-frame lookups do not allocate.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

struct TransparentStringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class V>
using StringMap = std::unordered_map<std::string, V, TransparentStringHash, std::equal_to<>>;

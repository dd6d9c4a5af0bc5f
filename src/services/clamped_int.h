#pragma once
// Sums and products of the game's 32-bit whole numbers (worths, hunger, durability) that
// stop at the ends of the range instead of wrapping:
//
//   hunger = ClampedSub(hunger, fish->value);
#include <algorithm>
#include <cstdint>
#include <limits>

inline std::int32_t ClampedToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

inline std::int32_t ClampedAdd(std::int32_t a, std::int32_t b) { return ClampedToInt32(std::int64_t{a} + b); }
inline std::int32_t ClampedSub(std::int32_t a, std::int32_t b) { return ClampedToInt32(std::int64_t{a} - b); }
inline std::int32_t ClampedMul(std::int32_t a, std::int32_t b) { return ClampedToInt32(std::int64_t{a} * b); }

/*
 * Draws floats and integers from one shared engine, so a draw of either kind shifts the numbers
 * that follow.
 */
#include "platform/random.h"

#include <algorithm>

namespace fg {

float Random::range(float min, float max) {
    if (min > max) std::swap(min, max);
    // 32 random bits over 2^32 - 1 reach both ends of the range.
    const double unit = static_cast<double>(engine_()) / static_cast<double>(std::mt19937::max());
    const float value = static_cast<float>(min + (static_cast<double>(max) - min) * unit);
    // Rounding to float may step just past an end.
    return std::clamp(value, min, max);
}

// Leaves max out: (0, 3) gives 0, 1 or 2. An empty or reversed range returns min without a draw.
// The 64-bit span cannot overflow, even from the lowest int to the highest.
int Random::range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    std::uniform_int_distribution<std::uint64_t> pick(0, span - 1);
    return static_cast<int>(min + static_cast<std::int64_t>(pick(engine_)));
}

}  // namespace fg

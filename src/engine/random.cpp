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

// A draw in [0, span) by multiply-and-reject on 32-bit words: the high word of
// draw * span, redrawn while the low word falls in the short first slice. Spelled out here
// rather than left to std::uniform_int_distribution, whose algorithm differs between
// standard libraries (the browser build's picks fish other than the desktop's); this is
// the algorithm GCC's library uses for a 32-bit engine, so the desktop's seeded runs keep
// their draws.
std::uint32_t Random::below(std::uint32_t span) {
    std::uint64_t product = std::uint64_t{nextWord()} * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = std::uint64_t{nextWord()} * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // At most 2^32 - 1 for two ints, so the span always fits a 32-bit word.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(below(span)));
}

}  // namespace fg

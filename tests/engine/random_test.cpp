// The integer draw is our own code so that the browser build (another standard library)
// draws what the desktop draws; it must also draw exactly what the desktop drew before, or
// every seeded script would catch other fish.
#include "platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>

namespace {

struct Bounds {
    int min;
    int max;
};

// Small spans, powers of two and their neighbours, spans where a draw is refused about half
// the time (just over 2^31), and the widest span two ints allow.
const Bounds kBounds[] = {{0, 2},          {0, 3},          {-5, 5},        {0, 7},         {1, 14},
                          {0, 1000},       {-100, 65536},   {0, 65537},     {0, 1 << 30},   {0, (1 << 30) + 1},
                          {-1, INT_MAX},   {INT_MIN, 1},    {INT_MIN, 2},   {INT_MIN / 3, INT_MAX / 2 + 7},
                          {INT_MIN, INT_MAX}};

#if defined(__GLIBCXX__)
TEST(Random, IntegerDrawsMatchWhatTheDesktopLibraryDrew) {
    for (std::uint32_t seed : {1u, 2u, 42u, 5489u, 123456789u, 0xffffffffu}) {
        for (const Bounds& b : kBounds) {
            fg::Random ours(seed);
            std::mt19937 engine(seed);
            std::uniform_int_distribution<std::int64_t> theirs(b.min, std::int64_t{b.max} - 1);
            for (int i = 0; i < 2000; ++i)
                ASSERT_EQ(ours.range(b.min, b.max), theirs(engine))
                    << "seed " << seed << ", [" << b.min << ", " << b.max << "), draw " << i;
        }
    }
}
#endif

TEST(Random, IntegerDrawsStayInTheHalfOpenRangeAndReachBothEnds) {
    fg::Random random(9);
    bool sawMin = false, sawLast = false;
    for (int i = 0; i < 4000; ++i) {
        const int v = random.range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        sawMin |= v == -3;
        sawLast |= v == 3;
    }
    EXPECT_TRUE(sawMin && sawLast);
    for (const Bounds& b : kBounds) {
        for (int i = 0; i < 200; ++i) {
            const int v = random.range(b.min, b.max);
            ASSERT_TRUE(v >= b.min && v < b.max) << v << " outside [" << b.min << ", " << b.max << ")";
        }
    }
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(5, 2), 5);
}

}  // namespace

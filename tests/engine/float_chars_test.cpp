// The printf/strtof forms that the browser build uses for float text must give exactly
// what std::to_chars / std::from_chars give on the desktop, or saves written in one would
// read differently in the other.
#include "platform/float_chars.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

TEST(FloatChars, ThePrintfFormIsTheShortestRoundTripOfToChars) {
    for (float v : {1.0f, -1.0f, 0.1f, 99.5f, 260.0f, 1e20f, 3.4028235e38f, 1.17549435e-38f, 1.4e-45f, 123456.79f,
                    -0.3f, 16777216.0f, 7e-10f})
        EXPECT_EQ(fg::shortestScientificByPrintf(v), fg::shortestScientific(v)) << v;
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) {
        const float v = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(v)) continue;
        ASSERT_EQ(fg::shortestScientificByPrintf(v), fg::shortestScientific(v)) << std::bit_cast<std::uint32_t>(v);
    }
}

TEST(FloatChars, TheStrtofFormReadsWhatFromCharsReads) {
    for (const char* text : {"0", "1", "-2.5", "260", "1e3", "1E+03", "9.95e+01", ".5", "5.", "3.4028235e38", "inf",
                             "-inf", "nan", "", "+1", " 1", "1 ", "0x10", "1e", "e3", "--1", "1.2.3", "abc",
                             "1e39", "-1e39", "1,5"}) {
        const std::optional<float> expected = fg::floatFromChars(text);
        const std::optional<float> got = fg::floatFromCharsByStrtof(text);
        ASSERT_EQ(got.has_value(), expected.has_value()) << '"' << text << '"';
        if (!expected) continue;
        if (std::isnan(*expected)) {
            EXPECT_TRUE(std::isnan(*got)) << '"' << text << '"';
        } else {
            EXPECT_EQ(*got, *expected) << '"' << text << '"';
        }
    }
}

}  // namespace

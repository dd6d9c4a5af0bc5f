// The text form of money and prices.
#include "state/float_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <limits>

namespace {

// Checks the text form of floats from both sides: a table fixes the exact spelling, including
// negative zero, the infinities, NaN and the switch to exponent form, and a second test parses
// texts back and demands the same value.
TEST(FloatTextTest, ShortestTextThatReadsBackAsTheSameFloat) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {10.0f, "10"},        {99.5f, "99.5"},       {150.0f, "150"},     {12.5f, "12.5"},
        {0.0f, "0"},          {-0.0f, "-0"},          {0.1f, "0.1"},       {1.0f / 3.0f, "0.33333334"},
        {0.25f, "0.25"},      {1234567.0f, "1234567"}, {16777216.0f, "16777216"}, {0.00012f, "0.00012"},
        {1e-6f, "1E-06"},     {1e15f, "1E+15"},       {-2.5f, "-2.5"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {inf, "Infinity"},    {-inf, "-Infinity"},    {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToText(c.value), c.text) << c.text;
}

TEST(FloatTextTest, EveryTextReadsBackExactly) {
    // 9.99999e14 lies just under the 1e15 that the table shows in exponent form, and
    // 1.17549435e-38 is the smallest normal float.
    for (float v : {0.7f, 123.456f, 3.0e-5f, 9.99999e14f, 2.0e20f, 1.17549435e-38f}) {
        const std::string text = FloatToText(v);
        // from_chars leaves its target alone when it fails, and no input is zero, so a failed
        // parse cannot pass as a match.
        float back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, v) << text;
    }
}

}  // namespace

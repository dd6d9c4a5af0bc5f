// Our own sine, cosine and inverses keep the desktop and the browser build in step; they
// must also be as good as the C library's, or fish would swim other paths than before.
#include "platform/portable_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Floats apart, counting through zero.
std::int64_t ulpsApart(float a, float b) {
    // Negative floats have bits that grow as the value falls, so they are mirrored below zero.
    // Both zeros map to 0 and the smallest negative float to -1, which puts it 2 away from the
    // smallest positive one. 64 bits keep the later subtraction from overflowing.
    const auto ordered = [](float f) {
        const std::int64_t bits = std::bit_cast<std::int32_t>(f);
        return bits < 0 ? std::int64_t{INT32_MIN} - bits : bits;
    };
    return std::abs(ordered(a) - ordered(b));
}

TEST(PortableMath, WithinOneUlpOfTheCLibraryOverTheGamesAngles) {
    // A fine sweep of the angles the game uses (a few turns either way) and of ratios.
    for (int i = -200000; i <= 200000; ++i) {
        // Covers -34 to 34 radians, a little over five turns each way.
        const float x = static_cast<float>(i) * 1.7e-4f;
        ASSERT_LE(ulpsApart(fg::portable::sin(x), std::sin(x)), 1) << "sin " << x;
        ASSERT_LE(ulpsApart(fg::portable::cos(x), std::cos(x)), 1) << "cos " << x;
        // The multiplier scatters y while x moves evenly, so the pairs do not follow one line. The
        // remainder takes the sign of i, giving y from about -30 to 10. The largest product,
        // 1583800000, still fits an int.
        const float y = static_cast<float>((i * 7919) % 200001) * 1e-4f - 10.0f;
        ASSERT_LE(ulpsApart(fg::portable::atan2(y, x), std::atan2(y, x)), 1) << "atan2 " << y << ", " << x;
        const float c = static_cast<float>(i) / 200000.0f;
        ASSERT_LE(ulpsApart(fg::portable::acos(c), std::acos(c)), 1) << "acos " << c;
    }
    for (float big : {1e3f, -2.5e4f, 1e5f})
        EXPECT_LE(ulpsApart(fg::portable::sin(big), std::sin(big)), 1) << big;
}

TEST(PortableMath, EdgesAsTheCLibraryHasThem) {
    const float inf = std::numeric_limits<float>::infinity();
    const float pi = 3.14159265f;
    struct Case {
        float y, x, angle;
    };
    for (const Case& c : {Case{0.0f, 0.0f, 0.0f}, {-0.0f, 0.0f, -0.0f}, {0.0f, -0.0f, pi}, {-0.0f, -0.0f, -pi},
                          {1.0f, 0.0f, pi / 2}, {-1.0f, -0.0f, -pi / 2}, {0.0f, -3.0f, pi}, {inf, inf, pi / 4},
                          {inf, -inf, 3 * pi / 4}, {2.0f, inf, 0.0f}, {-2.0f, -inf, -pi}, {inf, 5.0f, pi / 2}}) {
        const float got = fg::portable::atan2(c.y, c.x);
        EXPECT_EQ(got, c.angle) << "atan2(" << c.y << ", " << c.x << ")";
        // -0.0f equals 0.0f, so the comparison above cannot tell them apart; the sign needs its
        // own check.
        EXPECT_EQ(std::signbit(got), std::signbit(c.angle)) << "atan2(" << c.y << ", " << c.x << ")";
    }
    EXPECT_TRUE(std::isnan(fg::portable::atan2(std::nanf(""), 1.0f)));
    // Just past 1 the answer must be NaN, not the result for a clamped argument.
    EXPECT_TRUE(std::isnan(fg::portable::acos(1.0001f)));
    EXPECT_TRUE(std::isnan(fg::portable::sin(inf)));
    EXPECT_TRUE(std::isnan(fg::portable::cos(-inf)));
    EXPECT_EQ(fg::portable::acos(1.0f), 0.0f);
    EXPECT_EQ(fg::portable::acos(-1.0f), pi);
    EXPECT_EQ(fg::portable::cos(0.0f), 1.0f);
    EXPECT_TRUE(std::signbit(fg::portable::sin(-0.0f)));
}

// Compares component by component, so a negated quaternion fails here although it stands for the
// same rotation.
void expectNear(const glm::quat& got, const glm::quat& want, const char* what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 2e-7f) << what << " component " << i;
}

TEST(PortableMath, RotationsMatchGlmsOwn) {
    for (float angle : {0.0f, 0.3f, -1.2f, 3.14159265f, 5.0f, -7.5f}) {
        expectNear(fg::portable::rotationZ(angle), glm::angleAxis(angle, glm::vec3(0, 0, 1)), "about z");
        expectNear(fg::portable::rotationY(angle), glm::angleAxis(angle, glm::vec3(0, 1, 0)), "about y");
        // Each axis gets a different multiple of the angle, so swapped axes would show.
        const glm::vec3 euler(angle * 0.5f, -angle, angle * 1.5f);
        expectNear(fg::portable::fromEuler(euler), glm::quat(euler), "Euler angles");
    }
    const glm::quat from = glm::angleAxis(0.4f, glm::vec3(0, 0, 1));
    // The targets pick different paths through slerp: -2.9 is 3.3 radians from 0.4, more than half
    // a turn, so the shorter way needs a sign flip; 0.4000001 is so close that glm blends
    // linearly; the last one turns about another axis.
    for (const glm::quat& to : {glm::angleAxis(2.5f, glm::vec3(0, 0, 1)), glm::angleAxis(-2.9f, glm::vec3(0, 0, 1)),
                                glm::angleAxis(0.4000001f, glm::vec3(0, 0, 1)), glm::quat(glm::vec3(0.3f, 1.0f, -2.0f))})
        for (float t : {0.0f, 0.25f, 0.5f, 1.0f})
            expectNear(fg::portable::slerp(from, to, t), glm::slerp(from, to, t), "slerp");
}

}  // namespace

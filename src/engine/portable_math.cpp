#include "platform/portable_math.h"

#include <cmath>
#include <limits>

// Built with -ffp-contract=off (CMakeLists.txt): a fused multiply-add would round
// differently on a machine that has one.
namespace fg::portable {

namespace {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;
constexpr double kQuarterPi = 7.85398163397448278999e-01;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// pi/2 as a 33-bit head (exact times any whole number up to 2^20) and the rest.
constexpr double kHalfPiHead = 1.57079632673412561417e+00;
constexpr double kHalfPiTail = 6.07710050650619224932e-11;
constexpr double kTanEighthPi = 4.14213562373095034e-01;

// sin and cos of r in [-pi/4, pi/4] by their Taylor series, to r^15 and r^16: the next
// terms are below 5e-17.
double sinNear(double r) {
    const double r2 = r * r;
    const double tail =
        r2 * (-1.0 / 6 + r2 * (1.0 / 120 + r2 * (-1.0 / 5040 + r2 * (1.0 / 362880 + r2 * (-1.0 / 39916800 +
        r2 * (1.0 / 6227020800.0 + r2 * (-1.0 / 1307674368000.0)))))));
    return r + r * tail;
}
double cosNear(double r) {
    const double r2 = r * r;
    const double tail =
        r2 * (-1.0 / 2 + r2 * (1.0 / 24 + r2 * (-1.0 / 720 + r2 * (1.0 / 40320 + r2 * (-1.0 / 3628800 +
        r2 * (1.0 / 479001600.0 + r2 * (-1.0 / 87178291200.0 + r2 * (1.0 / 20922789888000.0))))))));
    return 1.0 + tail;
}

// The angle reduced by a whole number of quarter turns, and that number modulo 4.
struct Reduced {
    double r;
    int quarter;
};
Reduced reduce(double x) {
    const double k = std::floor(x * kTwoOverPi + 0.5);
    const double r = (x - k * kHalfPiHead) - k * kHalfPiTail;
    const double quarter = k - 4.0 * std::floor(k / 4.0);
    return {r, static_cast<int>(quarter)};
}

double sinOf(double x) {
    if (!std::isfinite(x)) return x - x;
    const Reduced a = reduce(x);
    switch (a.quarter) {
        case 0: return sinNear(a.r);
        case 1: return cosNear(a.r);
        case 2: return -sinNear(a.r);
        default: return -cosNear(a.r);
    }
}
double cosOf(double x) {
    if (!std::isfinite(x)) return x - x;
    const Reduced a = reduce(x);
    switch (a.quarter) {
        case 0: return cosNear(a.r);
        case 1: return -sinNear(a.r);
        case 2: return -cosNear(a.r);
        default: return sinNear(a.r);
    }
}

// atan of t in [0, 1]: moved to within tan(pi/8) of 0, halved once more
// (atan u = 2 atan(u / (1 + sqrt(1 + u^2)))), then the series to v^21 (rest below 4e-18).
double atanUnit(double t) {
    double base = 0.0;
    double u = t;
    if (t > kTanEighthPi) {
        base = kQuarterPi;
        u = (t - 1.0) / (t + 1.0);
    }
    const double v = u / (1.0 + std::sqrt(1.0 + u * u));
    const double v2 = v * v;
    double series = 1.0 / 21;
    for (int n = 19; n >= 1; n -= 2) series = 1.0 / n - v2 * series;
    return base + 2.0 * (v * series);
}

double atan2Of(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const double ax = std::fabs(x), ay = std::fabs(y);
    double angle;
    if (ax == 0.0 && ay == 0.0) {
        angle = std::signbit(x) ? kPi : 0.0;
    } else if (std::isinf(ax) && std::isinf(ay)) {
        angle = std::signbit(x) ? 3.0 * kQuarterPi : kQuarterPi;
    } else {
        angle = ay <= ax ? atanUnit(ay / ax) : kHalfPi - atanUnit(ax / ay);
        if (std::signbit(x)) angle = kPi - angle;
    }
    return std::copysign(angle, y);
}

double acosOf(double x) {
    if (!(std::fabs(x) <= 1.0)) return std::numeric_limits<double>::quiet_NaN();
    return atan2Of(std::sqrt((1.0 - x) * (1.0 + x)), x);
}

}  // namespace

float sin(float radians) { return radians == 0.0f ? radians : static_cast<float>(sinOf(radians)); }  // keeps -0
float cos(float radians) { return static_cast<float>(cosOf(radians)); }
float atan2(float y, float x) { return static_cast<float>(atan2Of(y, x)); }
float acos(float x) { return static_cast<float>(acosOf(x)); }

glm::quat rotationZ(float radians) {
    const float half = radians * 0.5f;
    return glm::quat(cos(half), 0.0f, 0.0f, sin(half));
}

glm::quat rotationY(float radians) {
    const float half = radians * 0.5f;
    return glm::quat(cos(half), 0.0f, sin(half), 0.0f);
}

glm::quat fromEuler(glm::vec3 radians) {
    const glm::vec3 half = radians * 0.5f;
    const glm::vec3 c(cos(half.x), cos(half.y), cos(half.z));
    const glm::vec3 s(sin(half.x), sin(half.y), sin(half.z));
    return glm::quat(c.x * c.y * c.z + s.x * s.y * s.z, s.x * c.y * c.z - c.x * s.y * s.z,
                     c.x * s.y * c.z + s.x * c.y * s.z, c.x * c.y * s.z - s.x * s.y * c.z);
}

glm::quat slerp(const glm::quat& from, const glm::quat& to, float t) {
    glm::quat end = to;
    float cosAngle = glm::dot(from, to);
    // The other sign of the same rotation is the shorter way round.
    if (cosAngle < 0.0f) {
        end = -to;
        cosAngle = -cosAngle;
    }
    // Nearly the same rotation: a straight blend (the sine below would be near zero).
    if (cosAngle > 1.0f - std::numeric_limits<float>::epsilon()) {
        return glm::quat(glm::mix(from.w, end.w, t), glm::mix(from.x, end.x, t), glm::mix(from.y, end.y, t),
                         glm::mix(from.z, end.z, t));
    }
    const double angle = acosOf(cosAngle);
    const double inverse = 1.0 / sinOf(angle);
    const double a = sinOf((1.0 - t) * angle) * inverse;
    const double b = sinOf(t * angle) * inverse;
    const auto blend = [&](float p, float q) { return static_cast<float>(a * p + b * q); };
    return glm::quat(blend(from.w, end.w), blend(from.x, end.x), blend(from.y, end.y), blend(from.z, end.z));
}

}  // namespace fg::portable

/*
 * Takes a float's shortest round-trip digits and decimal exponent, then places the decimal point
 * itself; the exponent alone chooses between E notation, a fraction with leading zeros and plain
 * digits.
 */
#include "state/float_text.h"

#include "platform/float_chars.h"

#include <cmath>
#include <cstdlib>

std::string FloatToText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero also compares equal to 0.0f, so signbit is what tells the two apart.
    if (value == 0.0f) return std::signbit(value) ? "-0" : "0";

    // Shortest round-trip digits in scientific form, e.g. "9.95e+01", then laid out again.
    const std::string scientific = fg::shortestScientific(value);
    const std::size_t e = scientific.find('e');
    const bool negative = scientific[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (scientific[i] != '.') digits += scientific[i];
    const int exponent = std::atoi(scientific.c_str() + e + 1);

    std::string text = negative ? "-" : "";
    if (exponent >= 15 || exponent < -5) {
        text += digits[0];
        if (digits.size() > 1) text += "." + digits.substr(1);
        const int magnitude = std::abs(exponent);
        text += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) text += '0';
        text += std::to_string(magnitude);
    } else if (exponent < 0) {
        // For 0.05 the digits are "5" and the exponent is -2, so one zero goes in after the point.
        text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        // Exponent 1 means two integer digits: "995" splits into 99.5, while "1" is padded to 10.
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            text += digits + std::string(integerDigits - digits.size(), '0');
        } else {
            text += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
        }
    }
    return text;
}

/*
 * Converts floats to their shortest scientific text and back, requiring the whole text to be a
 * number. Where the standard library offers floating-point to_chars and from_chars they are used;
 * otherwise the printf and strtof versions stand in, and those are compiled in both cases.
 */
#include "platform/float_chars.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace fg {

// printf rounds correctly, so the first precision that reads back is the shortest form.
std::string shortestScientificByPrintf(float value) {
    char buffer[32];
    // Precision counts digits after the point, so this tries 1 to 9 significant digits, and 9 are
    // enough to restore any finite float. For 0.15f, precision 0 does not read back but 1.5e-01
    // does. NaN equals nothing, so it runs through every precision and still ends as text.
    for (int precision = 0; precision < 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

std::optional<float> floatFromCharsByStrtof(std::string_view text) {
    // strtof also takes leading space, a '+' and hexadecimal, which from_chars does not.
    if (text.empty() || text[0] == '+' || text.find_first_of("xX \t\n\v\f\r") != std::string_view::npos)
        return std::nullopt;
    // A string_view need not end in a null character, which strtof requires.
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(copy.c_str(), &end);
    // Text such as 1.5abc stops strtof early, so end falls short of the copy's end and the result
    // is empty.
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return std::nullopt;
    return v;
}

#if defined(__cpp_lib_to_chars)

std::string shortestScientific(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    // to_chars writes no terminator; the length comes from result.ptr.
    return std::string(buffer, result.ptr);
}

std::optional<float> floatFromChars(std::string_view text) {
    float v = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

#else

std::string shortestScientific(float value) { return shortestScientificByPrintf(value); }
std::optional<float> floatFromChars(std::string_view text) { return floatFromCharsByStrtof(text); }

#endif

}  // namespace fg

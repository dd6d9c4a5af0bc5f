#pragma once
// Floats to and from text, exactly as std::to_chars / std::from_chars do, also where the
// standard library lacks their float forms (libc++ 13, used by the browser build).
#include <optional>
#include <string>
#include <string_view>

namespace fg {

// The shortest digits that read back as `value`, in scientific form: "9.95e+01".
// `value` is finite.
std::string shortestScientific(float value);

// `text` read whole as a float, in std::from_chars' general form (no leading space or '+');
// nullopt when it is not one, or out of range.
std::optional<float> floatFromChars(std::string_view text);

// The forms built on printf and strtof that stand in where std::to_chars / from_chars
// for floats are missing; always built, so the desktop tests hold them to the standard's.
std::string shortestScientificByPrintf(float value);
std::optional<float> floatFromCharsByStrtof(std::string_view text);

}  // namespace fg

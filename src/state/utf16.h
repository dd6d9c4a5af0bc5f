#pragma once

#include <string>
#include <string_view>

namespace fg {

// Text crosses between the game's UTF-8 strings and code that works on UTF-16 code units.
// Both directions are total: malformed input (a bad UTF-8 sequence, a lone surrogate) becomes
// U+FFFD so a damaged save or text file never stops the conversion.

// Each maximal ill-formed UTF-8 subsequence becomes one U+FFFD.
[[nodiscard]] std::u16string Utf8ToUtf16(std::string_view utf8);

// Surrogate pairs become one code point; a surrogate without its partner becomes U+FFFD.
[[nodiscard]] std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace fg

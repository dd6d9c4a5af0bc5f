#pragma once

// The stored encodings of saved objects: Base64 text of a .NET Remoting Binary Format
// (MS-NRBF) stream. The only graph the game stores is a list of strings, so the binary
// codec reads and writes exactly that graph.

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fg::codec {

// Malformed input or a value the format cannot hold. what() names the reason.
struct CodecError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Standard alphabet, '=' padding, no line breaks.
std::string base64Encode(std::span<const std::uint8_t> bytes);

// Strict decoder: the length must be a multiple of four, only the standard alphabet is
// allowed (no whitespace), and '=' may only be the last one or two characters.
// Throws CodecError otherwise. Unused low bits of the last group are ignored.
std::vector<std::uint8_t> base64Decode(std::string_view text);

// A list of strings; a null element is nullopt. Strings are UTF-8.
using StringList = std::vector<std::optional<std::string>>;

// The largest list the reader returns. A few bytes of null-run records can describe
// billions of null slots, so the count is capped before anything is allocated.
inline constexpr std::int32_t kMaxStringListCount = 1 << 16;

// Serializes `items` as the core library's generic List of System.String with
// capacity = count and the given modification counter (`_version`).
// Throws CodecError when an element is not valid UTF-8 or the list has more than
// kMaxStringListCount elements (the reader would refuse it).
std::vector<std::uint8_t> writeStringList(const StringList& items, std::int32_t version);

// Reads any valid stream whose root object is the generic List of System.String and
// returns its first `_size` elements. Returns nullopt when the root is null (the stream
// holds no object under the header's root id, only null records). Throws CodecError with
// the reason for anything else: a malformed or truncated stream, a root of another type,
// a dangling reference, `_size` outside the array, more than kMaxStringListCount elements,
// or an element that is not valid UTF-8. Bytes after the MessageEnd record are ignored.
std::optional<StringList> readStringList(std::span<const std::uint8_t> stream);

}  // namespace fg::codec

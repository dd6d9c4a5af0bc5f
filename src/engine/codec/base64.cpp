/*
 * Converts bytes to padded base64 text and back. The encoder packs three bytes into a 24-bit group
 * and writes it as four characters; the decoder reverses this through a table built at compile
 * time from the same alphabet, so both directions always agree. Decoding is strict: a length that
 * is not a multiple of four, a misplaced '=' or any character outside the alphabet, line breaks
 * included, throws CodecError. Empty input gives empty output both ways.
 */
#include "platform/codecs.h"

#include <array>

namespace fg::codec {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Cannot clash with a real entry, since those run from 0 to 63.
constexpr std::uint8_t kInvalid = 0xff;

constexpr std::array<std::uint8_t, 256> makeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    table.fill(kInvalid);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        // The cast matters where char is signed: a byte of 0x80 or above would otherwise become a
        // negative index.
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> kDecode = makeDecodeTable();

std::uint32_t sextet(std::string_view text, std::size_t index) {
    const std::uint8_t value = kDecode[static_cast<unsigned char>(text[index])];
    if (value == kInvalid) {
        // '=' is not in the alphabet, so it lands here too and gets its own message. "A===" fails
        // this way at position 1, because only the last two characters are taken as padding.
        throw CodecError(text[index] == '='
                             ? "base64: '=' padding before the end at position " +
                                   std::to_string(index)
                             : "base64: invalid character at position " + std::to_string(index));
    }
    return value;
}

}  // namespace

std::string base64Encode(std::span<const std::uint8_t> bytes) {
    // Sized once and written through a pointer: a save encodes every fish list each time.
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    char* o = out.data();
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3, o += 4) {
        const std::uint32_t group =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        o[0] = kAlphabet[(group >> 18) & 63];
        o[1] = kAlphabet[(group >> 12) & 63];
        o[2] = kAlphabet[(group >> 6) & 63];
        o[3] = kAlphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {  // the padding '=' are in place already
        // The missing low bytes count as zero. The single byte 0x4D gives sextets 19 and 16, hence
        // "TQ==".
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) group |= std::uint32_t{bytes[i + 1]} << 8;
        o[0] = kAlphabet[(group >> 18) & 63];
        o[1] = kAlphabet[(group >> 12) & 63];
        if (rest == 2) o[2] = kAlphabet[(group >> 6) & 63];
    }
    return out;
}

std::vector<std::uint8_t> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        throw CodecError("base64: length " + std::to_string(text.size()) +
                         " is not a multiple of 4");
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        // Reading the second-last character is in range: the text is not empty and its length is a
        // multiple of four.
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3 - padding);

    // A padded last group is kept out of the main loop, where sextet() would reject its '='.
    const std::size_t fullEnd = padding == 0 ? text.size() : text.size() - 4;
    for (std::size_t i = 0; i < fullEnd; i += 4) {
        const std::uint32_t group = (sextet(text, i) << 18) | (sextet(text, i + 1) << 12) |
                                    (sextet(text, i + 2) << 6) | sextet(text, i + 3);
        out.push_back(static_cast<std::uint8_t>(group >> 16));
        out.push_back(static_cast<std::uint8_t>(group >> 8));
        out.push_back(static_cast<std::uint8_t>(group));
    }
    if (padding > 0) {
        // The last group: two or three significant characters, then the padding.
        const std::size_t i = fullEnd;
        std::uint32_t group = (sextet(text, i) << 18) | (sextet(text, i + 1) << 12);
        if (padding == 1) group |= sextet(text, i + 2) << 6;
        out.push_back(static_cast<std::uint8_t>(group >> 16));
        if (padding == 1) out.push_back(static_cast<std::uint8_t>(group >> 8));
    }
    return out;
}

}  // namespace fg::codec

/*
 * Checks the base64 encoder and decoder against each other and against fixed tables. Known pairs
 * pin the alphabet and padding in both directions, and round trips cover the byte values and the
 * possible tail lengths. The refusal table expects a CodecError whose message holds the given
 * reason, and random text at the end must either decode to a length that fits or throw that same
 * error.
 */
#include "platform/codecs.h"

#include <gtest/gtest.h>

#include <random>

namespace fg::codec {
namespace {

std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

struct Vector {
    std::string_view plain;
    std::string_view encoded;
};

// RFC 4648 section 10, plus both non-alphanumeric characters of the standard alphabet.
const Vector kVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {"\xfb\xff", "+/8="},
};

TEST(Base64Codec, EncodesAndDecodesKnownVectors) {
    for (const Vector& v : kVectors) {
        EXPECT_EQ(base64Encode(bytesOf(v.plain)), v.encoded) << v.plain;
        EXPECT_EQ(base64Decode(v.encoded), bytesOf(v.plain)) << v.encoded;
    }
}

TEST(Base64Codec, RoundTripsEveryByteValueAtEveryTailLength) {
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    // Divided by three these lengths leave 1, 2, 0 and 1 bytes over, so each form of padding
    // occurs. For 253 bytes the text has 255 / 3 * 4 = 340 characters.
    for (std::size_t length : {253u, 254u, 255u, 256u}) {
        const std::span<const std::uint8_t> part(all.data(), length);
        const std::string text = base64Encode(part);
        EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
        EXPECT_EQ(base64Decode(text), std::vector<std::uint8_t>(part.begin(), part.end()));
    }
}

TEST(Base64Codec, IgnoresUnusedBitsOfTheLastGroup) {
    // "Zh==" carries the same byte as "Zg==" with a stray low bit; lenient like the platform.
    EXPECT_EQ(base64Decode("Zh=="), bytesOf("f"));
    EXPECT_EQ(base64Decode("Zm9="), bytesOf("fo"));
}

struct Malformed {
    std::string_view text;
    std::string_view reason;
};

// The length is judged before the characters: the line break in the fourth entry is reported as a
// wrong length, not as an invalid character. Padding is refused anywhere but at the end of the
// last group.
const Malformed kMalformed[] = {
    {"Zg", "multiple of 4"},       {"Zg=", "multiple of 4"},
    {"Zm9vY", "multiple of 4"},    {"Zm9v\n", "multiple of 4"},
    {"Zm 9", "invalid character"}, {"Zm9-", "invalid character"},
    {"Zm9_", "invalid character"}, {"Zm\xc3\xa9", "invalid character"},
    {"Z===", "padding"},           {"====", "padding"},
    {"Zg=a", "padding"},           {"=Zm9", "padding"},
    {"Zg==Zm9v", "padding"},
};

TEST(Base64Codec, RefusesMalformedTextWithAReason) {
    for (const Malformed& m : kMalformed) {
        try {
            base64Decode(m.text);
            ADD_FAILURE() << "accepted \"" << m.text << '"';
        } catch (const CodecError& e) {
            EXPECT_NE(std::string_view(e.what()).find(m.reason), std::string_view::npos)
                << '"' << m.text << "\": " << e.what();
        }
    }
}

TEST(Base64Codec, ArbitraryTextEitherDecodesToTheRightLengthOrThrows) {
    constexpr std::string_view kChars = "AZaz09+/=Q-_ \n\x80";
    std::mt19937 rng(1234);
    for (int round = 0; round < 5000; ++round) {
        std::string text(rng() % 13, 'A');
        for (char& c : text) c = kChars[rng() % kChars.size()];
        try {
            const std::vector<std::uint8_t> bytes = base64Decode(text);
            // Only the length is compared, because unused bits in the last group are dropped on
            // decoding and the text need not come back the same.
            EXPECT_EQ(base64Encode(bytes).size(), text.size()) << text;
        } catch (const CodecError&) {
        }
    }
}

}  // namespace
}  // namespace fg::codec

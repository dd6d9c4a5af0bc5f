#pragma once

// A bounds-checked cursor over an untrusted binary-format stream: integers, length-prefixed
// strings and primitive values. Every read checks the bytes left first and throws
// CodecError naming what was being read and where.

#include "engine/codec/nrbf_records.h"

#include <limits>
#include <optional>
#include <string>

namespace fg::codec::nrbf {

[[noreturn]] inline void fail(const std::string& reason) {
    throw CodecError("nrbf: " + reason);
}

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t left() const { return bytes_.size() - pos_; }

    [[noreturn]] void failHere(const std::string& reason) const {
        fail(reason + " at byte " + std::to_string(pos_));
    }

    void need(std::size_t count, const char* what) const {
        if (count > left()) {
            failHere(std::string("stream ends inside ") + what + " (needs " +
                     std::to_string(count) + " bytes, " + std::to_string(left()) + " left)");
        }
    }

    std::uint8_t u8(const char* what) {
        need(1, what);
        return bytes_[pos_++];
    }

    std::uint64_t littleEndian(std::size_t size, const char* what) {
        need(size, what);
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < size; ++i) value |= std::uint64_t{bytes_[pos_ + i]} << (8 * i);
        pos_ += size;
        return value;
    }

    std::int32_t i32(const char* what) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(littleEndian(4, what)));
    }

    // An int32 count or length, which may not be negative.
    std::int32_t count(const char* what) {
        const std::int32_t value = i32(what);
        if (value < 0) failHere(std::string("negative ") + what + " " + std::to_string(value));
        return value;
    }

    void skip(std::size_t count, const char* what) {
        need(count, what);
        pos_ += count;
    }

    // LengthPrefixedString: 7-bit groups, low first, at most five with the fifth below 8
    // (so the length fits in 31 bits). The view points into the stream.
    std::string_view string(const char* what) {
        std::uint32_t length = 0;
        for (int group = 0;; ++group) {
            const std::uint8_t byte = u8(what);
            if (group == 4 && byte > 7) failHere(std::string("invalid length prefix of ") + what);
            length |= std::uint32_t{byte & 0x7fu} << (7 * group);
            if ((byte & 0x80) == 0) break;
        }
        need(length, what);
        const auto* start = reinterpret_cast<const char*>(bytes_.data() + pos_);
        pos_ += length;
        return {start, length};
    }

    // A PrimitiveTypeEnumeration that can carry a value (Null and String cannot).
    PrimitiveType primitiveType() {
        const std::uint8_t code = u8("a primitive type");
        if (code < 1 || code > 16 || code == 4)
            failHere("invalid primitive type " + std::to_string(code));
        return static_cast<PrimitiveType>(code);
    }

    // Reads one bare primitive value; returns it when it is an integer that fits in int64.
    std::optional<std::int64_t> primitive(PrimitiveType type) {
        const char* what = "a primitive value";
        switch (type) {
        case PrimitiveType::Byte: return integer(1, false);
        case PrimitiveType::SByte: return integer(1, true);
        case PrimitiveType::Int16: return integer(2, true);
        case PrimitiveType::UInt16: return integer(2, false);
        case PrimitiveType::Int32: return integer(4, true);
        case PrimitiveType::UInt32: return integer(4, false);
        case PrimitiveType::Int64: return integer(8, true);
        case PrimitiveType::UInt64: return integer(8, false);
        case PrimitiveType::Decimal: string(what); break;  // written as its text
        case PrimitiveType::Char: {                        // one UTF-8 encoded character
            const std::uint8_t lead = u8(what);
            const int extra = lead < 0x80   ? 0
                              : lead < 0xc0 ? -1
                              : lead < 0xe0 ? 1
                              : lead < 0xf0 ? 2
                              : lead < 0xf8 ? 3
                                            : -1;
            if (extra < 0) failHere("invalid Char value");
            skip(static_cast<std::size_t>(extra), what);
            break;
        }
        default: skip(fixedSize(type), what); break;
        }
        return std::nullopt;
    }

    // Skips `total` bare values of one primitive type (total below 2^31).
    void skipPrimitives(PrimitiveType type, std::int64_t total) {
        if (type == PrimitiveType::Decimal || type == PrimitiveType::Char) {
            for (std::int64_t i = 0; i < total; ++i) primitive(type);  // each takes a byte at least
            return;
        }
        skip(static_cast<std::size_t>(total) * fixedSize(type), "a primitive array");
    }

private:
    static std::size_t fixedSize(PrimitiveType type) {
        switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte: return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        default: return 8;  // Double, Int64, UInt64, TimeSpan, DateTime
        }
    }

    std::optional<std::int64_t> integer(std::size_t size, bool isSigned) {
        const std::uint64_t bits = littleEndian(size, "a primitive value");
        if (isSigned) {
            const unsigned shift = static_cast<unsigned>(64 - 8 * size);  // sign-extend
            return static_cast<std::int64_t>(bits << shift) >> shift;
        }
        if (bits > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(bits);
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace fg::codec::nrbf

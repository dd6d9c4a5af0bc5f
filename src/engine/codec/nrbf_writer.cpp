// Writes a list of strings the way the platform's formatter does: a typed system class
// record for the list, its `_items` as a string array record after it, each string as its
// own string object and runs of nulls folded into one null record.

#include "engine/codec/nrbf_records.h"

#include <algorithm>
#include <limits>
#include <string>

namespace fg::codec::nrbf {
namespace {

constexpr std::int32_t kListId = 1;
constexpr std::int32_t kItemsId = 2;
constexpr std::int32_t kFirstStringId = 3;
constexpr std::int32_t kNoHeaders = -1;

class ByteWriter {
public:
    explicit ByteWriter(std::size_t expectedSize) { bytes_.reserve(expectedSize); }

    void record(RecordType type) { u8(static_cast<std::uint8_t>(type)); }
    void u8(std::uint8_t value) { bytes_.push_back(value); }

    void i32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) u8(static_cast<std::uint8_t>(bits >> shift));
    }

    // LengthPrefixedString: the byte length in 7-bit groups, low group first.
    void string(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            u8(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        u8(static_cast<std::uint8_t>(length));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }

    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

// One record for `count` consecutive nulls, the shortest the format has for that count.
void writeNullRun(ByteWriter& out, std::int32_t count) {
    if (count == 1) {
        out.record(RecordType::ObjectNull);
    } else if (count < 256) {
        out.record(RecordType::ObjectNullMultiple256);
        out.u8(static_cast<std::uint8_t>(count));
    } else {
        out.record(RecordType::ObjectNullMultiple);
        out.i32(count);
    }
}

void writeListClass(ByteWriter& out, std::int32_t size, std::int32_t version) {
    out.record(RecordType::SystemClassWithMembersAndTypes);
    out.i32(kListId);
    out.string(kStringListClass);
    out.i32(3);
    out.string(kItemsMember);
    out.string(kSizeMember);
    out.string(kVersionMember);
    out.u8(static_cast<std::uint8_t>(BinaryType::StringArray));
    out.u8(static_cast<std::uint8_t>(BinaryType::Primitive));
    out.u8(static_cast<std::uint8_t>(BinaryType::Primitive));
    out.u8(static_cast<std::uint8_t>(PrimitiveType::Int32));
    out.u8(static_cast<std::uint8_t>(PrimitiveType::Int32));
    out.record(RecordType::MemberReference);
    out.i32(kItemsId);
    out.i32(size);
    out.i32(version);
}

}  // namespace

std::vector<std::uint8_t> writeStringList(const StringList& items, std::int32_t version,
                                          std::int32_t capacity) {
    constexpr auto kInt32Max = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    // The reader refuses longer lists, so never store one.
    if (items.size() > static_cast<std::size_t>(kMaxStringListCount)) {
        throw CodecError("nrbf write: " + std::to_string(items.size()) +
                         " elements is more than the " + std::to_string(kMaxStringListCount) +
                         " a stored list may hold");
    }
    const auto size = static_cast<std::int32_t>(items.size());
    if (capacity < size) {
        throw CodecError("nrbf write: capacity " + std::to_string(capacity) +
                         " is below the element count " + std::to_string(size));
    }
    std::size_t expected = 256;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        if (items[i]->size() > kInt32Max) {
            throw CodecError("nrbf write: element " + std::to_string(i) + " is too long");
        }
        if (!isValidUtf8(*items[i])) {
            throw CodecError("nrbf write: element " + std::to_string(i) + " is not valid UTF-8");
        }
        expected += items[i]->size() + 10;
    }

    ByteWriter out(expected);
    out.record(RecordType::SerializedStreamHeader);
    out.i32(kListId);
    out.i32(kNoHeaders);
    out.i32(kMajorVersion);
    out.i32(kMinorVersion);
    writeListClass(out, size, version);

    out.record(RecordType::ArraySingleString);
    out.i32(kItemsId);
    out.i32(capacity);
    std::int32_t nextId = kFirstStringId;
    std::int32_t pendingNulls = 0;
    for (const auto& item : items) {
        if (!item) {
            ++pendingNulls;
            continue;
        }
        if (pendingNulls > 0) writeNullRun(out, pendingNulls);
        pendingNulls = 0;
        out.record(RecordType::BinaryObjectString);
        out.i32(nextId++);
        out.string(*item);
    }
    // Slots past the count are null; they join any nulls that end the list.
    pendingNulls += capacity - size;
    if (pendingNulls > 0) writeNullRun(out, pendingNulls);

    out.record(RecordType::MessageEnd);
    return out.take();
}

}  // namespace fg::codec::nrbf

namespace fg::codec {

std::vector<std::uint8_t> writeStringList(const StringList& items, std::int32_t version) {
    // A count past the cap is refused inside; clamping only keeps the conversion defined.
    const auto capacity = std::min<std::size_t>(items.size(), kMaxStringListCount + 1);
    return nrbf::writeStringList(items, version, static_cast<std::int32_t>(capacity));
}

}  // namespace fg::codec

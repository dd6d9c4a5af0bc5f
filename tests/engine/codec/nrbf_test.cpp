/*
 * Checks the reader and writer that keep a list of nullable strings in the .NET binary formatter's
 * record format. Streams come from three sources: base64 samples, a builder that writes single
 * records, and the writer under test. The reader has to accept differing layouts of the same list,
 * and has to refuse truncated, contradictory or malformed streams with a CodecError whose text
 * gives the reason. Random edits of valid streams then check that no other outcome occurs. The
 * writer is compared byte for byte with the samples and read back through the reader.
 */
#include "engine/codec/nrbf_records.h"
#include "platform/codecs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <random>

namespace fg::codec {
namespace {

using nrbf::RecordType;
using testing::HasSubstr;

// The platform's formatter writing ["Salmon"] (capacity 4, version 1) and the empty list.
constexpr std::string_view kSalmonSample =
    "AAEAAAD/////AQAAAAAAAAAEAQAAAH9TeXN0ZW0uQ29sbGVjdGlvbnMuR2VuZXJpYy5MaXN0YDFbW1N5c3RlbS5TdHJp"
    "bmcsIG1zY29ybGliLCBWZXJzaW9uPTQuMC4wLjAsIEN1bHR1cmU9bmV1dHJhbCwgUHVibGljS2V5VG9rZW49Yjc3YTVj"
    "NTYxOTM0ZTA4OV1dAwAAAAZfaXRlbXMFX3NpemUIX3ZlcnNpb24GAAAICAkCAAAAAQAAAAEAAAARAgAAAAQAAAAGAwAA"
    "AAZTYWxtb24NAws=";
constexpr std::string_view kEmptySample =
    "AAEAAAD/////AQAAAAAAAAAEAQAAAH9TeXN0ZW0uQ29sbGVjdGlvbnMuR2VuZXJpYy5MaXN0YDFbW1N5c3RlbS5TdHJp"
    "bmcsIG1zY29ybGliLCBWZXJzaW9uPTQuMC4wLjAsIEN1bHR1cmU9bmV1dHJhbCwgUHVibGljS2V5VG9rZW49Yjc3YTVj"
    "NTYxOTM0ZTA4OV1dAwAAAAZfaXRlbXMFX3NpemUIX3ZlcnNpb24GAAAICAkCAAAAAAAAAAAAAAARAgAAAAAAAAAL";

using Bytes = std::vector<std::uint8_t>;

// Builds streams record by record, so the reader can be fed layouts our writer never makes.
struct Stream {
    Bytes bytes;

    Stream& u8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    Stream& rec(RecordType t) { return u8(static_cast<std::uint8_t>(t)); }
    // Lowest byte first. The value goes through an unsigned type so that negative numbers give
    // their two's complement bytes: -1 becomes four bytes of 0xff.
    Stream& i32(std::int32_t v) {
        for (int shift = 0; shift < 32; shift += 8) u8(std::uint8_t(std::uint32_t(v) >> shift));
        return *this;
    }
    Stream& raw(std::initializer_list<std::uint8_t> values) {
        bytes.insert(bytes.end(), values);
        return *this;
    }
    // The length comes first, in groups of seven bits with the lowest group first, and the high
    // bit marks that another byte follows. A length of 200 is written as 0xc8 0x01; one below 128
    // takes a single byte. It counts bytes, not characters.
    Stream& str(std::string_view s) {
        std::uint32_t n = static_cast<std::uint32_t>(s.size());
        for (; n >= 0x80; n >>= 7) u8(static_cast<std::uint8_t>(n | 0x80));
        u8(static_cast<std::uint8_t>(n));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // The root id names the object that is the result, which need not be the first one in the
    // stream. The major version is a parameter so that a test can claim another format version.
    Stream& header(std::int32_t root, std::int32_t major = 1) {
        return rec(RecordType::SerializedStreamHeader).i32(root).i32(-1).i32(major).i32(0);
    }
    // ClassInfo of the list: id, name and the three members in the formatter's order.
    Stream& listInfo(std::int32_t id, std::string_view name = nrbf::kStringListClass) {
        return i32(id).str(name).i32(3).str("_items").str("_size").str("_version");
    }
    // The kinds of all three members come first (6, 0, 0), followed by the extra byte for each of
    // the two primitive members (8, 8). The order matters, since the reader takes them as two
    // separate runs.
    Stream& listTypes() { return raw({6, 0, 0, 8, 8}); }  // StringArray, Int32, Int32
    Stream& text(std::int32_t id, std::string_view s) {
        return rec(RecordType::BinaryObjectString).i32(id).str(s);
    }
    Stream& ref(std::int32_t id) { return rec(RecordType::MemberReference).i32(id); }
    // The value brings its own type code. This is needed where no type was declared, as in a class
    // record without member types or an array of objects; a bare number there would be read as the
    // start of a record.
    Stream& int32Value(std::int32_t v) {
        return rec(RecordType::MemberPrimitiveTyped).u8(8).i32(v);
    }
    Stream& end() { return rec(RecordType::MessageEnd); }
};

// The formatter's layout with every field that hostile input might twist; the defaults
// give the ["Salmon"] sample byte for byte.
struct ListParts {
    std::int32_t rootId = 1;
    std::string className{nrbf::kStringListClass};
    std::int32_t itemsRef = 2;
    std::int32_t size = 1;
    std::int32_t arrayId = 2;
    std::int32_t capacity = 4;
    std::int32_t stringId = 3;
    std::string text = "Salmon";
    // One string and three nulls fill the capacity of 4. Changing one of these numbers alone makes
    // the array too short or too long.
    std::uint8_t nullRun = 3;
};

// Writes the parts as given and does not adjust one to another, so a single changed field yields a
// stream that contradicts itself. The array follows the list and is tied to it only by itemsRef
// matching arrayId.
Bytes formatterStream(const ListParts& p) {
    Stream s;
    s.header(p.rootId).rec(RecordType::SystemClassWithMembersAndTypes).listInfo(1, p.className);
    s.listTypes().ref(p.itemsRef).i32(p.size).i32(1);
    s.rec(RecordType::ArraySingleString).i32(p.arrayId).i32(p.capacity).text(p.stringId, p.text);
    s.rec(RecordType::ObjectNullMultiple256).u8(p.nullRun).end();
    return s.bytes;
}

const std::string kClass{nrbf::kStringListClass};

struct Accepted {
    const char* name;
    Bytes stream;
    // An outer nullopt stands for a null list, while a nullopt inside the list stands for a null
    // element.
    std::optional<StringList> expected;
};

// Valid layouts other writers may choose for the same graph.
std::vector<Accepted> acceptedStreams() {
    std::vector<Accepted> cases;
    {
        // The class record declares no member types, so each member has to be a full record. The
        // array itself therefore stands where a reference to it usually would.
        Stream s;
        s.header(1).rec(RecordType::SystemClassWithMembers).listInfo(1);
        s.rec(RecordType::ArraySingleString).i32(2).i32(2);
        s.text(3, "Cod").rec(RecordType::ObjectNull);
        s.int32Value(2).int32Value(7).end();
        cases.push_back({"untyped members, inline array", s.bytes,
                         StringList{"Cod", std::nullopt}});
    }
    {
        // The library has to be defined before the class that refers to it by id 2. String 10 is
        // referenced twice before it appears, so references can be resolved only once the whole
        // stream is read. _size is 3 of 4 slots, which drops the last reference to Eel.
        Stream s;
        s.header(1).rec(RecordType::BinaryLibrary).i32(2).str("mscorlib");
        s.rec(RecordType::ClassWithMembers).listInfo(1).i32(2);
        s.rec(RecordType::ArraySingleObject).i32(3).i32(4).ref(10);
        s.rec(RecordType::ObjectNullMultiple256).u8(2).ref(10);
        s.rec(RecordType::MemberPrimitiveTyped).u8(7).raw({3, 0});  // _size as an Int16
        s.int32Value(0).text(10, "Eel").end();
        cases.push_back({"library class, object array, forward references", s.bytes,
                         StringList{"Eel", std::nullopt, std::nullopt}});
    }
    {
        // A library record may stand between array elements and must not be counted as one: Pike
        // and the run of two nulls already fill the three slots.
        Stream s;
        s.header(1).rec(RecordType::BinaryLibrary).i32(7).str("Game");
        s.rec(RecordType::ClassWithMembersAndTypes).listInfo(1).listTypes().i32(7);
        s.ref(2).i32(3).i32(1);
        s.rec(RecordType::BinaryArray).i32(2).u8(0).i32(1).i32(3).u8(1);  // single, rank 1, String
        s.text(3, "Pike").rec(RecordType::BinaryLibrary).i32(8).str("Other");
        s.rec(RecordType::ObjectNullMultiple).i32(2).end();
        cases.push_back({"BinaryArray of strings, library between elements", s.bytes,
                         StringList{"Pike", std::nullopt, std::nullopt}});
    }
    {
        // The root is object 5, not the first list in the stream. It takes its member names and
        // types from object 1, and its array refers back to the string Carp that belongs to the
        // other list. A reader that returned the first list would give Carp alone.
        Stream s;
        s.header(5).rec(RecordType::SystemClassWithMembersAndTypes).listInfo(1).listTypes();
        s.ref(2).i32(1).i32(1).rec(RecordType::ArraySingleString).i32(2).i32(1).text(3, "Carp");
        s.rec(RecordType::ClassWithId).i32(5).i32(1).ref(6).i32(2).i32(9);
        s.rec(RecordType::ArraySingleString).i32(6).i32(2).ref(3).text(7, "Tuna").end();
        cases.push_back({"root reuses metadata, shares an earlier string", s.bytes,
                         StringList{"Carp", "Tuna"}});
    }
    {
        // The members stand in another order with an unknown one among them, so they have to be
        // found by name. The extra member is a Double whose eight bytes (1.0) must be consumed for
        // the rest to line up. _size is 2, so the null in the third slot is not part of the list.
        Stream s;
        s.header(1).rec(RecordType::SystemClassWithMembersAndTypes).i32(1).str(kClass).i32(4);
        s.str("_version").str("_extra").str("_items").str("_size");
        s.raw({0, 0, 5, 0, 8, 6, 8});  // Int32, Double, ObjectArray, Int32
        s.i32(3).raw({0, 0, 0, 0, 0, 0, 0xf0, 0x3f});
        // A zero-based offset array of objects.
        s.rec(RecordType::BinaryArray).i32(2).u8(3).i32(1).i32(3).i32(0).u8(2);
        s.text(3, "Bass").text(4, "Sole").rec(RecordType::ObjectNull);
        s.i32(2).end();
        cases.push_back({"members reordered and extra, offset array", s.bytes,
                         StringList{"Bass", "Sole"}});
    }
    {
        // A null root is a valid stream and yields no list at all, which differs from an empty
        // list.
        Stream s;
        s.header(1).rec(RecordType::ObjectNull).end();
        cases.push_back({"null root", s.bytes, std::nullopt});
    }
    return cases;
}

// The reason of the CodecError that `action` throws.
std::string reasonOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const CodecError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(NrbfReader, ReadsThePlatformSamples) {
    const Bytes salmon = base64Decode(kSalmonSample);
    ASSERT_EQ(salmon.size(), 218u);
    EXPECT_EQ(readStringList(salmon), StringList{"Salmon"});
    EXPECT_EQ(readStringList(base64Decode(kEmptySample)), StringList{});
    EXPECT_EQ(formatterStream({}), salmon);  // the hostile cases below start from the sample
}

TEST(NrbfReader, AcceptsOtherValidLayouts) {
    for (const Accepted& c : acceptedStreams()) {
        std::optional<StringList> got;
        EXPECT_NO_THROW(got = readStringList(c.stream))
            << c.name << ": " << reasonOf([&] { readStringList(c.stream); });
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(NrbfReader, RefusesEveryTruncation) {
    std::vector<Bytes> streams = {base64Decode(kSalmonSample)};
    for (const Accepted& c : acceptedStreams()) streams.push_back(c.stream);
    for (const Bytes& full : streams) {
        // Starts at length 0 and stops one byte short of the full stream. The last byte is the end
        // record, so even a stream that lacks nothing but this has to be refused.
        for (std::size_t length = 0; length < full.size(); ++length) {
            const std::span<const std::uint8_t> prefix(full.data(), length);
            EXPECT_THAT(reasonOf([&] { readStringList(prefix); }), HasSubstr("stream ends inside"))
                << length;
        }
    }
}

struct TwistedSample {
    const char* name;
    std::function<void(ListParts&)> twist;
    const char* reason;
};

TEST(NrbfReader, RefusesTwistedSamplesWithTheReason) {
    // Each entry changes one field of the valid sample. A count of 5 exceeds the 4 slots, and a
    // null run of 4 after one string would need a fifth slot. With the huge array length the
    // elements run out and the end record turns up in place of the next one. String ids 2 and 1
    // collide with the array and the list.
    const TwistedSample cases[] = {
        {"dangling reference", [](ListParts& p) { p.itemsRef = 9; }, "never defined"},
        {"_items refers back to the list", [](ListParts& p) { p.itemsRef = 1; },
         "not a one-dimensional array"},
        {"list of another element type",
         [](ListParts& p) {
             // The rest of the layout stays that of a string list, so the class name is the one
             // thing that can give this stream away.
             p.className = "System.Collections.Generic.List`1[[System.Int32, mscorlib]]";
         },
         "not a list of strings"},
        {"root is the array", [](ListParts& p) { p.rootId = 2; }, "not a list of strings"},
        {"root absent", [](ListParts& p) { p.rootId = 7; }, "root object 7 is not in the stream"},
        {"count past capacity", [](ListParts& p) { p.size = 5; },
         "_size 5 is outside the array of 4"},
        {"negative count", [](ListParts& p) { p.size = -1; }, "outside the array"},
        {"negative array length", [](ListParts& p) { p.capacity = -1; }, "negative array length"},
        {"huge array length", [](ListParts& p) { p.capacity = 0x7fffffff; },
         "where a value belongs"},
        {"null run past capacity", [](ListParts& p) { p.nullRun = 4; },
         "past the end of the array"},
        {"empty null run", [](ListParts& p) { p.nullRun = 0; }, "null run of 0"},
        {"duplicate id", [](ListParts& p) { p.stringId = 2; }, "duplicate object id 2"},
        {"id of the list reused", [](ListParts& p) { p.stringId = 1; }, "duplicate object id 1"},
        {"object id 0", [](ListParts& p) { p.stringId = 0; }, "object id 0"},
        {"invalid UTF-8", [](ListParts& p) { p.text = "Sal\xffmon"; }, "not valid UTF-8"},
        {"overlong UTF-8", [](ListParts& p) { p.text = "\xc0\xaf"; }, "not valid UTF-8"},
    };
    for (const TwistedSample& c : cases) {
        // Fresh parts for each case, so that one twist does not carry over into the next.
        ListParts parts;
        c.twist(parts);
        const Bytes stream = formatterStream(parts);
        EXPECT_THAT(reasonOf([&] { readStringList(stream); }), HasSubstr(c.reason)) << c.name;
    }
}

struct Hostile {
    const char* name;
    // Held by value, because the builder calls return a reference to a temporary that is gone at
    // the end of the expression.
    Stream stream;
    const char* reason;
};

// Each array has a single element, and that element is the next array, so none of them is ever
// completed. A reader that recursed without a limit would run out of stack at the depth used
// below.
Stream nested(int depth) {
    Stream s;
    s.header(1);
    for (int i = 0; i < depth; ++i) s.rec(RecordType::ArraySingleObject).i32(i + 1).i32(1);
    return s;
}

TEST(NrbfReader, RefusesMalformedRecordsWithTheReason) {
    // These helpers return a Stream by value: the deduced return type drops the reference that the
    // builder chain ends in. Returning a reference instead would leave it pointing at a destroyed
    // temporary. Each one stops at the point where the cases add their own bytes.
    const auto typedList = [] {
        return Stream().header(1).rec(RecordType::SystemClassWithMembersAndTypes).listInfo(1)
            .listTypes();
    };
    const auto untypedList = [] {
        return Stream().header(1).rec(RecordType::SystemClassWithMembers).listInfo(1);
    };
    const auto library = [](std::int32_t id) {
        return Stream().header(1).rec(RecordType::BinaryLibrary).i32(id).str("a");
    };
    // Stops before the length prefix. Four bytes carry 28 bits of the length, so the fifth may add
    // at most 0x07, which gives 0x7fffffff; 0x08 would set the sign bit. The cases try both sides
    // of that limit.
    const auto stringRecord = [] {
        return Stream().header(1).rec(RecordType::BinaryObjectString).i32(1);
    };
    const auto namedClass = [](std::int32_t members) {
        return Stream().header(1).rec(RecordType::SystemClassWithMembers).i32(1).str(kClass)
            .i32(members);
    };
    // Several entries rest on arithmetic. Type code 15 is an unsigned integer, and -1 stored in it
    // reads as 4294967295, too large for Int32. Two dimensions of 0x10000 make 2^32 elements, a
    // product that would wrap to 0 in 32 bits. A run of 70000 nulls takes just five bytes, so the
    // size of a stream does not bound the length of the list and the reader needs a limit of its
    // own.
    const Hostile cases[] = {
        {"no header", Stream().end(), "does not start with a header"},
        {"other format version", Stream().header(1, 2).end(), "unsupported format version 2.0"},
        {"unknown record", Stream().header(1).u8(0x30), "unknown or unsupported record type 48"},
        {"remoting call record", Stream().header(1).u8(21), "unsupported record type 21"},
        {"second header", Stream().header(1).header(1), "unexpected record type 0"},
        {"reference at the top", Stream().header(1).ref(1).end(), "at the top level"},
        {"fifth length byte above 7", stringRecord().raw({0x80, 0x80, 0x80, 0x80, 0x08}),
         "invalid length prefix"},
        {"string past the end", stringRecord().raw({0xff, 0xff, 0xff, 0xff, 0x07, 'a'}),
         "stream ends inside a string"},
        {"huge member count", namedClass(0x7fffffff).str("a"),
         "stream ends inside the member names"},
        {"negative member count", namedClass(-3), "negative member count"},
        {"nesting without end", nested(100000), "nested too deeply"},
        {"unknown metadata", Stream().header(1).rec(RecordType::ClassWithId).i32(1).i32(9).end(),
         "class metadata 9 is not defined"},
        {"undefined library",
         Stream().header(1).rec(RecordType::ClassWithMembers).listInfo(1).i32(4),
         "library id 4 is not defined"},
        {"library defined twice", library(2).rec(RecordType::BinaryLibrary).i32(2).str("b"),
         "library id 2 defined twice"},
        {"null run as a member", untypedList().rec(RecordType::ObjectNullMultiple256).u8(1),
         "outside an array"},
        {"string-typed primitive", untypedList().rec(RecordType::MemberPrimitiveTyped).u8(18),
         "invalid primitive type 18"},
        {"_items null", typedList().rec(RecordType::ObjectNull).i32(0).i32(0).end(),
         "_items is not an array"},
        {"_size too large for Int32",
         untypedList().ref(2).rec(RecordType::MemberPrimitiveTyped).u8(15).i32(-1).int32Value(0)
             .rec(RecordType::ArraySingleString).i32(2).i32(0).end(),
         "_size is not a 32-bit integer"},
        {"_items of rank 2",
         typedList().ref(2).i32(0).i32(0)
             .rec(RecordType::BinaryArray).i32(2).u8(2).i32(2).i32(1).i32(1).u8(1)
             .rec(RecordType::ObjectNull).end(),
         "not a one-dimensional array"},
        {"primitive array as _items",
         typedList().ref(2).i32(0).i32(0)
             .rec(RecordType::ArraySinglePrimitive).i32(2).i32(2).u8(8).i32(1).i32(2).end(),
         "not a one-dimensional array"},
        {"element is a number",
         typedList().ref(2).i32(1).i32(0)
             .rec(RecordType::ArraySingleObject).i32(2).i32(1).int32Value(4).end(),
         "element 0 is not a string"},
        {"element is the list",
         typedList().ref(2).i32(1).i32(0)
             .rec(RecordType::ArraySingleString).i32(2).i32(1).ref(1).end(),
         "element 0 is not a string"},
        {"missing member",
         namedClass(2).str("_items").str("_size").rec(RecordType::ObjectNull).int32Value(0).end(),
         "no member _version"},
        {"count too long to load",
         typedList().ref(2).i32(70000).i32(0)
             .rec(RecordType::ArraySingleString).i32(2).i32(70000)
             .rec(RecordType::ObjectNullMultiple).i32(70000).end(),
         "too long to load"},
        {"array past 2^31 elements",
         typedList().ref(2).i32(0).i32(0)
             .rec(RecordType::BinaryArray).i32(2).u8(2).i32(2).i32(0x10000).i32(0x10000).u8(1),
         "more than 2^31"},
        {"nothing at the root", Stream().header(1).end(), "root object 1 is not in the stream"},
    };
    for (const Hostile& c : cases) {
        EXPECT_THAT(reasonOf([&] { readStringList(c.stream.bytes); }), HasSubstr(c.reason))
            << c.name;
    }
}

// Mutated valid streams must come back as a list or a CodecError: never a crash, another
// exception, or (under the sanitizers) an out-of-bounds read.
TEST(NrbfReader, SurvivesMutatedStreams) {
    // The seeds cover both samples, a list from our own writer with multibyte text and null runs,
    // and all the accepted layouts, so that edits reach many kinds of record.
    std::vector<Bytes> seeds = {
        base64Decode(kSalmonSample), base64Decode(kEmptySample),
        writeStringList({"鲑鱼", std::nullopt, "", std::nullopt, std::nullopt, "Cod"}, 3)};
    for (const Accepted& c : acceptedStreams()) seeds.push_back(c.stream);
    constexpr std::uint8_t kBytes[] = {0,  1,  2,  3,  6,  7,    9,    10,  11,
                                       12, 13, 14, 16, 17, 0x7f, 0x80, 0xff};
    constexpr std::int32_t kInts[] = {0, 1, 2, 3, -1, 0x7fffffff, std::int32_t(0x80000000), 256};
    // A fixed seed makes each run try the same streams, so a failure can be repeated.
    std::mt19937 rng(20240601);
    for (int round = 0; round < 40000; ++round) {
        Bytes b = seeds[rng() % seeds.size()];
        // One to three edits for each stream. Truncation or erasure can leave it empty, and the
        // loop must then stop, since the position below is taken modulo the size.
        for (int edits = 1 + int(rng() % 3); edits > 0 && !b.empty(); --edits) {
            const std::size_t at = rng() % b.size();
            switch (rng() % 6) {
            case 0: b[at] ^= std::uint8_t(1u << (rng() % 8)); break;
            case 1: b[at] = kBytes[rng() % std::size(kBytes)]; break;
            case 2: b.resize(at); break;
            case 3: b.insert(b.begin() + std::ptrdiff_t(at), std::uint8_t(rng())); break;
            case 4: b.erase(b.begin() + std::ptrdiff_t(at)); break;
            // Overwrites up to four bytes with a chosen integer, lowest byte first as the format
            // stores it, and stops at the end of the stream. This puts extreme values into ids,
            // counts and lengths far more often than random bytes would.
            default: {
                const auto v = std::uint32_t(kInts[rng() % std::size(kInts)]);
                for (std::size_t k = 0; k < 4 && at + k < b.size(); ++k) {
                    b[at + k] = std::uint8_t(v >> (8 * k));
                }
            }
            }
        }
        try {
            static_cast<void>(readStringList(b));
        } catch (const CodecError&) {
        }
    }
}

TEST(NrbfWriter, WritesWhatThePlatformWrites) {
    // The sample was written with room for four elements, so the capacity has to be passed here.
    // The form without a capacity makes the array exactly as long as the list.
    EXPECT_EQ(nrbf::writeStringList({"Salmon"}, 1, 4), base64Decode(kSalmonSample));
    EXPECT_EQ(writeStringList({}, 0), base64Decode(kEmptySample));
}

TEST(NrbfWriter, FoldsNullRunsIntoTheShortestRecord) {
    struct Run {
        std::size_t nulls;
        Bytes record;
    };
    // A single null has a record of its own, runs up to 255 use a one-byte count, and longer ones
    // a 32-bit count: 256 is stored as 00 01 00 00.
    const Run runs[] = {
        {1, {0x0a}}, {2, {0x0d, 0x02}}, {255, {0x0d, 0xff}}, {256, {0x0e, 0x00, 0x01, 0x00, 0x00}}};
    for (const Run& run : runs) {
        StringList items(run.nulls);
        // The string closes the run, so the nulls stand within the list and are not merely unused
        // slots at its end.
        items.push_back("Cod");
        const Bytes out = writeStringList(items, 0);
        // The run comes right after the array record's id and length.
        const std::int32_t length = static_cast<std::int32_t>(items.size());
        // Finds the array by its record type, its id 2 and its length, which is one more than the
        // number of nulls, 257 for the last case.
        const Bytes arrayStart =
            Stream().rec(RecordType::ArraySingleString).i32(2).i32(length).bytes;
        const auto at = std::search(out.begin(), out.end(), arrayStart.begin(), arrayStart.end());
        // Has to stop the test on failure, because the next check moves on from this position.
        ASSERT_NE(at, out.end());
        EXPECT_TRUE(std::equal(run.record.begin(), run.record.end(),
                               at + std::ptrdiff_t(arrayStart.size())))
            << run.nulls;
    }
}

TEST(NrbfWriter, RoundTripsThroughBase64) {
    // The list of 300 holds nothing but nulls, more than a one-byte run can count, so it passes
    // through the 32-bit run record as well.
    const StringList lists[] = {
        {},
        {"Salmon"},
        {std::nullopt},
        {"", "a"},
        {"a", std::nullopt, std::nullopt, "b", std::nullopt},
        StringList(300),
        {"鲑鱼", "Ærø", "𝄞", "\x7f"},
        {std::string(200, 'x'), std::string(20000, 'y')},  // two- and three-byte length prefixes
    };
    for (const StringList& list : lists) {
        const std::string stored = base64Encode(writeStringList(list, 7));
        EXPECT_EQ(readStringList(base64Decode(stored)), list) << stored.substr(0, 60);
    }
}

TEST(NrbfWriter, RefusesWhatCannotBeStored) {
    // In order: a continuation byte on its own, an overlong form of zero, a surrogate, a code
    // point above U+10FFFF, a sequence cut short and a five-byte form.
    const std::string invalid[] = {
        "\x80", "\xc0\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82", "\xf8\x88\x80\x80\x80"};
    for (const std::string& text : invalid) {
        // A valid string comes first, so the index 1 in the message shows that the faulty element
        // is the one being named.
        EXPECT_THAT(reasonOf([&] { writeStringList({"ok", text}, 0); }),
                    HasSubstr("element 1 is not valid UTF-8"));
    }
    // One element past the limit, the smallest list that has to be refused. The next check asks
    // for a capacity of 1 with two elements, which would not fit.
    EXPECT_THAT(reasonOf([] { writeStringList(StringList(kMaxStringListCount + 1), 0); }),
                HasSubstr("more than"));
    EXPECT_THAT(reasonOf([] { nrbf::writeStringList({"a", "b"}, 0, 1); }), HasSubstr("capacity 1"));
}

}  // namespace
}  // namespace fg::codec

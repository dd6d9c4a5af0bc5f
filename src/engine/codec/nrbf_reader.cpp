// Reads a stored list of strings from any valid binary-format stream, not only the record
// choices our writer makes. The stream is parsed in one pass into a table of objects by
// id; references (which may point forward) are resolved only after MessageEnd. The stored
// data is untrusted: every length is checked against the bytes left before it is used,
// nothing is reserved by a count the bytes cannot back, and nesting is bounded.

#include "engine/codec/nrbf_byte_reader.h"

#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace fg::codec::nrbf {
namespace {

// Our graph nests three deep at most (list, inline array, inline string); the slack
// admits other writers' layouts while keeping hostile nesting off the call stack.
constexpr int kMaxDepth = 32;
constexpr std::int32_t kMaxRank = 32;  // the platform's own array rank limit

// A member value or array element. Inline objects and references both become the id of
// the object they denote.
struct Value {
    enum class Kind : std::uint8_t { Null, Object, Integer, OtherPrimitive };
    Kind kind = Kind::Null;
    std::int64_t number = 0;  // the object id, or the integer
};

// One element record of an array; only null runs cover more than one slot.
struct Slot {
    Value value;
    std::int32_t count = 1;
};

struct MemberType {
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;
};

struct ClassMeta {
    std::string_view name;
    std::vector<std::string_view> memberNames;
    std::vector<MemberType> memberTypes;  // empty for the untyped class records
};

struct ClassObject {
    const ClassMeta* meta = nullptr;
    std::vector<Value> members;
};

struct ArrayObject {
    bool holdsList = false;  // one-dimensional, zero-based, string or object elements
    std::int32_t length = 0;
    std::vector<Slot> slots;  // empty for primitive arrays
};

using Object = std::variant<std::string_view, ClassObject, ArrayObject>;

struct ParsedStream {
    std::int32_t rootId = 0;
    bool topLevelNull = false;
    std::unordered_map<std::int32_t, Object> objects;
    // Class objects point into this; a deque keeps its elements in place as it grows and
    // when the parsed stream is moved.
    std::deque<ClassMeta> metas;
};

class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    ParsedStream parse() {
        if (in_.u8("the header") != std::uint8_t(RecordType::SerializedStreamHeader)) {
            fail("the stream does not start with a header record");
        }
        out_.rootId = in_.i32("the header");
        in_.i32("the header");  // header id: remoting headers play no part in a stored graph
        const std::int32_t major = in_.i32("the header");
        const std::int32_t minor = in_.i32("the header");
        if (major != kMajorVersion || minor != kMinorVersion) {
            fail("unsupported format version " + std::to_string(major) + "." +
                 std::to_string(minor));
        }
        for (;;) {
            const RecordType type = nextRecord();
            if (type == RecordType::MessageEnd) break;
            if (type == RecordType::ObjectNull) {
                out_.topLevelNull = true;
            } else if (isObjectRecord(type)) {
                readObject(type, 1);
            } else {
                in_.failHere("unexpected record type " + std::to_string(int(type)) +
                             " at the top level");
            }
        }
        for (const std::int32_t id : references_) {
            if (!out_.objects.contains(id)) {
                fail("reference to object " + std::to_string(id) + ", which is never defined");
            }
        }
        return std::move(out_);
    }

private:
    // The next record's type; library records may stand before any record and are taken here.
    RecordType nextRecord() {
        for (;;) {
            const std::uint8_t byte = in_.u8("a record");
            if (byte > std::uint8_t(RecordType::ArraySingleString)) {
                in_.failHere("unknown or unsupported record type " + std::to_string(byte));
            }
            const auto type = static_cast<RecordType>(byte);
            if (type != RecordType::BinaryLibrary) return type;
            const std::int32_t id = in_.i32("a library record");
            in_.string("a library name");
            if (!libraries_.insert(id).second) {
                in_.failHere("library id " + std::to_string(id) + " defined twice");
            }
        }
    }

    void checkLibrary(std::int32_t id) const {
        if (!libraries_.contains(id)) {
            in_.failHere("library id " + std::to_string(id) + " is not defined before its use");
        }
    }

    // Ids are unique and never 0; value types may carry negative ones.
    void checkObjectId(std::int32_t id) const {
        if (id == 0) in_.failHere("object id 0");
        if (out_.objects.contains(id) || classIds_.contains(id)) {
            in_.failHere("duplicate object id " + std::to_string(id));
        }
    }

    void store(std::int32_t id, Object object) {
        if (!out_.objects.emplace(id, std::move(object)).second) {
            fail("duplicate object id " + std::to_string(id));
        }
    }

    // BinaryTypeEnumeration values, then the additional type info of each.
    std::vector<MemberType> typeInfo(std::size_t count) {
        in_.need(count, "the member types");
        std::vector<MemberType> types(count);
        for (auto& member : types) {
            const std::uint8_t code = in_.u8("the member types");
            if (code > std::uint8_t(BinaryType::PrimitiveArray)) {
                in_.failHere("invalid member type " + std::to_string(code));
            }
            member.type = static_cast<BinaryType>(code);
        }
        for (auto& member : types) {
            if (member.type == BinaryType::Primitive || member.type == BinaryType::PrimitiveArray) {
                member.primitive = in_.primitiveType();
            } else if (member.type == BinaryType::SystemClass) {
                in_.string("a class name");
            } else if (member.type == BinaryType::Class) {
                in_.string("a class name");
                checkLibrary(in_.i32("a library id"));
            }
        }
        return types;
    }

    // A member value or array element: always a record, possibly an inline object.
    Slot valueRecord(int depth, bool inArray) {
        const RecordType type = nextRecord();
        switch (type) {
        case RecordType::ObjectNull: return {};
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
            const std::int32_t nulls = type == RecordType::ObjectNullMultiple
                                           ? in_.i32("a null run")
                                           : in_.u8("a null run");
            if (!inArray) in_.failHere("a run of nulls outside an array");
            if (nulls <= 0) in_.failHere("a null run of " + std::to_string(nulls));
            return {Value{}, nulls};
        }
        case RecordType::MemberReference: {
            const std::int32_t id = in_.i32("a reference");
            references_.push_back(id);
            return {Value{Value::Kind::Object, id}};
        }
        case RecordType::MemberPrimitiveTyped: return {primitiveValue(in_.primitiveType())};
        default:
            if (!isObjectRecord(type)) {
                in_.failHere("unexpected record type " + std::to_string(int(type)) +
                             " where a value belongs");
            }
            return {Value{Value::Kind::Object, readObject(type, depth + 1)}};
        }
    }

    Value primitiveValue(PrimitiveType type) {
        const std::optional<std::int64_t> number = in_.primitive(type);
        return number ? Value{Value::Kind::Integer, *number}
                      : Value{Value::Kind::OtherPrimitive, 0};
    }

    std::vector<Slot> elements(std::int64_t length, int depth) {
        std::vector<Slot> slots;
        for (std::int64_t filled = 0; filled < length;) {
            const Slot slot = valueRecord(depth, true);
            if (slot.count > length - filled) in_.failHere("a null run past the end of the array");
            slots.push_back(slot);  // each slot took a byte at least, so growth is bounded
            filled += slot.count;
        }
        return slots;
    }

    const ClassMeta& classHeader(std::int32_t id, bool typed, bool withLibrary) {
        ClassMeta meta;
        meta.name = in_.string("a class name");
        const std::int32_t members = in_.count("member count");
        in_.need(static_cast<std::size_t>(members), "the member names");
        meta.memberNames.reserve(static_cast<std::size_t>(members));
        for (std::int32_t i = 0; i < members; ++i) {
            meta.memberNames.push_back(in_.string("a member name"));
        }
        if (typed) meta.memberTypes = typeInfo(meta.memberNames.size());
        if (withLibrary) checkLibrary(in_.i32("a library id"));
        const ClassMeta& stored = out_.metas.emplace_back(std::move(meta));
        classIds_.emplace(id, &stored);
        return stored;
    }

    ClassObject classMembers(const ClassMeta& meta, int depth) {
        ClassObject object{&meta, {}};
        for (std::size_t i = 0; i < meta.memberNames.size(); ++i) {
            // Typed primitive members are bare values; everything else is a record.
            const bool bare =
                !meta.memberTypes.empty() && meta.memberTypes[i].type == BinaryType::Primitive;
            object.members.push_back(bare ? primitiveValue(meta.memberTypes[i].primitive)
                                          : valueRecord(depth, false).value);
        }
        return object;
    }

    ArrayObject binaryArray(int depth) {
        const std::uint8_t shapeCode = in_.u8("an array shape");
        if (shapeCode > std::uint8_t(BinaryArrayType::RectangularOffset)) {
            in_.failHere("invalid array shape " + std::to_string(shapeCode));
        }
        const auto shape = static_cast<BinaryArrayType>(shapeCode);
        const std::int32_t rank = in_.i32("an array rank");
        if (rank < 1 || rank > kMaxRank) in_.failHere("invalid array rank " + std::to_string(rank));
        std::int64_t total = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            total *= in_.count("array length");
            if (total > std::numeric_limits<std::int32_t>::max()) {
                in_.failHere("array of more than 2^31 elements");
            }
        }
        bool zeroBased = true;
        if (shape >= BinaryArrayType::SingleOffset) {
            for (std::int32_t i = 0; i < rank; ++i) {
                zeroBased = in_.i32("a lower bound") == 0 && zeroBased;
            }
        }
        const MemberType element = typeInfo(1).front();
        const bool single =
            shape == BinaryArrayType::Single || shape == BinaryArrayType::SingleOffset;
        ArrayObject array;
        array.length = static_cast<std::int32_t>(total);
        array.holdsList =
            single && rank == 1 && zeroBased &&
            (element.type == BinaryType::String || element.type == BinaryType::Object);
        if (element.type == BinaryType::Primitive) {
            in_.skipPrimitives(element.primitive, total);
        } else {
            array.slots = elements(total, depth);
        }
        return array;
    }

    // Reads the object record whose type byte was just taken; returns its id.
    std::int32_t readObject(RecordType type, int depth) {
        if (depth > kMaxDepth) in_.failHere("records nested too deeply");
        const std::int32_t id = in_.i32("an object id");
        checkObjectId(id);
        switch (type) {
        case RecordType::BinaryObjectString: store(id, in_.string("a string")); break;
        case RecordType::ClassWithId: {
            const std::int32_t metadataId = in_.i32("a metadata id");
            const auto found = classIds_.find(metadataId);
            if (found == classIds_.end()) {
                in_.failHere("class metadata " + std::to_string(metadataId) +
                             " is not defined before its use");
            }
            const ClassMeta& meta = *found->second;
            classIds_.emplace(id, &meta);
            store(id, classMembers(meta, depth));
            break;
        }
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: {
            const bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                               type == RecordType::ClassWithMembersAndTypes;
            const bool withLibrary = type == RecordType::ClassWithMembers ||
                                     type == RecordType::ClassWithMembersAndTypes;
            store(id, classMembers(classHeader(id, typed, withLibrary), depth));
            break;
        }
        case RecordType::BinaryArray: store(id, binaryArray(depth)); break;
        case RecordType::ArraySinglePrimitive: {
            const std::int32_t length = in_.count("array length");
            in_.skipPrimitives(in_.primitiveType(), length);
            store(id, ArrayObject{false, length, {}});
            break;
        }
        default: {  // ArraySingleObject, ArraySingleString
            const std::int32_t length = in_.count("array length");
            store(id, ArrayObject{true, length, elements(length, depth)});
            break;
        }
        }
        return id;
    }

    ByteReader in_;
    ParsedStream out_;
    std::unordered_map<std::int32_t, const ClassMeta*> classIds_;
    std::unordered_set<std::int32_t> libraries_;
    std::vector<std::int32_t> references_;
};

std::int32_t int32Member(const Value& value, std::string_view name) {
    if (value.kind != Value::Kind::Integer ||
        value.number < std::numeric_limits<std::int32_t>::min() ||
        value.number > std::numeric_limits<std::int32_t>::max()) {
        fail(std::string(name) + " is not a 32-bit integer");
    }
    return static_cast<std::int32_t>(value.number);
}

const Object& objectAt(const ParsedStream& stream, const Value& value) {
    // Every reference was checked against the table and inline objects are in it.
    return stream.objects.at(static_cast<std::int32_t>(value.number));
}

StringList extractList(const ParsedStream& stream, const ClassObject& list) {
    // Members are found by name: other writers may order them differently or add members
    // this version does not know, which are ignored.
    const std::string_view names[3] = {kItemsMember, kSizeMember, kVersionMember};
    const Value* members[3] = {nullptr, nullptr, nullptr};
    for (std::size_t i = 0; i < list.members.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            if (list.meta->memberNames[i] != names[k]) continue;
            if (members[k]) fail("the list names member " + std::string(names[k]) + " twice");
            members[k] = &list.members[i];
        }
    }
    for (int k = 0; k < 3; ++k) {
        if (!members[k]) fail("the list has no member " + std::string(names[k]));
    }
    const std::int32_t size = int32Member(*members[1], kSizeMember);
    static_cast<void>(int32Member(*members[2], kVersionMember));  // checked, not returned

    if (members[0]->kind != Value::Kind::Object) fail("_items is not an array");
    const auto* array = std::get_if<ArrayObject>(&objectAt(stream, *members[0]));
    if (!array || !array->holdsList) fail("_items is not a one-dimensional array of strings");
    if (size < 0 || size > array->length) {
        fail("_size " + std::to_string(size) + " is outside the array of " +
             std::to_string(array->length));
    }
    if (size > kMaxStringListCount) {
        fail("a list of " + std::to_string(size) + " elements is too long to load");
    }

    StringList result;
    result.reserve(static_cast<std::size_t>(size));
    std::int64_t first = 0;  // the first element the slot covers
    for (const Slot& slot : array->slots) {
        const std::string_view* text = nullptr;
        if (slot.value.kind == Value::Kind::Object) {
            text = std::get_if<std::string_view>(&objectAt(stream, slot.value));
        }
        if (!text && slot.value.kind != Value::Kind::Null) {
            fail("element " + std::to_string(first) + " is not a string");
        }
        if (first < size && text && !isValidUtf8(*text)) {
            fail("element " + std::to_string(first) + " is not valid UTF-8");
        }
        for (std::int64_t i = first; i < first + slot.count && i < size; ++i) {
            result.push_back(text ? std::optional<std::string>(*text) : std::nullopt);
        }
        first += slot.count;
    }
    return result;
}

}  // namespace
}  // namespace fg::codec::nrbf

namespace fg::codec {

std::optional<StringList> readStringList(std::span<const std::uint8_t> stream) {
    using namespace nrbf;
    const ParsedStream parsed = Parser(stream).parse();
    const auto root = parsed.objects.find(parsed.rootId);
    if (root == parsed.objects.end()) {
        if (parsed.objects.empty() && parsed.topLevelNull) return std::nullopt;
        fail("the root object " + std::to_string(parsed.rootId) + " is not in the stream");
    }
    const auto* list = std::get_if<ClassObject>(&root->second);
    if (!list || list->meta->name != kStringListClass) {
        fail("the root object is not a list of strings");
    }
    return extractList(parsed, *list);
}

}  // namespace fg::codec

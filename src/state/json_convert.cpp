/*
 * Reads JSON text leniently into a tree of objects and arrays, and writes such a tree back as
 * compact text. Reading puts the text into _charary as UTF-16, lets OpenOutermost find the outer
 * bracket pair, then recurses through ReadObject, ReadArray and ReadValue, which all advance one
 * shared cursor. What is read becomes a string or a nested container; a bare number or word stays
 * text. The DeserializeSingleton methods skip the set-up and depend on _charary and _aryend being
 * in place already. Writing uses neither and appends to a single output string.
 */
#include "state/json_convert.h"

#include <climits>
#include <stdexcept>
#include <string_view>

#include "state/utf16.h"

namespace {

bool IsWhitespace(char16_t unit) {
    return unit == u'\t' || unit == u'\n' || unit == u'\r' || unit == u' ';
}

// Either mark may open a string. The searches then look for that same mark, so the other one can
// stand inside.
bool IsQuote(char16_t unit) { return unit == u'"' || unit == u'\''; }

[[noreturn]] void FailPastEnd(const char* what) {
    throw std::out_of_range(std::string("JSON text ended while looking for ") + what);
}

// The outermost container has depth 1, so exactly kMaxNesting levels are accepted. The limit keeps
// hostile or broken text from driving the recursion ever deeper.
void CheckReadDepth(int depth) {
    if (depth > JSONConvert::kMaxNesting) throw std::out_of_range("JSON text nests too deeply");
}

// Containers are held by shared pointers, so a tree can reach itself; without this limit writing
// it would never end.
void CheckWriteDepth(int depth) {
    if (depth > JSONConvert::kMaxNesting) {
        throw std::length_error("JSON tree nests too deeply (does it contain itself?)");
    }
}

// Strings are quoted, integers bare, and every other kind becomes an empty string.
void AppendMemberLeaf(std::string& out, const JSONValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        out += '"';
        out += *text;
        out += '"';
    } else if (const auto* small = std::get_if<std::int32_t>(&value)) {
        out += std::to_string(*small);
    } else if (const auto* large = std::get_if<std::int64_t>(&value)) {
        out += std::to_string(*large);
    } else {
        out += "\"\"";
    }
}

// As for members, except that integers are written bare only inside objects.
void AppendElementLeaf(std::string& out, const JSONValue& value) {
    const auto* text = std::get_if<std::string>(&value);
    out += '"';
    if (text) out += *text;
    out += '"';
}

}  // namespace

std::shared_ptr<JSONObject> JSONConvert::DeserializeObject(const std::string& text) {
    // Overwrites the shared text, so a cursor kept from an earlier read no longer applies.
    _charary = fg::Utf8ToUtf16(text);
    return ReadStoredObject();
}

std::shared_ptr<JSONObject> JSONConvert::DeserializeObject(const char* text) {
    // Must come before the conversion, as building a std::string from a null pointer is undefined
    // behaviour.
    if (text == nullptr) throw std::invalid_argument("DeserializeObject: text is null");
    return DeserializeObject(std::string(text));
}

std::shared_ptr<JSONObject> JSONConvert::DeserializeCharToObject(const std::u16string& text) {
    _charary = text;
    return ReadStoredObject();
}

std::shared_ptr<JSONArray> JSONConvert::DeserializeArray(const std::string& text) {
    _charary = fg::Utf8ToUtf16(text);
    return ReadStoredArray();
}

std::shared_ptr<JSONArray> JSONConvert::DeserializeArray(const char* text) {
    if (text == nullptr) throw std::invalid_argument("DeserializeArray: text is null");
    return DeserializeArray(std::string(text));
}

std::shared_ptr<JSONArray> JSONConvert::DeserializeCharsToArray(const std::u16string& text) {
    _charary = text;
    return ReadStoredArray();
}

// The cursor must stand just after the opening brace; when the closing brace is met, it is left
// just after that. Depth counts from 1 again, whatever the nesting at that place.
std::shared_ptr<JSONObject> JSONConvert::DeserializeSingletonObject(int& cursor) {
    return ReadObject(cursor, 1);
}

std::shared_ptr<JSONArray> JSONConvert::DeserializeSingletonArray(int& cursor) {
    return ReadArray(cursor, 1);
}

// A cursor of -1 becomes nullptr, so "{}" gives nullptr while "{ }" gives an empty object.
std::shared_ptr<JSONObject> JSONConvert::ReadStoredObject() {
    int cursor = OpenOutermost(u'{', u'}');
    return cursor < 0 ? nullptr : ReadObject(cursor, 1);
}

std::shared_ptr<JSONArray> JSONConvert::ReadStoredArray() {
    int cursor = OpenOutermost(u'[', u']');
    return cursor < 0 ? nullptr : ReadArray(cursor, 1);
}

// Finds the last `close` (index 0 is never looked at) and the first `open` before it, and
// sets _aryend. Returns the cursor just after `open`, or -1 when there is no such pair or
// nothing stands between the two.
int JSONConvert::OpenOutermost(char16_t open, char16_t close) {
    // The cursor is an int; a text it cannot index is refused rather than misread.
    if (_charary.size() > static_cast<std::size_t>(INT_MAX)) {
        throw std::out_of_range("JSON text is too long to read");
    }
    const int length = static_cast<int>(_charary.size());
    // Text outside the pair is ignored: in x{"a":1}; the last brace is at 7 and the first at 1, so
    // reading starts at 2. An empty text starts with end at -1 and is refused below.
    int end = length - 1;
    while (end >= 1 && _charary[end] != close) --end;
    if (end < 1) return -1;
    // This index is inclusive: the read loops run up to and including the outer closer, so they
    // can see it and return.
    _aryend = end;

    int start = 0;
    while (start < end && _charary[start] != open) ++start;
    if (start == end || end < start + 2) return -1;
    return start + 1;
}

std::shared_ptr<JSONObject> JSONConvert::ReadObject(int& cursor, int depth) {
    CheckReadDepth(depth);
    auto object = std::make_shared<JSONObject>();
    while (cursor <= _aryend) {
        const char16_t unit = At(cursor);
        // Commas are skipped like whitespace, so leading, doubled or trailing ones add no entry.
        if (IsWhitespace(unit) || unit == u',') {
            ++cursor;
            continue;
        }
        if (unit == u'}') {
            ++cursor;
            return object;
        }
        std::string key;
        if (IsQuote(unit)) {
            // The search accepts only a quote with a colon directly behind it, which is why the
            // jump of two is right. In {"a":1} the key opens at 1 and closes at 3, and the cursor
            // moves to 5.
            const int close = FindQuotedKeyEnd(cursor);
            key = Slice(cursor + 1, close);
            cursor = close + 2;  // past the quote and its colon
        } else {
            // Giving the colon twice turns the two-way search into a search for one character.
            const int colon = FindEither(cursor, u':', u':');
            key = Slice(cursor, colon);
            cursor = colon + 1;
        }
        while (IsWhitespace(At(cursor))) ++cursor;
        // The closer passed here ends a bare value at the object's own brace; ReadArray passes its
        // bracket instead.
        object->set(std::move(key), ReadValue(cursor, u'}', depth));
    }
    // Reached when the cursor runs past _aryend with no closing brace seen; the entries gathered
    // so far are returned.
    return object;
}

std::shared_ptr<JSONArray> JSONConvert::ReadArray(int& cursor, int depth) {
    CheckReadDepth(depth);
    auto array = std::make_shared<JSONArray>();
    while (cursor <= _aryend) {
        const char16_t unit = At(cursor);
        if (unit == u']') {
            ++cursor;
            return array;
        }
        if (IsWhitespace(unit) || unit == u',') {
            ++cursor;
            continue;
        }
        array->push_back(ReadValue(cursor, u']', depth));
    }
    return array;
}

// Reads one value starting at cursor; a bare value stops before `closer` or ','.
JSONValue JSONConvert::ReadValue(int& cursor, char16_t closer, int depth) {
    // Callers have already skipped whitespace, so this first unit alone decides the kind of value.
    const char16_t unit = At(cursor);
    if (IsQuote(unit)) {
        const int close = FindStringEnd(cursor);
        std::string text = Slice(cursor + 1, close);
        cursor = close + 1;
        return text;
    }
    if (unit == u'[') {
        // The nested reader expects to start inside the bracket and consumes the matching closer
        // itself.
        ++cursor;
        return ReadArray(cursor, depth + 1);
    }
    if (unit == u'{') {
        ++cursor;
        return ReadObject(cursor, depth + 1);
    }
    // In {"a": 12 } the value starts at 6 and the separator is at 9; trimming moves end back to 8,
    // giving "12". If the separator is at the cursor itself, the value is an empty string.
    const int separator = FindEither(cursor, closer, u',');
    int end = separator;
    while (end > cursor && IsWhitespace(_charary[end - 1])) --end;
    std::string text = Slice(cursor, end);
    cursor = separator;  // left for the caller's loop to consume
    return text;
}

// Searches stop here. _charary is public, so it may have grown past what the int cursor
// can index since the read began.
int JSONConvert::TextEnd() {
    return _charary.size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX
                                                               : static_cast<int>(_charary.size());
}

char16_t JSONConvert::At(int index) {
    // Checks against the whole text rather than _aryend, so running off the end throws instead of
    // reading outside the buffer.
    if (index < 0 || index >= TextEnd()) FailPastEnd("a value");
    return _charary[static_cast<std::size_t>(index)];
}

int JSONConvert::FindQuotedKeyEnd(int open) {
    const char16_t quote = At(open);
    const int end = TextEnd();
    // Stopping one unit early keeps the look-ahead for the colon inside the text. A matching quote
    // without a colon behind it is taken as part of the key.
    for (int k = open + 1; k + 1 < end; ++k) {
        if (_charary[k] == quote && _charary[k - 1] != u'\\' && _charary[k + 1] == u':') return k;
    }
    FailPastEnd("the closing quote of a key");
}

int JSONConvert::FindStringEnd(int open) {
    const char16_t quote = At(open);
    const int end = TextEnd();
    // Starting after the opening quote keeps k - 1 in range, and lets an empty string close at
    // once.
    for (int k = open + 1; k < end; ++k) {
        if (_charary[k] == quote && _charary[k - 1] != u'\\') return k;
    }
    FailPastEnd("the closing quote of a string");
}

// `from` has already been read through At, so it lies inside the text.
int JSONConvert::FindEither(int from, char16_t first, char16_t second) {
    const int end = TextEnd();
    for (int k = from; k < end; ++k) {
        if (_charary[k] == first || _charary[k] == second) return k;
    }
    FailPastEnd(first == u':' ? "a colon" : "a separator");
}

// The end index is exclusive, so equal bounds give an empty string.
std::string JSONConvert::Slice(int begin, int end) {
    return fg::Utf16ToUtf8(std::u16string_view(_charary).substr(
        static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

std::string JSONConvert::SerializeObject(const JSONObject& object) {
    std::string out;
    // Depth starts at 1 as in reading, so both directions accept the same nesting.
    WriteObject(out, object, 1);
    return out;
}

std::string JSONConvert::SerializeArray(const JSONArray& array) {
    std::string out;
    WriteArray(out, array, 1);
    return out;
}

void JSONConvert::WriteObject(std::string& out, const JSONObject& object, int depth) {
    CheckWriteDepth(depth);
    // The output may already hold the enclosing containers' text, so emptiness is judged by growth
    // since this point, not by total length.
    const std::size_t start = out.size();
    out += '{';
    for (const auto& [key, value] : object) {
        out += '"';
        out += key;
        out += "\":";
        // Nested containers are tried first; the leaf writer runs only when nothing has been
        // written for this value.
        if (!WriteTree(out, value, depth)) AppendMemberLeaf(out, value);
        out += ',';
    }
    if (out.size() - start > 1) out.pop_back();  // the comma after the last entry
    out += '}';
}

void JSONConvert::WriteArray(std::string& out, const JSONArray& array, int depth) {
    CheckWriteDepth(depth);
    const std::size_t start = out.size();
    out += '[';
    for (const JSONValue& value : array) {
        if (!WriteTree(out, value, depth)) AppendElementLeaf(out, value);
        out += ',';
    }
    // An empty array has added just its bracket, so nothing is removed and it ends as [].
    if (out.size() - start > 1) out.pop_back();
    out += ']';
}

// Writes value if it is a nested object or array (an empty pointer is neither) and
// says whether it did.
bool JSONConvert::WriteTree(std::string& out, const JSONValue& value, int depth) {
    // The pointer test matters: an empty pointer falls through to false, and the leaf writers then
    // put an empty string in its place.
    if (const auto* object = std::get_if<std::shared_ptr<JSONObject>>(&value); object && *object) {
        WriteObject(out, **object, depth + 1);
        return true;
    }
    if (const auto* array = std::get_if<std::shared_ptr<JSONArray>>(&value); array && *array) {
        WriteArray(out, **array, depth + 1);
        return true;
    }
    return false;
}

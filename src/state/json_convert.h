#pragma once

#include <memory>
#include <string>

#include "state/json_object.h"

// Reads lenient JSON-like text into JSONObject / JSONArray trees and writes trees back.
//
// The reader is forgiving rather than strict. Whitespace means tab, line feed, carriage
// return and space; strings and quoted keys may use ' or ", closed only by the same kind.
// - Everything before the first opening brace (bracket for arrays) and after the last
//   closing one is ignored. Nothing between the pair ("{}") reads as nullptr; a space
//   between ("{ }") reads as an empty tree.
// - A quoted key ends at the first matching quote that is not preceded by a backslash and is
//   directly followed by ':'; an unquoted key runs up to the next ':' and keeps any spaces
//   before it. Escape sequences are kept verbatim, never decoded.
// - A quoted value ends at the first matching quote not preceded by a backslash. A bare value
//   (numbers, true, null, words) runs up to the next separator (',' or the closing brace or
//   bracket) with trailing whitespace removed, and is returned as a string.
// - A repeated key keeps its last value. Empty array elements (",,") add nothing.
// - Every nested read stops at the end bound of the outermost read (_aryend).
// A read fails as a whole with std::out_of_range, never with a partial tree, when a search
// for a closing quote, a colon or a separator reaches the end of the text, or when the text
// nests more than kMaxNesting levels deep (deeper recursion could exhaust the stack).
//
// The writer prints keys and strings exactly as held (nothing is escaped), integers bare
// inside objects, and every other kind of value as an empty string.
//
// The reader keeps its state in static fields: main thread only, one read at a time, and
// never start a read from inside another.
class JSONConvert {
public:
    JSONConvert() = delete;

    // Deepest nesting of objects and arrays that is read or written.
    static constexpr int kMaxNesting = 512;

    // The text being read, in UTF-16 code units.
    static inline std::u16string _charary;
    // The reader's end bound: the index in _charary of the last '}' (or ']' when an array is
    // read). Reading stops once the cursor passes it.
    static inline int _aryend = 0;

    // The object in UTF-8 text, or nullptr when the text holds no brace pair with something
    // between. Malformed UTF-8 reads as U+FFFD. The const char* forms throw
    // std::invalid_argument on nullptr.
    [[nodiscard]] static std::shared_ptr<JSONObject> DeserializeObject(const std::string& text);
    [[nodiscard]] static std::shared_ptr<JSONObject> DeserializeObject(const char* text);
    [[nodiscard]] static std::shared_ptr<JSONObject> DeserializeCharToObject(
        const std::u16string& text);

    // The same for an array between '[' and ']'.
    [[nodiscard]] static std::shared_ptr<JSONArray> DeserializeArray(const std::string& text);
    [[nodiscard]] static std::shared_ptr<JSONArray> DeserializeArray(const char* text);
    [[nodiscard]] static std::shared_ptr<JSONArray> DeserializeCharsToArray(
        const std::u16string& text);

    // Read the members of one object (elements of one array) from _charary, starting at
    // cursor, which stands just after the opening brace (bracket). On return cursor stands
    // just past the closing one, or past _aryend when the text ended first.
    [[nodiscard]] static std::shared_ptr<JSONObject> DeserializeSingletonObject(int& cursor);
    [[nodiscard]] static std::shared_ptr<JSONArray> DeserializeSingletonArray(int& cursor);

    // Writes a tree as UTF-8 text. Throws std::length_error when the tree nests more than
    // kMaxNesting levels deep, which is how a tree that contains itself shows up.
    [[nodiscard]] static std::string SerializeObject(const JSONObject& object);
    [[nodiscard]] static std::string SerializeArray(const JSONArray& array);

private:
    [[nodiscard]] static std::shared_ptr<JSONObject> ReadStoredObject();
    [[nodiscard]] static std::shared_ptr<JSONArray> ReadStoredArray();
    [[nodiscard]] static int OpenOutermost(char16_t open, char16_t close);

    [[nodiscard]] static std::shared_ptr<JSONObject> ReadObject(int& cursor, int depth);
    [[nodiscard]] static std::shared_ptr<JSONArray> ReadArray(int& cursor, int depth);
    [[nodiscard]] static JSONValue ReadValue(int& cursor, char16_t closer, int depth);

    [[nodiscard]] static int TextEnd();
    [[nodiscard]] static char16_t At(int index);
    [[nodiscard]] static int FindQuotedKeyEnd(int open);
    [[nodiscard]] static int FindStringEnd(int open);
    [[nodiscard]] static int FindEither(int from, char16_t first, char16_t second);
    [[nodiscard]] static std::string Slice(int begin, int end);

    static void WriteObject(std::string& out, const JSONObject& object, int depth);
    static void WriteArray(std::string& out, const JSONArray& array, int depth);
    static bool WriteTree(std::string& out, const JSONValue& value, int depth);
};

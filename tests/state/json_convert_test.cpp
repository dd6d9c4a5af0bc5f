/*
 * Pins down how a lenient JSON reader and its writer treat well-formed, odd and broken text. Read
 * tests pass text through ReadObject or ReadArray, which parse it and render the tree with the
 * mutually recursive Describe overloads. Write tests build trees by hand and compare the exact
 * output, and the round trip tests join the two halves. The reader works from static fields for
 * its text and end position, so one test sets these directly before calling the single-level
 * readers, and another checks that a failed read does not affect the next.
 */
#include "state/json_convert.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "state/utf16.h"

namespace {

// A typed rendering of a tree, independent of the writer, so that tests can say exactly
// what was read: strings in <>, objects as {key=value, ...}, arrays as [value, ...].
std::string Describe(const JSONValue& value);

// Entries are rendered in the object's own order, so an expected string checks the order of the
// keys as well as their values.
std::string Describe(const JSONObject& object) {
    std::string out = "{";
    for (const auto& [key, value] : object) {
        // The opening brace alone makes the size 1, so the separator goes before each entry but
        // the first. Even an entry with an empty key adds at least an equals sign.
        if (out.size() > 1) out += ", ";
        out += key + "=" + Describe(value);
    }
    return out + "}";
}

std::string Describe(const JSONArray& array) {
    std::string out = "[";
    for (const JSONValue& value : array) {
        if (out.size() > 1) out += ", ";
        out += Describe(value);
    }
    return out + "]";
}

// Names only the kinds the reader is expected to produce. A number read from text must show up as
// a string such as <12>; a value held as a real integer would come out as "other".
std::string Describe(const JSONValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return "<" + *text + ">";
    if (const auto* object = std::get_if<std::shared_ptr<JSONObject>>(&value)) {
        // A null pointer is rendered differently from an empty object, so the two cannot be
        // confused in a comparison.
        return *object ? Describe(**object) : "null-object";
    }
    if (const auto* array = std::get_if<std::shared_ptr<JSONArray>>(&value)) {
        return *array ? Describe(**array) : "null-array";
    }
    return "other";
}

std::string ReadObject(const std::string& text) {
    const auto object = JSONConvert::DeserializeObject(text);
    // A null result becomes the word null, which keeps it apart from "{}" for an object that was
    // read but has no entries.
    return object ? Describe(*object) : "null";
}

std::string ReadArray(const std::string& text) {
    const auto array = JSONConvert::DeserializeArray(text);
    return array ? Describe(*array) : "null";
}

struct ReadCase {
    const char* text;
    const char* expected;
};

// An outermost "{}" gives null, yet "{ }" gives an empty object. Text before the first opening
// brace and after the object is ignored. A quoted key ends only at a quote directly followed by a
// colon, so in {"a" :1,"b":2} the key runs on to the second quote-colon pair and one entry
// results.
TEST(JSONConvertRead, ObjectTexts) {
    // Bare values lose the spaces around them but keep those inside, while a bare key keeps its
    // trailing space. Escapes are not resolved: the backslash stays in the text. A repeated key
    // takes the last value but keeps its first position, so a, b, a gives {a=<3>, b=<2>}.
    const ReadCase cases[] = {
        {"{}", "null"},
        {"{ }", "{}"},
        {"", "null"},
        {"}", "null"},
        {"x}", "null"},
        {"save: {\"a\":\"1\"} # trailer }x", "{a=<1>}"},
        {"{\"a\": 12  , \"b\":3 }", "{a=<12>, b=<3>}"},
        {"{\n\t\"a\":\r\n 1\t}", "{a=<1>}"},
        {"{\"a\": hello  big world ,\"b\":x}", "{a=<hello  big world>, b=<x>}"},
        {"{ key one :1}", "{key one =<1>}"},
        {"{'a':'x', \"b\":\"y\"}", "{a=<x>, b=<y>}"},
        {"{\"a\":\"it's\", 'b':'say \"hi\"'}", "{a=<it's>, b=<say \"hi\">}"},
        {R"({"a":"x\"y", "b":"line\nbreak"})", R"({a=<x\"y>, b=<line\nbreak>})"},
        {R"({"a\"b":"1"})", R"({a\"b=<1>})"},
        {"{\"a\":\"1\",\"b\":\"2\",\"a\":\"3\"}", "{a=<3>, b=<2>}"},
        {"{\"a\" :1,\"b\":2}", "{a\" :1,\"b=<2>}"},
        {"{\"a\":true,\"b\":null,\"c\":-1.5e3}", "{a=<true>, b=<null>, c=<-1.5e3>}"},
        {"{\"a\":,\"b\": ,\"c\":}", "{a=<>, b=<>, c=<>}"},
        {"{\"\":\"empty key\"}", "{=<empty key>}"},
        {"{\"a\":\"}\",\"b\":\",\"}", "{a=<}>, b=<,>}"},
        {"{\"名\":\"鱼 🐟\"}", "{名=<鱼 🐟>}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadObject(c.text), c.expected) << "text: " << c.text;
    }
}

TEST(JSONConvertRead, ArrayTexts) {
    // Empty slots between commas are skipped, so [,,"a",,"b",] has two elements, whereas a missing
    // value in an object becomes an empty string. A closing brace has no meaning inside an array
    // element.
    const ReadCase cases[] = {
        {"[]", "null"},
        {"[ ]", "[]"},
        {"]", "null"},
        {"list [ 'a' ] end", "[<a>]"},
        {"[1, 2 ,three four  ]", "[<1>, <2>, <three four>]"},
        {"[,,\"a\",,\"b\",]", "[<a>, <b>]"},
        {"[1}]", "[<1}>]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadArray(c.text), c.expected) << "text: " << c.text;
    }
}

// The null result for "{}" and "[]" applies to the outermost text only: the same texts nested
// inside give real empty containers.
TEST(JSONConvertRead, Nesting) {
    EXPECT_EQ(ReadObject(R"({"a":{"b":[1, "two", {"c":[]}, [ ]], "d":{ }}, "e":[[x]]})"),
              "{a={b=[<1>, <two>, {c=[]}, []], d={}}, e=[[<x>]]}");
    EXPECT_EQ(ReadArray(R"([[1],[],{"k":[2], "m":{"n":"3"}}, "s"])"),
              "[[<1>], [], {k=[<2>], m={n=<3>}}, <s>]");
    // A missing outer brace is forgiven: reading stops at the last brace of the text.
    EXPECT_EQ(ReadObject(R"({"a":{"b":"1"})"), "{a={b=<1>}}");
}

TEST(JSONConvertRead, NestingLimit) {
    const int limit = JSONConvert::kMaxNesting;
    // Exactly the limit of opening brackets must be accepted. The text made further down adds one
    // more pair and must throw, so the boundary is tested from both sides.
    const std::string deepest = std::string(limit, '[') + "x" + std::string(limit, ']');
    const auto array = JSONConvert::DeserializeArray(deepest);
    ASSERT_NE(array, nullptr);
    // The writer has to cope with the deepest tree the reader accepts, or such a tree could be
    // read but not written back.
    EXPECT_EQ(JSONConvert::SerializeArray(*array),
              std::string(limit, '[') + "\"x\"" + std::string(limit, ']'));

    const std::string tooDeep = "[" + deepest + "]";
    EXPECT_THROW((void)JSONConvert::DeserializeArray(tooDeep), std::out_of_range);
    // Hostile input far past the limit fails the same way instead of exhausting the stack.
    std::string hostile;
    for (int i = 0; i < 1'000'000; ++i) hostile += "{a:";
    EXPECT_THROW((void)JSONConvert::DeserializeObject(hostile + "}"), std::out_of_range);
    EXPECT_THROW((void)JSONConvert::DeserializeArray(std::string(1'000'000, '[') + "]"),
                 std::out_of_range);
}

TEST(JSONConvertRead, FailsWhenASearchRunsPastTheEnd) {
    const char* objects[] = {
        R"({"a":"xyz})",        // unterminated string
        R"({"a":"x\"})",        // escaped closing quote, no later quote
        R"({"a":"x\\"})",       // an escaped backslash still hides the quote after it
        R"({"a" :1})",          // space before the colon, no later quote followed by a colon
        R"({'a':"x'})",         // a string is closed only by its own kind of quote
        R"({abc})",             // unquoted key without a colon
        R"({a:[1,2})",          // array element without ']' or ','
        R"({a}:1)",             // bare value past the last brace, with no separator
    };
    for (const char* text : objects) {
        EXPECT_THROW((void)JSONConvert::DeserializeObject(text), std::out_of_range) << text;
    }
    // The same searches fail when an array is outermost: an escaped closing quote, a missing one,
    // and a nested key with a space before its colon.
    const char* arrays[] = {R"(["a\"])", R"(["abc])", R"([{"k" :1}])"};
    for (const char* text : arrays) {
        EXPECT_THROW((void)JSONConvert::DeserializeArray(text), std::out_of_range) << text;
    }
}

TEST(JSONConvertRead, AReadAfterAFailureStartsClean) {
    // The failing text is longer than the one read next, so leftovers in shared state would show
    // up in the second result.
    EXPECT_THROW((void)JSONConvert::DeserializeObject(R"({"long":"unterminated, more text here})"),
                 std::out_of_range);
    EXPECT_EQ(ReadObject(R"({"a":"1"})"), "{a=<1>}");
}

TEST(JSONConvertRead, NullTextIsRefused) {
    // Null is a caller's error and throws, in contrast to empty text, which simply gives a null
    // result. The cast selects the character pointer form.
    EXPECT_THROW((void)JSONConvert::DeserializeObject(static_cast<const char*>(nullptr)),
                 std::invalid_argument);
    EXPECT_THROW((void)JSONConvert::DeserializeArray(static_cast<const char*>(nullptr)),
                 std::invalid_argument);
}

TEST(JSONConvertRead, Utf16Entry) {
    // The fish is a surrogate pair in UTF-16 and has to come out as one four-byte UTF-8 character,
    // not as two separate halves.
    const auto object = JSONConvert::DeserializeCharToObject(u"{\"k\":\"\U0001F41F\"}");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(Describe(*object), "{k=<🐟>}");

    // Built from single units because a string literal cannot name a lone surrogate. It is
    // replaced by U+FFFD and does not make the read fail.
    const std::u16string loneSurrogate = {u'[', u'"', char16_t{0xD800}, u'"', u']'};
    const auto array = JSONConvert::DeserializeCharsToArray(loneSurrogate);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(Describe(*array), "[<\uFFFD>]");
}

// The single-level readers are public and the static fields can be set by hand; every
// position is still checked against the text.
TEST(JSONConvertRead, SingletonReadersStayInsideTheText) {
    // The text begins after the opening brace, as the single-level reader expects. The end
    // position 3 is the index of the closing brace, and the cursor finishes at 4, just past it.
    JSONConvert::_charary = u"a:1} tail";
    JSONConvert::_aryend = 3;
    int cursor = 0;
    EXPECT_EQ(Describe(*JSONConvert::DeserializeSingletonObject(cursor)), "{a=<1>}");
    EXPECT_EQ(cursor, 4);

    JSONConvert::_charary = u"1,2]";
    JSONConvert::_aryend = 3;
    cursor = 0;
    EXPECT_EQ(Describe(*JSONConvert::DeserializeSingletonArray(cursor)), "[<1>, <2>]");

    JSONConvert::_charary = u"a:1";
    // The end position lies far beyond the three characters of text, so a reader that trusted it
    // would run outside the string.
    JSONConvert::_aryend = 100;
    cursor = 0;
    EXPECT_THROW((void)JSONConvert::DeserializeSingletonObject(cursor), std::out_of_range);
    // A negative start must be caught by the same check, before it is used as an index.
    cursor = -5;
    EXPECT_THROW((void)JSONConvert::DeserializeSingletonArray(cursor), std::out_of_range);
}

// set keeps the integer type and writes a bare number, while put turns 5 into the text "5".
// Floats, bools, empty values and null pointers all come out as empty strings, so the key survives
// but its value does not.
TEST(JSONConvertWrite, ObjectValueKinds) {
    JSONObject object;
    object.set("i32", std::int32_t{5});
    object.set("i64", std::int64_t{-9'000'000'000});
    object.put("put", 5);
    object.put("text", "say \"hi\" \\");
    object.set("float", 1.5f);
    object.set("double", 2.5);
    object.set("bool", true);
    object.set("none", std::monostate{});
    object.set("nullObject", std::shared_ptr<JSONObject>{});
    object.set("nullArray", std::shared_ptr<JSONArray>{});
    EXPECT_EQ(JSONConvert::SerializeObject(object),
              R"({"i32":5,"i64":-9000000000,"put":"5","text":"say "hi" \","float":"",)"
              R"("double":"","bool":"","none":"","nullObject":"","nullArray":""})");
}

// Arrays differ from objects here: integers are not written as numbers either, so 7, 8 and the
// empty value give three empty strings in a row.
TEST(JSONConvertWrite, ArrayValueKinds) {
    auto inner = std::make_shared<JSONObject>();
    inner->put("k", "v");
    JSONArray array;
    array.push_back(std::string("s"));
    array.push_back(std::int32_t{7});
    array.push_back(std::int64_t{8});
    array.push_back(std::monostate{});
    array.push_back(inner);
    array.push_back(std::make_shared<JSONArray>());
    EXPECT_EQ(JSONConvert::SerializeArray(array), R"(["s","","","",{"k":"v"},[]])");
}

TEST(JSONConvertWrite, EmptyTrees) {
    EXPECT_EQ(JSONConvert::SerializeObject(JSONObject{}), "{}");
    EXPECT_EQ(JSONConvert::SerializeArray(JSONArray{}), "[]");
}

TEST(JSONConvertWrite, TreeContainingItselfIsRefused) {
    auto object = std::make_shared<JSONObject>();
    // The object now owns itself, so a plain recursive writer would never finish. The depth has to
    // be limited when writing too.
    object->set("self", object);
    EXPECT_THROW((void)JSONConvert::SerializeObject(*object), std::length_error);
    object->clear();  // break the cycle so the object is freed
}

TEST(JSONObjectTest, KeysStayUniqueAndOrdered) {
    JSONObject object;
    object.put("a", "1");
    object.put("b", "2");
    object.put("c", "3");
    // Putting an existing key replaces its value in place, so a stays first. After the erase
    // below, putting it again appends it at the end.
    object.put("a", 10);
    EXPECT_EQ(Describe(object), "{a=<10>, b=<2>, c=<3>}");

    EXPECT_TRUE(object.erase("a"));
    EXPECT_FALSE(object.erase("a"));
    object.put("c", "30");  // the index still finds entries that moved up
    object.put("a", "new");
    EXPECT_EQ(Describe(object), "{b=<2>, c=<30>, a=<new>}");
    ASSERT_NE(object.find("b"), nullptr);
    EXPECT_EQ(std::get<std::string>(*object.find("b")), "2");
    EXPECT_EQ(object.find("missing"), nullptr);
    EXPECT_EQ(object.size(), 3u);
}

TEST(JSONConvertRoundTrip, WrittenTreesReadBackTheSame) {
    auto fish = std::make_shared<JSONObject>();
    fish->put("fishName", "鲈鱼");
    // put stores the number as text, which is what the reader returns. An integer stored with set
    // would read back as a string and the two descriptions would differ.
    fish->put("value", 12);
    auto list = std::make_shared<JSONArray>();
    list->push_back(fish);
    list->push_back(std::string("loose"));
    list->push_back(std::make_shared<JSONArray>());
    list->push_back(std::make_shared<JSONObject>());
    JSONObject root;
    root.put("name", "Fish Galley");
    root.set("fish", list);
    root.set("empty", std::make_shared<JSONObject>());
    // The quotes protect the outer spaces, which a bare value would lose when read.
    root.put("spaced", "  padded  ");

    const std::string text = JSONConvert::SerializeObject(root);
    const auto back = JSONConvert::DeserializeObject(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Describe(*back), Describe(root));
    EXPECT_EQ(JSONConvert::SerializeObject(*back), text);

    const std::string arrayText = JSONConvert::SerializeArray(*list);
    const auto arrayBack = JSONConvert::DeserializeArray(arrayText);
    ASSERT_NE(arrayBack, nullptr);
    EXPECT_EQ(Describe(*arrayBack), Describe(*list));
}

TEST(JSONConvertRoundTrip, ReaderOutputIsStable) {
    // The loose input is normalised by the first write: bare words gain quotes, c without a value
    // becomes an empty string, and the space stays in the key "d ". Reading that output and
    // writing it again must change nothing.
    const auto first = JSONConvert::DeserializeObject(" {a: 1 , 'b':[x, 'y z',{c:}], d :{ }} ");
    ASSERT_NE(first, nullptr);
    const std::string text = JSONConvert::SerializeObject(*first);
    EXPECT_EQ(text, R"({"a":"1","b":["x","y z",{"c":""}],"d ":{}})");
    EXPECT_EQ(JSONConvert::SerializeObject(*JSONConvert::DeserializeObject(text)), text);
}

TEST(Utf16Conversion, MalformedInputBecomesReplacement) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // The number of replacements matters. A truncated but so far valid sequence collapses into
    // one, while bytes that can never form a character are replaced one by one: two for the
    // overlong form, three for the encoded surrogate.
    const Case cases[] = {
        {"a\xC3\xA9\xE9\xB1\xBC", u"a\u00E9\u9C7C"},
        {"\xF0\x9F\x90\x9F", u"\U0001F41F"},
        {"\xFF", u"\uFFFD"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},      // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
        {"\xE9\xB1x", u"\uFFFDx"},          // truncated sequence is one replacement
        {"\xF0\x9F\x90", u"\uFFFD"},        // truncated at the end of the text
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fg::Utf8ToUtf16(c.utf8), c.utf16);
    }
    // A low half with nothing before it and a high half with nothing after it are each replaced,
    // and the x between them survives.
    const std::u16string unpaired = {char16_t{0xDC00}, u'x', char16_t{0xD800}};
    EXPECT_EQ(fg::Utf16ToUtf8(unpaired), "\uFFFDx\uFFFD");
}

}  // namespace

// Reading JSON text: the same tree as the library's reader, the nesting limit, the events
// a caller watches, and work that grows with the length of the text.
#include "engine/json_tree_builder.h"
#include "platform/json_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fg::Json;
using ::testing::HasSubstr;

// A list whose iterators count every step they take, so a test can see how often the
// reader walks the members it has already read.
struct StepCount {
    // Kept outside the template so that all instantiations share one counter. It runs on until
    // reset, so a test must set it to zero before measuring.
    static inline long long steps = 0;
};

// Takes an element type and an allocator because basic_json fills in its array template that way.
// Everything but the iterators is plain std::vector.
template <class T, class Alloc = std::allocator<T>>
struct CountingArray : std::vector<T, Alloc> {
    using Base = std::vector<T, Alloc>;
    using Base::Base;

    struct iterator : Base::iterator {
        iterator() = default;
        iterator(typename Base::iterator it) : Base::iterator(it) {}
        iterator& operator++() {
            ++StepCount::steps;
            Base::iterator::operator++();
            return *this;
        }
        // Goes through the prefix form, so a postfix step is counted once.
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        // A jump of n counts as n steps; otherwise reaching a member by offset would look free.
        iterator& operator+=(typename Base::difference_type n) {
            StepCount::steps += n;
            Base::iterator::operator+=(n);
            return *this;
        }
    };

    // These two replace the base versions for non-const lists. The using lines below bring back
    // the const overloads, which these names would otherwise hide, and those do not count.
    iterator begin() { return iterator(Base::begin()); }
    iterator end() { return iterator(Base::end()); }
    using Base::begin;
    using Base::end;
};

using CountedJson = nlohmann::basic_json<std::map, CountingArray>;

std::string listOfObjects(int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) text += std::string(i ? "," : "") + R"({"time": 0.5, "value": 1})";
    return text + "]";
}

TEST(JsonText, ReadingAListWalksNoMemberTwice) {
    // At 8000 objects a quadratic reader would take about 32 million steps against the 8000
    // allowed, so the two cannot be confused.
    for (int count : {1000, 8000}) {
        StepCount::steps = 0;
        const CountedJson tree = fg::buildJsonTree<CountedJson>(listOfObjects(count), [](int, Json::parse_event_t) {});
        ASSERT_EQ(tree.size(), static_cast<std::size_t>(count));
        // Re-reading the list for each object ended would take count² / 2 steps.
        EXPECT_LE(StepCount::steps, count) << count << " objects";
    }
}

TEST(JsonText, GivesTheLibrarysTreeAndErrors) {
    // Includes repeated keys, empty containers and the ends of the 64-bit integer ranges, where a
    // hand-built tree could easily differ from the library's.
    const char* texts[] = {
        R"({"a": [1, -2, 3.5, "x", true, false, null], "b": {"c": {}}, "d": []})",
        R"({"k": 1, "k": 2, "z": {"k": [[], [{}]]}})",
        R"([18446744073709551615, -9223372036854775808, 1e308, ""])",
        R"("just text")",
        "7",
    };
    for (const char* text : texts) EXPECT_EQ(fg::parseJsonText(text), Json::parse(text)) << text;

    struct Bad {
        const char* text;
        const char* message;
    };
    const Bad bad[] = {
        {R"({"a": )", "parse error"},
        {"[1, 2] 3", "parse error"},
        {"", "parse error"},
        {"[1e999]", "number overflow"},
    };
    for (const Bad& b : bad) {
        try {
            fg::parseJsonText(b.text);
            // The catch takes the library's base exception because number overflow is reported as
            // out_of_range, not as parse_error.
            ADD_FAILURE() << b.text << " was read";
        } catch (const Json::exception& e) {
            EXPECT_THAT(e.what(), HasSubstr(b.message)) << b.text;
        }
    }
}

TEST(JsonText, RefusesNestingPastTheLimitAndReadsUpToIt) {
    const int limit = fg::kMaxJsonNesting;
    const std::string deepest = std::string(limit, '[') + std::string(limit, ']');
    EXPECT_NO_THROW(fg::parseJsonText(deepest));
    const std::string deeper = "[" + deepest + "]";
    // The inner try checks the message and then throws again, since EXPECT_THROW must still see
    // the exception to check its type.
    EXPECT_THROW(
        try { fg::parseJsonText(deeper); } catch (const Json::parse_error& e) {
            EXPECT_THAT(e.what(), HasSubstr("nested more than 256 deep"));
            throw;
        },
        Json::parse_error);
}

TEST(JsonText, ReportsEachEventWithTheContainersAroundIt) {
    using E = Json::parse_event_t;
    std::vector<std::pair<int, E>> seen;
    // Depth counts the containers already open, so a container's start and end carry the depth
    // outside it. The object in the list reports 1, its key and value 2.
    fg::parseJsonText(R"([{"a": 1}, [2], 3])", [&](int depth, E event) { seen.emplace_back(depth, event); });
    const std::vector<std::pair<int, E>> expected = {
        {0, E::array_start}, {1, E::object_start}, {2, E::key},       {2, E::value}, {1, E::object_end},
        {1, E::array_start}, {2, E::value},        {1, E::array_end}, {1, E::value}, {0, E::array_end},
    };
    EXPECT_EQ(seen, expected);
}

}  // namespace

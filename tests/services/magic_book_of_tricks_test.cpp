// List, colour-text, hierarchy and comparison helpers.
#include "services/magic_book_of_tricks.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using namespace fg;
using namespace fg::test;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace {

// Calls static helpers directly and compares their results with expected values written out by
// hand. The list, text and comparison tests need no world. The hierarchy tests share a fixture
// that gives each test a fresh world with one parent object; they build children under it, run a
// helper and read the outcome back through the parent's transform. Where a helper has many
// distinct inputs, a table of cases is looped over and SCOPED_TRACE labels the row that failed.
TEST(MagicBookOfTricksTest, RandomElementComesFromTheListDrawnByTheGivenGenerator) {
    Random random(7);
    EXPECT_EQ(MagicBookOfTricks::GetRandomElement(std::vector<std::string>{"only"}, random), "only");

    const std::vector<int> list{10, 20, 30};
    std::set<int> seen;
    // With even draws, the chance that 200 of them miss one of the three values is below 1 in
    // 10^30, and the fixed seed makes the outcome repeatable.
    for (int i = 0; i < 200; ++i) seen.insert(MagicBookOfTricks::GetRandomElement(list, random));
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));

    // The draw is an index in [0, count) from the generator: same seed, same pick.
    Random a(42), b(42);
    // The upper bound 3 is exclusive and equals the list size. Two generators with one seed are
    // needed because a draw advances the generator it is made from.
    EXPECT_EQ(MagicBookOfTricks::GetRandomElement(list, a), list[static_cast<std::size_t>(b.range(0, 3))]);
}

TEST(MagicBookOfTricksTest, RandomElementOfAnEmptyListFailsNamingTheParameter) {
    Random random;
    try {
        MagicBookOfTricks::GetRandomElement(std::vector<int>{}, random);
        // Reached only if the call returned normally. FAIL records a fatal failure and leaves the
        // test, so the message checks below run only for the expected exception type.
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_THAT(e.what(), HasSubstr("This function cannot be used on an empty list!"));
        EXPECT_THAT(e.what(), HasSubstr("list"));
    }
}

TEST(MagicBookOfTricksTest, ToStringElementsWritesOneLinePerElement) {
    // The newline comes before each element, not after it, so the text has no trailing newline and
    // an empty list leaves just the heading.
    EXPECT_EQ(MagicBookOfTricks::ToStringElements(std::vector<std::string>{"a", "b"}), "List Elements:\n[0]: a\n[1]: b");
    EXPECT_EQ(MagicBookOfTricks::ToStringElements(std::vector<int>{}), "List Elements:");
    // Floats print in short form: 0.1f gives 0.1 without its binary rounding digits, and -2.0f
    // gives -2 without a decimal point.
    EXPECT_EQ(MagicBookOfTricks::ToStringElements(std::vector<float>{0.1f, -2.0f}), "List Elements:\n[0]: 0.1\n[1]: -2");
}

TEST(MagicBookOfTricksTest, ColorStringTagsTheMessageWithTheRgbOfTheColour) {
    struct Case {
        glm::vec4 color;
        const char* hex;
    };
    // Each channel is clamped to 0..1, scaled by 255 and rounded, so 0.2 gives 51, which is 33 in
    // hex. The NaN row expects 00: NaN compares false with both bounds, so a clamp built on
    // comparisons alone could let it through.
    const Case cases[] = {
        {{1, 0, 0, 1}, "FF0000"},
        {{0, 1, 0, 0}, "00FF00"},           // alpha is dropped
        {{0.5f, 0.2f, 1, 1}, "8033FF"},     // 127.5 rounds to 128; 51
        {{2, -1, 0, 1}, "FF0000"},          // out-of-range channels are clamped
        {{std::nanf(""), 0, 1, 1}, "0000FF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(MagicBookOfTricks::ColorString(c.color, "鱼"), std::string("<color=#") + c.hex + ">鱼</color>");
    }
}

struct HierarchyTest : ::testing::Test {
    TestWorld tw;
    // Initialised after tw because members are built in declaration order; moving it above tw
    // would use the world before it exists.
    GameObject* parent = tw->createObject("Parent");

    std::vector<std::string> childNames() const {
        std::vector<std::string> out;
        for (Transform* c : parent->transform().children()) out.push_back(c->name());
        return out;
    }
};

TEST_F(HierarchyTest, ReverseChildrenReversesAnyNumberOfChildren) {
    // Covers empty, single, even and odd counts; with an odd count the middle child must keep its
    // place, as C does among five.
    const std::vector<std::vector<std::string>> cases = {{}, {"A"}, {"A", "B"}, {"A", "B", "C", "D"}, {"A", "B", "C", "D", "E"}};
    for (const auto& order : cases) {
        SCOPED_TRACE(order.size());
        // Iterates over a copy because setParent(nullptr) takes the child out of the list being
        // walked. Detached children stay in the world as roots, which does not matter here since
        // childNames reads only the parent's list.
        for (Transform* c : std::vector<Transform*>(parent->transform().children())) c->setParent(nullptr);
        for (const std::string& name : order) tw->createObject(name, &parent->transform());
        MagicBookOfTricks::ReverseChildren(*parent);
        EXPECT_THAT(childNames(), ElementsAreArray(order.rbegin(), order.rend()));
    }
}

TEST_F(HierarchyTest, DestroyAllChildrenTakesThemAtTheEndOfTheFrame) {
    GameObject* child = tw->createObject("A", &parent->transform());
    // A level below the direct children, so the final object count also shows that destruction
    // reaches descendants: four objects before, one after.
    tw->createObject("Grandchild", &child->transform());
    tw->createObject("B", &parent->transform());
    MagicBookOfTricks::DestroyAllChildren(*parent);
    EXPECT_EQ(parent->transform().childCount(), 2u);  // still listed this frame
    tw.frames(1);
    EXPECT_EQ(parent->transform().childCount(), 0u);
    EXPECT_EQ(tw->objects().size(), 1u);  // only the parent is left
}

TEST_F(HierarchyTest, TopLevelParentIsTheRootOfTheHierarchy) {
    GameObject* child = tw->createObject("Child", &parent->transform());
    GameObject* grandchild = tw->createObject("Grandchild", &child->transform());
    // Compares addresses, so the helper has to return a reference to the actual root transform,
    // not to a copy or an equal one.
    EXPECT_EQ(&MagicBookOfTricks::GetTopLevelParent(grandchild->transform()), &parent->transform());
    EXPECT_EQ(&MagicBookOfTricks::GetTopLevelParent(parent->transform()), &parent->transform());
}

TEST(MagicBookOfTricksTest, CompareValuesAppliesTheSelectedComparison) {
    using Op = ComparisonOperation;
    struct Case {
        int first;
        Op op;
        int second;
        bool expected;
    };
    // The rows with 2 on both sides separate strict from inclusive operations: false for the
    // strict pair, true for the inclusive pair. The last row rules out comparing by subtraction,
    // since min minus max overflows int.
    const Case cases[] = {
        {2, Op::Equal, 2, true},
        {2, Op::GreaterThan, 2, false},
        {3, Op::GreaterThan, 2, true},
        {2, Op::GreaterThanOrEqual, 2, true},
        {1, Op::GreaterThanOrEqual, 2, false},
        {2, Op::LessThanOrEqual, 2, true},
        {3, Op::LessThanOrEqual, 2, false},
        {2, Op::LessThan, 2, false},
        {1, Op::LessThan, 2, true},
        {2, static_cast<Op>(9), 2, true},  // unknown operations compare for equality
        {2, static_cast<Op>(9), 3, false},
        {std::numeric_limits<int>::min(), Op::LessThan, std::numeric_limits<int>::max(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " op " << static_cast<int>(c.op) << " " << c.second);
        EXPECT_EQ(MagicBookOfTricks::CompareValues(c.first, c.op, c.second), c.expected);
        // Repeats each row with floats. The int maximum rounds when converted, but it stays far
        // above the minimum, so the expected result still holds.
        EXPECT_EQ(MagicBookOfTricks::CompareValues(static_cast<float>(c.first), c.op, static_cast<float>(c.second)),
                  c.expected);
    }
    const float one = 1.0f;
    // The closest float above 1, about 1.2e-7 away, so even a tiny tolerance would make the two
    // values equal.
    const float nextToOne = std::nextafter(one, 2.0f);
    EXPECT_FALSE(MagicBookOfTricks::CompareValues(one, Op::Equal, nextToOne));  // no tolerance
    EXPECT_TRUE(MagicBookOfTricks::CompareValues(nextToOne, Op::GreaterThan, one));
}

TEST(MagicBookOfTricksTest, DisplayTextNamesEachOperationAndMarksUnknownOnes) {
    using Op = ComparisonOperation;
    EXPECT_EQ(MagicBookOfTricks::GetComparisonOperationDisplayText(Op::GreaterThanOrEqual), "at least");
    EXPECT_EQ(MagicBookOfTricks::GetComparisonOperationDisplayText(Op::GreaterThan), "more than");
    EXPECT_EQ(MagicBookOfTricks::GetComparisonOperationDisplayText(Op::LessThanOrEqual), "at most");
    EXPECT_EQ(MagicBookOfTricks::GetComparisonOperationDisplayText(Op::LessThan), "less than");
    EXPECT_EQ(MagicBookOfTricks::GetComparisonOperationDisplayText(Op::Equal), "exactly");
    // Unlike CompareValues, which treats an unknown operation as Equal, the text does not fall
    // back to "exactly".
    EXPECT_EQ(MagicBookOfTricks::GetComparisonOperationDisplayText(static_cast<Op>(5)), "??");
    EXPECT_EQ(MagicBookOfTricks::GetComparisonOperationDisplayText(static_cast<Op>(-1)), "??");
}

}  // namespace

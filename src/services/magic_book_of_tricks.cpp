/*
 * Implements the stateless helpers for numbers, colour tags and object hierarchies. Both
 * CompareValues overloads go through one template, and ColorString converts each channel with
 * channelByte before formatting it as two hex digits.
 */
#include "services/magic_book_of_tricks.h"

#include "platform/world.h"

#include <algorithm>
#include <cmath>

namespace {

// One type N for both operands keeps integers from being compared as floats, where 16777216 and
// 16777217 would be equal.
template <class N>
bool compare(N first, ComparisonOperation operation, N second) {
    switch (operation) {
        case ComparisonOperation::GreaterThanOrEqual: return first >= second;
        case ComparisonOperation::GreaterThan: return first > second;
        case ComparisonOperation::LessThanOrEqual: return first <= second;
        case ComparisonOperation::LessThan: return first < second;
        default: return first == second;
    }
}

// 0..1 to 0..255, halves rounded to even; NaN reads as 0.
int channelByte(float channel) {
    // NaN passes through std::clamp unchanged, and converting it to int would be undefined
    // behaviour. For ordinary input, 0.5 becomes 127.5 and rounds to the even 128, written as 80.
    if (std::isnan(channel)) return 0;
    return static_cast<int>(std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::string MagicBookOfTricks::ColorString(const glm::vec4& color, const std::string& message) {
    return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", channelByte(color.r), channelByte(color.g),
                       channelByte(color.b), message);
}

void MagicBookOfTricks::ReverseChildren(fg::GameObject& parent) {
    fg::Transform& t = parent.transform();
    const std::size_t n = t.childCount();
    if (n < 2) return;
    // Swaps pairs from the outside inwards: with five children, 0 with 4 and then 1 with 3, while
    // the middle one keeps its place.
    for (std::size_t i = 0; i < n / 2; ++i) {
        fg::Transform* first = t.child(i);
        fg::Transform* second = t.child(n - 1 - i);
        // Both pointers and the first index are taken before anything moves, since the next line
        // changes what first->siblingIndex() returns.
        const std::size_t firstIndex = first->siblingIndex();
        first->setSiblingIndex(second->siblingIndex());
        second->setSiblingIndex(firstIndex);
    }
}

void MagicBookOfTricks::DestroyAllChildren(fg::GameObject& parent) {
    // Destruction waits until the end of the frame, so the child list does not shrink while this
    // loop walks it.
    for (fg::Transform* child : parent.transform().children()) parent.world().destroy(&child->gameObject());
}

bool MagicBookOfTricks::CompareValues(float firstValue, ComparisonOperation comparisonOperation, float secondValue) {
    return compare(firstValue, comparisonOperation, secondValue);
}

bool MagicBookOfTricks::CompareValues(std::int32_t firstValue, ComparisonOperation comparisonOperation,
                                      std::int32_t secondValue) {
    return compare(firstValue, comparisonOperation, secondValue);
}

std::string MagicBookOfTricks::GetComparisonOperationDisplayText(ComparisonOperation comparisonOperation) {
    switch (comparisonOperation) {
        case ComparisonOperation::GreaterThanOrEqual: return "at least";
        case ComparisonOperation::GreaterThan: return "more than";
        case ComparisonOperation::LessThanOrEqual: return "at most";
        case ComparisonOperation::LessThan: return "less than";
        case ComparisonOperation::Equal: return "exactly";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "??";
}

fg::Transform& MagicBookOfTricks::GetTopLevelParent(fg::Transform& child) { return child.root(); }

void MagicBookOfTricks::throwEmptyList() {
    throw std::out_of_range("This function cannot be used on an empty list! (Parameter 'list')");
}

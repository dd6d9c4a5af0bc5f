#pragma once
// Small stateless helpers: random choice from a list, a text dump of a list, colour tags
// for rich-text labels, reordering and clearing an object's children, the root of a
// hierarchy and comparing two numbers by a selectable comparison.
#include "platform/game_object.h"
#include "platform/random.h"

#include <fmt/format.h>
#include <glm/vec4.hpp>

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

enum class ComparisonOperation : std::int32_t {
    GreaterThanOrEqual = 0,  // "at least"
    GreaterThan = 1,         // "more than"
    LessThanOrEqual = 2,     // "at most"
    LessThan = 3,            // "less than"
    Equal = 4,               // "exactly"
};

class MagicBookOfTricks {
public:
    MagicBookOfTricks() = delete;

    // A copy of an element drawn uniformly with `random`. An empty list throws
    // std::out_of_range naming the parameter "list".
    template <class T>
    static T GetRandomElement(const std::vector<T>& list, fg::Random& random) {
        if (list.empty()) throwEmptyList();
        return list[static_cast<std::size_t>(random.range(0, static_cast<int>(list.size())))];
    }

    // "List Elements:" followed by one line "[i]: element" per element.
    template <class T>
    static std::string ToStringElements(const std::vector<T>& list) {
        std::string text = "List Elements:";
        for (std::size_t i = 0; i < list.size(); ++i) text += fmt::format("\n[{}]: {}", i, textOf(list[i]));
        return text;
    }

    // The message wrapped in a rich-text colour tag, "<color=#RRGGBB>message</color>";
    // channels are clamped to 0..1, alpha is dropped.
    static std::string ColorString(const glm::vec4& color, const std::string& message);

    // Reverses the order of the object's children.
    static void ReverseChildren(fg::GameObject& parent);
    // Asks the world to destroy every child; they stay listed until the end of the frame.
    static void DestroyAllChildren(fg::GameObject& parent);

    // first <op> second; Equal and values outside the enumeration compare for equality.
    // Floats compare exactly.
    static bool CompareValues(float firstValue, ComparisonOperation comparisonOperation, float secondValue);
    static bool CompareValues(std::int32_t firstValue, ComparisonOperation comparisonOperation,
                              std::int32_t secondValue);
    // "at least", "more than", "at most", "less than", "exactly", or "??" for other values.
    static std::string GetComparisonOperationDisplayText(ComparisonOperation comparisonOperation);

    // The root of the hierarchy `child` is in (child itself when it has no parent).
    static fg::Transform& GetTopLevelParent(fg::Transform& child);

private:
    [[noreturn]] static void throwEmptyList();

    template <class T>
    static std::string textOf(const T& value) {
        if constexpr (fmt::is_formattable<T>::value) {
            return fmt::format("{}", value);
        } else {
            std::ostringstream text;
            text << value;
            return text.str();
        }
    }
};

/*
 * Builds the shop's line about what the next rod, hook or knife adds. Each public function defines
 * a test for its item, has names() list the kinds that pass with the next item but not with the
 * equipped one, and has told() put the figure and the list into a translated sentence.
 */
#include "shop/shop_goals.h"

#include "localization/translate_or.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

namespace shop_goals {

namespace {

constexpr std::size_t kMostNamed = 3;

// The translated names of the kinds `opens` picks, "A, B, C…".
std::string names(const Kinds& kinds, const std::function<bool(const FishItem&)>& opens) {
    std::string list;
    std::size_t named = 0;
    for (const auto& fish : kinds) {
        if (!fish || !opens(*fish)) continue;
        // Reached only when one more kind qualifies: three kinds give a plain list, a fourth gives
        // three names and the dots.
        if (named == kMostNamed) return list + "…";
        if (named++ > 0) list += TranslateOr("shop.list_separator", "、");
        list += TranslateOr(fish->fishName, fish->fishName);
    }
    return list;
}

std::string told(const std::string& key, const char* fallback, const char* fallbackNone, std::int32_t figure,
                 const std::string& list) {
    // An empty list has its own key, ending in .none, whose fallback leaves out {1}; fmt ignores
    // the unused argument.
    const std::string format = list.empty() ? TranslateOr(key + ".none", fallbackNone) : TranslateOr(key, fallback);
    try {
        return fmt::format(fmt::runtime(format), figure, list);
    } catch (const fmt::format_error&) {
        return format;  // a translation with broken placeholders still says something
    }
}

}  // namespace

std::string RodOpens(const RodItem* equipped, const RodItem& next, const Kinds& kinds) {
    const std::int32_t now = equipped ? equipped->lineLength : -1;  // -1: no rod, no reach
    // A length of 0 reaches every depth. Otherwise the line must be longer than depthMin: 40
    // reaches a fish starting at 39, not one at 40.
    const auto reaches = [](std::int32_t line, const FishItem& f) { return line == 0 || line > f.depthMin; };
    const std::string list = names(kinds, [&](const FishItem& f) { return reaches(next.lineLength, f) && !reaches(now, f); });
    return told("shop.opens.rod", "可达 {0} 米：{1}", "可达 {0} 米", next.lineLength, list);
}

std::string HookOpens(const HookItem* equipped, const HookItem& next, const Kinds& kinds) {
    const std::int32_t now = equipped ? equipped->damage : 0;
    const auto within = [](std::int32_t damage, const FishItem& f) { return f.CatchableWith(damage); };
    const std::string list = names(kinds, [&](const FishItem& f) { return within(next.damage, f) && !within(now, f); });
    return told("shop.opens.hook", "伤害 {0}：{1}", "伤害 {0}", next.damage, list);
}

std::string KnifeOpens(const Knife* equipped, const Knife& next, const Kinds& kinds) {
    const std::int32_t now = equipped ? equipped->damage : 0;
    // With damage going from 2 to 3, a durability of 3 is named; 2 is not, as the equipped knife
    // already manages it.
    const std::string list = names(kinds, [&](const FishItem& f) { return f.scaleDurability <= next.damage && f.scaleDurability > now; });
    return told("shop.opens.knife", "一刀刮下 {0} 层鳞：{1}", "一刀刮下 {0} 层鳞", next.damage, list);
}

}  // namespace shop_goals

/*
 * Keeps catch counts and best worths per fish kind in the preference store, reading them back on
 * each call, so nothing is cached here. Without a bound store the writers do nothing and the
 * readers report no catches and no best worth. RecordCatch only reports a first catch and does not
 * raise the tip; AnnounceNewFish is a separate call.
 */
#include "collection/fish_collection.h"

#include "localization/translate_or.h"
#include "services/event_center.h"
#include "state/game_prefs.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace {

bool storeBound() { return GamePrefs::BoundStore() != nullptr; }

}  // namespace

bool FishCollection::RecordCatch(const std::string& fishName) {
    if (!storeBound() || fishName.empty()) return false;
    // Read before the write, since the result depends on the old count: 0 becomes 1 and gives
    // true, 1 becomes 2 and gives false.
    const std::int32_t before = Caught(fishName);
    // The count stops at the largest stored integer rather than wrapping below zero,
    // which would read as none and announce the kind as new again.
    if (before < std::numeric_limits<std::int32_t>::max()) GamePrefs::SetInt(CaughtKey(fishName), before + 1);
    return before == 0;
}

void FishCollection::RecordScaled(const std::string& fishName, std::int32_t value) {
    if (!storeBound() || fishName.empty()) return;
    const std::optional<std::int32_t> best = Best(fishName);
    // A first worth is stored even when it is 0, because a missing key differs from a best of 0.
    // An equal worth writes nothing.
    if (!best || value > *best) GamePrefs::SetInt(BestKey(fishName), value);
}

std::int32_t FishCollection::Caught(const std::string& fishName) {
    if (!storeBound()) return 0;
    // A count written by hand below zero counts as none.
    return std::max<std::int32_t>(0, GamePrefs::GetInt(CaughtKey(fishName), 0));
}

std::optional<std::int32_t> FishCollection::Best(const std::string& fishName) {
    if (!storeBound() || !GamePrefs::HasKey(BestKey(fishName))) return std::nullopt;
    return GamePrefs::GetInt(BestKey(fishName), 0);
}

int FishCollection::KindsCaught(const std::vector<std::shared_ptr<FishItem>>& catalogue) {
    int kinds = 0;
    for (const auto& fish : catalogue)
        if (fish && Caught(fish->fishName) > 0) ++kinds;
    return kinds;
}

void FishCollection::AnnounceNewFish(const std::string& fishName) {
    const std::string name = TranslateOr(fishName, fishName);
    std::string line;
    try {
        // The pattern comes from the translations, so it can only be checked at run time; a
        // malformed one leaves the bare name as the tip.
        line = fmt::format(fmt::runtime(TranslateOr("collection.new_fish", "新鱼！{0}")), name);
    } catch (const fmt::format_error&) {
        line = name;
    }
    EventCenter::Instance().TriggerEventListener<std::string>("提示文本", line);
}

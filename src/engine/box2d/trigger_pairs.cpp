/*
 * Turns the touching pairs of each physics step into exit, enter and stay events by merging two
 * lists sorted by key. A step runs beginScan, then found for each touching pair, then endScan.
 * markReported has to follow when an enter is delivered, because a pair without that mark gets
 * neither a stay nor an exit later.
 */
#include "engine/box2d/trigger_pairs.h"

#include <algorithm>

namespace fg {

namespace {
bool byKey(const TriggerPair& x, const TriggerPair& y) { return x.key < y.key; }
}  // namespace

void TriggerPairs::found(std::uint32_t serialA, Collider2D* a, std::uint32_t serialB, Collider2D* b) {
    // Ordering the serials gives a pair one key whichever side is named first: 7 and 3 become 3 in
    // the high half and 7 in the low.
    if (serialB < serialA) {
        std::swap(serialA, serialB);
        std::swap(a, b);
    }
    found_.push_back({(std::uint64_t{serialA} << 32) | serialB, a, b, false});
}

void TriggerPairs::endScan() {
    std::sort(found_.begin(), found_.end(), byKey);
    // unique drops only neighbours, so it depends on the sort above.
    found_.erase(std::unique(found_.begin(), found_.end(),
                             [](const TriggerPair& x, const TriggerPair& y) { return x.key == y.key; }),
                 found_.end());
    events_.clear();
    auto old = pairs_.begin();
    for (TriggerPair& now : found_) {
        // Old keys passed over here were not found again. With old keys 1 and 3, both reported,
        // and found keys 2 and 3, the merge gives exit 1, enter 2, stay 3.
        for (; old != pairs_.end() && old->key < now.key; ++old)
            if (old->reported) events_.push_back({TriggerKind::Exit, old->key, old->a, old->b});
        const bool known = old != pairs_.end() && old->key == now.key;
        // A pair whose enter never went out (a side left in the middle of the
        // deliveries) enters afresh.
        const bool stays = known && old->reported;
        now.reported = stays;
        events_.push_back({stays ? TriggerKind::Stay : TriggerKind::Enter, now.key, now.a, now.b});
        if (known) ++old;
    }
    for (; old != pairs_.end(); ++old)
        if (old->reported) events_.push_back({TriggerKind::Exit, old->key, old->a, old->b});
    std::sort(events_.begin(), events_.end(), [](const TriggerEvent& x, const TriggerEvent& y) {
        return x.kind != y.kind ? x.kind < y.kind : x.key < y.key;
    });
    // Swapping keeps the capacity of both buffers for the next step.
    pairs_.swap(found_);
}

void TriggerPairs::markReported(std::uint64_t key) {
    // A pair removed in the meantime is simply not found.
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), TriggerPair{key}, byKey);
    if (it != pairs_.end() && it->key == key) it->reported = true;
}

void TriggerPairs::removeCollider(const Collider2D* collider, std::vector<TriggerPair>& owed) {
    // Erasing keeps the order, so the binary search in markReported still holds.
    std::erase_if(pairs_, [&](const TriggerPair& p) {
        if (p.a != collider && p.b != collider) return false;
        if (p.reported) owed.push_back(p);
        return true;
    });
}

}  // namespace fg

#pragma once
// The set of touching trigger pairs from one physics step to the next, and the leave,
// enter and stay events that the difference makes. Buffers are reused from step to
// step, so a steady scene allocates nothing here.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fg {

class Collider2D;

enum class TriggerKind : std::uint8_t { Exit = 0, Enter = 1, Stay = 2 };  // delivery order

struct TriggerPair {
    std::uint64_t key = 0;  // lower registration serial << 32 | higher serial
    Collider2D* a = nullptr;  // the lower serial
    Collider2D* b = nullptr;
    bool reported = false;  // its enter has been delivered, so a leave is owed
};

struct TriggerEvent {
    TriggerKind kind = TriggerKind::Stay;
    std::uint64_t key = 0;
    Collider2D* a = nullptr;  // null once that side may no longer hear of it
    Collider2D* b = nullptr;
};

class TriggerPairs {
public:
    void beginScan() { found_.clear(); }
    // A touching pair seen in this step's scan; the same pair may be reported twice.
    void found(std::uint32_t serialA, Collider2D* a, std::uint32_t serialB, Collider2D* b);
    // Compares the pairs found with the last step's: events() then holds the leaves,
    // the enters and the stays, each group in a fixed order, and the found pairs are kept.
    void endScan();

    std::vector<TriggerEvent>& events() { return events_; }
    // The enter of the pair has been delivered.
    void markReported(std::uint64_t key);
    // Takes every pair of `collider` out of the set; appends to `owed` the ones whose
    // enter was delivered.
    void removeCollider(const Collider2D* collider, std::vector<TriggerPair>& owed);
    std::size_t size() const { return pairs_.size(); }

private:
    std::vector<TriggerPair> pairs_;  // sorted by key
    std::vector<TriggerPair> found_;
    std::vector<TriggerEvent> events_;
};

}  // namespace fg

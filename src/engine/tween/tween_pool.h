#pragma once
// The tween system's storage: one slot per tween, reused once the tween has ended.
#include "platform/tween.h"

#include <memory>
#include <optional>
#include <vector>

namespace fg::detail {

enum class TweenKind : std::uint8_t { Move, Value, Call };

struct TweenData {
    TweenKind kind = TweenKind::Value;
    std::uint8_t axes = 0;   // Move: bit 0 x, bit 1 y, bit 2 z
    std::uint8_t dims = 1;   // Value: components that take part (alpha tweens: the 4th only)
    bool alphaOnly = false;
    Transform* transform = nullptr;
    std::function<glm::vec4()> get;
    std::function<void(const glm::vec4&)> set;
    std::function<void()> call;        // Call tweens
    std::function<void()> onComplete;
    glm::vec4 from{0.0f}, goal{0.0f};

    const void* target = nullptr;      // identity for kill(target)
    std::shared_ptr<LifeToken> targetLife, linkLife;

    Ease ease = kDefaultEase;
    std::optional<AnimationCurve> curve;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    std::int64_t loopsDone = 0;  // only its parity matters for endless loops
    float duration = 0.0f;
    float delay = 0.0f;
    double delayed = 0.0;   // seconds of delay that have passed
    double elapsed = 0.0;   // seconds into the current loop
    std::uint64_t bornFrame = 0;
    std::uint32_t generation = 0;
    bool unscaled = false;
    bool started = false;
    bool alive = false;
};

struct TweenPool {
    explicit TweenPool(World& world) : world(world) {}

    // Slots live behind pointers so a callback that makes a tween never moves the one
    // that is running.
    std::vector<std::unique_ptr<TweenData>> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> running;  // in creation order; ended ones are dropped after each update
    World& world;

    TweenData* find(std::uint32_t slot, std::uint32_t generation) {
        if (slot >= slots.size()) return nullptr;
        TweenData* t = slots[slot].get();
        return t->alive && t->generation == generation ? t : nullptr;
    }
};

}  // namespace fg::detail

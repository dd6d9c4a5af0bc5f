#pragma once
// The hook's strike: a fish whose collider enters the hook's trigger area loses
// `damage`, at most once per cooldown, and never while the hook is reeled in. A fish
// that stays inside is not struck again; it has to leave and come back.
#include "platform/component.h"

#include <cstdint>
#include <string>

namespace fg {
class ContentRegistry;
}

class HookAttacking : public fg::Component {
public:
    std::int32_t damage = 0;          // per strike; the equipped hook's damage at launch
    std::string targetTag = "Fish";   // tag of the objects that can be struck
    float attackCoolDown = 0.7f;      // seconds between strikes
    bool isRetracting = false;        // set by the launcher; no strikes while true

    // Seconds left before the next strike is allowed (may be negative).
    float attackTimer() const { return attacktimer; }

    // The first strike is allowed only a cooldown after the hook starts.
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(fg::Collider2D& collision) override;

private:
    friend void registerFishingTypes(fg::ContentRegistry& registry);

    float attacktimer = 0.7f;
};

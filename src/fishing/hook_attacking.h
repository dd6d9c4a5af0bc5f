#pragma once
// The hook's strike: a fish whose collider enters the hook's trigger area loses
// `damage`, at most once per cooldown, and never while the hook is reeled in. A fish
// that stays inside is not struck again; it has to leave and come back. A fish caught on
// it rides up with it (carry), and the hook splashes as it breaks the surface with one.
#include "platform/assets.h"
#include "platform/component.h"
#include "platform/object.h"

#include <cstdint>
#include <memory>
#include <string>

namespace fg {
class ContentRegistry;
class GameObject;
}
class FishHealth;

class HookAttacking : public fg::Component {
public:
    std::int32_t damage = 0;          // per strike; the equipped hook's damage at launch
    std::string targetTag = "Fish";   // tag of the objects that can be struck
    float attackCoolDown = 0.7f;      // seconds between strikes
    bool isRetracting = false;        // set by the launcher; no strikes while true
    float surfaceY = -9.0f;           // world y of the sea's surface
    // Made where the hook breaks the surface with a fish on it (optional).
    std::shared_ptr<fg::Template> surfaceSplash;

    // The caught fish hangs from the hook from now on: no longer a target, still, and
    // destroyed with the hook. Fish after the first fan out beside it.
    void carry(FishHealth& fish);
    int fishCarried() const { return carried; }

    // Seconds left before the next strike is allowed (may be negative).
    float attackTimer() const { return attacktimer; }

    // The first strike is allowed only a cooldown after the hook starts.
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(fg::Collider2D& collision) override;

private:
    friend void registerFishingTypes(fg::ContentRegistry& registry);

    float attacktimer = 0.7f;
    int carried = 0;
    bool underwater = false;
};

#pragma once
// Hit points of anything the hook can strike. Damage only lowers the count; the
// frame step notices when it has run out and calls die(), so a blow dealt inside a
// physics step takes effect in the next frame update.
#include "platform/component.h"

#include <cstdint>

namespace fg {
class ContentRegistry;
}

class Health : public fg::Component {
public:
    // Lowers the count by `healthValue`, without a floor: a fish may end below 0.
    virtual void dealDamage(std::int32_t healthValue);
    // Destroys the object (at the end of the frame).
    virtual void die();

    void onStart() override {}
    // currentHealth = MaxHealth.
    void onCreate() override;
    // die() once the count is 0 or less.
    void onUpdate() override;

    std::int32_t health() const { return currentHealth; }
    std::int32_t maxHealth() const { return MaxHealth; }
    // Takes effect at the next creation (templates set it in content).
    void setMaxHealth(std::int32_t value) { MaxHealth = value; }

protected:
    friend void registerFishingTypes(fg::ContentRegistry& registry);

    std::int32_t MaxHealth = 5;     // health at creation (editor-set per template)
    std::int32_t currentHealth = 0;  // health now
};

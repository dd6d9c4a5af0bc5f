/*
 * Refills the count at creation, subtracts each blow from it and tests it on update.
 */
#include "fishing/health.h"

#include "platform/world.h"

void Health::dealDamage(std::int32_t healthValue) { currentHealth -= healthValue; }

void Health::die() { world().destroy(&gameObject()); }

void Health::onCreate() { currentHealth = MaxHealth; }

void Health::onUpdate() {
    if (currentHealth <= 0) die();
}

#pragma once
// The equipment records the shop sells and the player equips. Records are shared,
// read-mostly assets owned by the asset store; hold them by std::shared_ptr. Equipment
// is saved by its asset name (the record file's stem: "Lure", "Rod", "1-ButterKnife").
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/render.h"

#include <cstdint>
#include <memory>
#include <string>

class Item : public fg::Record {
public:
    // Localization key of the item's title (the shop shows its translation).
    std::string DisplayName;
    // Picture of the item in the shop.
    std::shared_ptr<fg::Sprite> DisplayImage;

    // The item's text form: its DisplayName.
    virtual std::string ToString() const { return DisplayName; }
};

class HookItem : public Item {
public:
    std::int32_t damage = 0;           // damage of one strike on a fish
    std::int32_t maxFishesHooked = 1;  // carried by the record; nothing reads it
    std::shared_ptr<fg::Template> hookProjectile;  // the hook object the launcher fires
};

class RodItem : public Item {
public:
    std::int32_t maxDepthTime = 0;     // seconds out before the hook is reeled in
    std::int32_t retractionSpeed = 0;  // reeling speed, copied onto the fired hook
    std::int32_t hookMoveSpeed = 0;    // carried by the record; nothing reads it
    std::int32_t speed = 0;            // steering speed, copied onto the fired hook
    // Metres of line: the hook sinks no deeper than this below the surface (0: no limit).
    std::int32_t lineLength = 0;
};

class Knife : public Item {
public:
    std::shared_ptr<fg::Template> knife_prefab;  // the knife object of the scaling scene
    std::int32_t maxSpeed = 0;  // swipe speed (screen pixels per second) above which scales may crack
    std::int32_t damage = 0;    // durability points one contact takes off a scale
    std::shared_ptr<fg::AudioClip> movementSound;  // while the knife moves faster than maxSpeed
    std::shared_ptr<fg::AudioClip> scrapeSound;    // when the knife touches an unbroken scale
};

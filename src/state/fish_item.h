#pragma once
// A fish kind. Fish kinds are told apart, and saved, by fishName. A caught fish is a
// private copy made by Clone, so scaling may change its scaled flag and value.
#include "platform/assets.h"
#include "platform/render.h"

#include <cstdint>
#include <memory>
#include <string>

class FishItem : public fg::Record {
public:
    std::string fishName;  // identity of the kind; also the localization key of its title
    bool scaled = false;   // true once scaled
    std::shared_ptr<fg::Sprite> sprite;  // copied by Clone; nothing reads it
    float camSize = 7.0f;              // main camera's orthographic size while scaled (world units)
    std::int32_t scaleValue = 1;       // value added per scale removed
    std::int32_t scaleDurability = 1;  // durability points of each scale
    std::int32_t value = 0;            // worth of the fish; for a scaled fish, the meat it gives
    std::shared_ptr<fg::Template> scalingPrefab;  // body with a child "scales" holding the scales
    std::string helpText;              // localization key of the hint shown while scaling
    // Where the kind lives and what it takes, for the collection and the shop to tell:
    // its depth band ("shallow", "middle", "deep", "abyss"), the band's first and last metre
    // below the surface, and the health a hook's strikes must take off (its sea template's).
    std::string habitat;
    std::int32_t depthMin = 0;
    std::int32_t depthMax = 0;
    std::int32_t toughness = 1;
    bool rare = false;  // shows up seldom

    // Strikes a fleeing fish can be given before it is out of reach.
    static constexpr std::int32_t kMostStrikes = 2;
    // Strikes of a hook of `damage` that take off the kind's toughness.
    std::int32_t StrikesFor(std::int32_t damage) const;
    // True when a hook of `damage` catches the kind within kMostStrikes.
    bool CatchableWith(std::int32_t damage) const { return damage > 0 && StrikesFor(damage) <= kMostStrikes; }

    // A new in-memory record (not an asset: it has no path or name) with every field of
    // this one except `scaled`, which is false.
    std::shared_ptr<FishItem> Clone() const;
};

/*
 * Works out how many strikes a fish kind withstands and makes the separate copies that scaling may
 * change.
 */
#include "state/fish_item.h"

#include <algorithm>

std::int32_t FishItem::StrikesFor(std::int32_t damage) const {
    const std::int32_t d = std::max<std::int32_t>(1, damage);
    // Division rounded up: toughness 5 against damage 2 gives (5 + 2 - 1) / 2 = 3. Raising both to
    // at least 1 prevents division by zero and makes the result at least 1.
    return (std::max<std::int32_t>(1, toughness) + d - 1) / d;
}

std::shared_ptr<FishItem> FishItem::Clone() const {
    // Copied field by field, so a new field of FishItem needs its own line here; the sprite and
    // prefab stay shared with the original.
    auto copy = std::make_shared<FishItem>();
    copy->fishName = fishName;
    copy->sprite = sprite;
    copy->camSize = camSize;
    copy->scaleValue = scaleValue;
    copy->scaleDurability = scaleDurability;
    copy->value = value;
    copy->scalingPrefab = scalingPrefab;
    copy->helpText = helpText;
    copy->habitat = habitat;
    copy->depthMin = depthMin;
    copy->depthMax = depthMax;
    copy->toughness = toughness;
    copy->rare = rare;
    copy->scaled = false;
    return copy;
}

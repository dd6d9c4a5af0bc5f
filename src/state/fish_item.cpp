#include "state/fish_item.h"

std::shared_ptr<FishItem> FishItem::Clone() const {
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

#pragma once
// What the shop's next item opens, told on its panel: a rod "Reaches 40 m: Tuna, Barracuda",
// a hook the kinds it brings within two strikes, a knife the kinds whose scales it takes in
// one stroke. Only the kinds the equipped item does not open yet are named (at most three);
// with none, the item's figure alone.
#include "state/fish_item.h"
#include "state/item.h"

#include <memory>
#include <string>
#include <vector>

namespace shop_goals {

using Kinds = std::vector<std::shared_ptr<FishItem>>;

std::string RodOpens(const RodItem* equipped, const RodItem& next, const Kinds& kinds);
std::string HookOpens(const HookItem* equipped, const HookItem& next, const Kinds& kinds);
std::string KnifeOpens(const Knife* equipped, const Knife& next, const Kinds& kinds);

}  // namespace shop_goals

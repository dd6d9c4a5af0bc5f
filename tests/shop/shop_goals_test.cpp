// What the shop's next item opens: the kinds the equipped one does not reach, catch or
// scrape in one stroke yet, at most three of them, else the item's figure alone.
#include "shop/shop_goals.h"

#include <gtest/gtest.h>

namespace {

// Checks the short text that tells a player what the next shop item would open. A small fixed set
// of fish is built with just the three figures the goals depend on, and the items are built with
// their one deciding figure. Each check passes the equipped item, the next item and the fish, and
// compares the whole sentence, including the order of the names and the trailing ellipsis.
std::shared_ptr<FishItem> kind(const char* name, std::int32_t depthMin, std::int32_t toughness, std::int32_t durability) {
    auto fish = std::make_shared<FishItem>();
    fish->fishName = name;
    fish->depthMin = depthMin;
    fish->toughness = toughness;
    fish->scaleDurability = durability;
    return fish;
}

// The figures are least depth, toughness and scale durability. Names are expected in this order,
// so moving an entry changes the texts below.
const shop_goals::Kinds kKinds = {kind("Sardine", 0, 1, 1), kind("Snapper", 10, 1, 2), kind("Grouper", 10, 3, 2),
                                  kind("Tuna", 22, 3, 3),   kind("Barracuda", 22, 4, 3), kind("Swordfish", 22, 4, 4),
                                  kind("Anglerfish", 36, 5, 5)};

RodItem rod(std::int32_t line) {
    RodItem r;
    r.lineLength = line;
    return r;
}
HookItem hook(std::int32_t damage) {
    HookItem h;
    h.damage = damage;
    return h;
}
Knife knife(std::int32_t damage) {
    Knife k;
    k.damage = damage;
    return k;
}

// A kind is named if the next item manages it and the equipped one does not: lines of 16 and 26
// leave the three kinds at depth 22.
TEST(ShopGoals, TheNextItemNamesTheKindsItOpens) {
    const RodItem basic = rod(16), carbon = rod(26), deep = rod(40);
    EXPECT_EQ(shop_goals::RodOpens(&basic, carbon, kKinds), "可达 26 米：Tuna、Barracuda、Swordfish");
    EXPECT_EQ(shop_goals::RodOpens(&carbon, deep, kKinds), "可达 40 米：Anglerfish");
    EXPECT_EQ(shop_goals::RodOpens(nullptr, basic, kKinds), "可达 16 米：Sardine、Snapper、Grouper") << "nothing equipped";

    const HookItem lure = hook(1), iron = hook(2), steel = hook(3), golden = hook(5);
    // Damage is not matched to toughness one to one: 2 opens toughness 3 and 4, and 5 has to wait
    // for damage 3. Four kinds open here, so the fourth becomes the ellipsis.
    EXPECT_EQ(shop_goals::HookOpens(&lure, iron, kKinds), "伤害 2：Grouper、Tuna、Barracuda…") << "at most three named";
    EXPECT_EQ(shop_goals::HookOpens(&iron, steel, kKinds), "伤害 3：Anglerfish");
    EXPECT_EQ(shop_goals::HookOpens(&steel, golden, kKinds), "伤害 5") << "nothing new: the figure alone";

    const Knife butter = knife(1), pocket = knife(2), chef = knife(5);
    EXPECT_EQ(shop_goals::KnifeOpens(&butter, pocket, kKinds), "一刀刮下 2 层鳞：Snapper、Grouper");
    EXPECT_EQ(shop_goals::KnifeOpens(&pocket, chef, kKinds), "一刀刮下 5 层鳞：Tuna、Barracuda、Swordfish…");
}

}  // namespace

// What the collection tells about a kind not caught yet: where it lives and what the gear
// still lacks; and the grid's rows, one per depth band.
#include "collection/collection_screen.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::shared_ptr<FishItem> kind(const char* habitat, std::int32_t depthMin, std::int32_t toughness) {
    auto fish = std::make_shared<FishItem>();
    fish->habitat = habitat;
    fish->depthMin = depthMin;
    fish->toughness = toughness;
    return fish;
}

TEST(CollectionGoals, AKindNotCaughtSaysWhatTheGearLacks) {
    struct Case {
        std::int32_t lineLength, damage;
        const char* habitat;
        std::int32_t depthMin, toughness;
        const char* says;  // the untranslated fallback, with the band's key as its name
    };
    const Case cases[] = {
        {16, 1, "shallow", 0, 1, "shallow，现在就能钓到"},
        {16, 1, "middle", 10, 2, "middle，现在就能钓到"},
        {16, 1, "middle", 10, 3, "middle，需要更好的鱼钩"},  // three strikes at damage 1
        {16, 2, "middle", 10, 3, "middle，现在就能钓到"},
        {16, 5, "deep", 22, 3, "deep，需要更长的鱼竿"},      // the rod comes before the hook
        {22, 5, "deep", 22, 3, "deep，需要更长的鱼竿"},      // a line to the band's first metre only
        {26, 1, "deep", 22, 3, "deep，需要更好的鱼钩"},
        {0, 1, "abyss", 36, 1, "abyss，现在就能钓到"},       // a line without a limit
    };
    for (const Case& c : cases) {
        RodItem rod;
        rod.lineLength = c.lineLength;
        HookItem hook;
        hook.damage = c.damage;
        EXPECT_EQ(CollectionScreen::WhatItNeeds(*kind(c.habitat, c.depthMin, c.toughness), &rod, &hook), c.says)
            << c.habitat << " with a line of " << c.lineLength << " and damage " << c.damage;
    }
    FishItem rare = *kind("abyss", 36, 6);
    rare.depthMax = 52;
    rare.rare = true;
    EXPECT_EQ(CollectionScreen::WhereItLives(rare), "生活在abyss，水深 36–52 米 · 稀有");
}

TEST(CollectionGoals, EachBandHasItsOwnRowsOfAtMostTheColumns) {
    using Place = CollectionScreen::GridPlace;
    const std::vector<std::shared_ptr<FishItem>> kinds = {
        kind("shallow", 0, 1), kind("shallow", 0, 1), kind("middle", 10, 1), kind("middle", 10, 1),
        kind("middle", 10, 1), kind("deep", 22, 1), nullptr,
    };
    EXPECT_EQ(CollectionScreen::LayOut(kinds, 2),
              (std::vector<Place>{{0, 0, 2}, {0, 1, 2}, {1, 0, 2}, {1, 1, 2}, {2, 0, 1}, {3, 0, 1}, {4, 0, 1}}));
    EXPECT_TRUE(CollectionScreen::LayOut({}, 4).empty());
}

}  // namespace

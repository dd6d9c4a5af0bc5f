// The collection's record of catches and best scaled worth, kept in the preference store.
#include "collection/fish_collection.h"
#include "engine/headless/memory_preference_store.h"
#include "state/game_prefs.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Sets just the name, the part by which a catalogue entry is matched with the recorded catches.
std::shared_ptr<FishItem> kind(const std::string& name) {
    auto fish = std::make_shared<FishItem>();
    fish->fishName = name;
    return fish;
}

// Records are kept per name under keys such as "Collection.Sardine.caught". RecordCatch returns
// true just for the first catch of a kind, so two sardines give true, then false, and a count of
// 2.
TEST(FishCollectionTest, CountsCatchesTellsTheFirstAndKeepsTheBestScaledWorth) {
    fg::MemoryPreferenceStore store;
    ScopedGamePrefs prefs{store};

    EXPECT_TRUE(FishCollection::RecordCatch("Sardine")) << "the first sardine";
    EXPECT_FALSE(FishCollection::RecordCatch("Sardine"));
    EXPECT_TRUE(FishCollection::RecordCatch("Tuna"));
    EXPECT_EQ(FishCollection::Caught("Sardine"), 2);
    EXPECT_EQ(FishCollection::Caught("Salmon"), 0);
    EXPECT_EQ(store.getInt("Collection.Sardine.caught"), 2) << "its own key in the store";

    EXPECT_EQ(FishCollection::Best("Sardine"), std::nullopt) << "caught, never scaled";
    FishCollection::RecordScaled("Sardine", 12);
    // The worths come as 12, 7 and 15: the best stays 12 after the 7 and rises to 15 after that.
    FishCollection::RecordScaled("Sardine", 7);
    EXPECT_EQ(FishCollection::Best("Sardine"), 12) << "a worse one does not replace the best";
    FishCollection::RecordScaled("Sardine", 15);
    EXPECT_EQ(FishCollection::Best("Sardine"), 15);

    // Sardine and Tuna were caught and Salmon was not, which makes 2. The null entry is passed
    // over and not counted.
    const std::vector<std::shared_ptr<FishItem>> catalogue = {kind("Sardine"), kind("Salmon"), kind("Tuna"), nullptr};
    EXPECT_EQ(FishCollection::KindsCaught(catalogue), 2);

    // The game's own save keys (money, equipment, fish lists) are never touched.
    for (const char* key : {"Money", "CurrentHook", "CurrentRod", "CurrentKnife", "Player.unscaledFish"})
        EXPECT_FALSE(store.hasKey(key)) << key;
}

TEST(FishCollectionTest, HandEditedOrMissingValuesAndNoStoreRecordNothingHarmful) {
    {
        fg::MemoryPreferenceStore store;
        ScopedGamePrefs prefs{store};
        store.setInt("Collection.Snapper.caught", -4);
        EXPECT_EQ(FishCollection::Caught("Snapper"), 0);
        EXPECT_TRUE(FishCollection::RecordCatch("Snapper")) << "a count below zero counts as none";
        EXPECT_FALSE(FishCollection::RecordCatch("")) << "a fish without a name is not a kind";
        EXPECT_FALSE(store.hasKey("Collection..caught"));
    }
    {
        // A count at the top of the stored integers stays there: no wrap, no "new fish" again.
        fg::MemoryPreferenceStore store;
        ScopedGamePrefs prefs{store};
        store.setInt("Collection.Tuna.caught", 2147483646);
        for (int catches = 0; catches < 3; ++catches)
            EXPECT_FALSE(FishCollection::RecordCatch("Tuna")) << "catch " << catches;
        EXPECT_EQ(FishCollection::Caught("Tuna"), 2147483647);
        EXPECT_EQ(store.getInt("Collection.Tuna.caught"), 2147483647);
    }
    // Without a bound store (tests of the fish alone) nothing is recorded and nothing throws.
    EXPECT_FALSE(FishCollection::RecordCatch("Sardine"));
    FishCollection::RecordScaled("Sardine", 3);
    EXPECT_EQ(FishCollection::Caught("Sardine"), 0);
    EXPECT_EQ(FishCollection::Best("Sardine"), std::nullopt);
}

}  // namespace

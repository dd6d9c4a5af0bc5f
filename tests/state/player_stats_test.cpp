// Money, equipment, their saved form, the once-per-run load and the shop's rebuilt indices.
#include "state/player_state_fixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

using namespace fg;
using namespace fg::test;

namespace {

using PlayerStatsTest = PlayerStateTest;

// The starting items are at position 0 of their tracks, and the index is the equipped item's
// position plus one, so all three come out as 1. The 10 is not in the scene's fields; it is the
// component's own default.
TEST_F(PlayerStatsTest, FirstRunWithAnEmptyStoreStartsFromTheDefaultsAndTheShopJustPastThem) {
    start();
    EXPECT_EQ(stats().Money, 10.0f);
    EXPECT_EQ(stats().currentHook, load<HookItem>("hooks/Lure"));
    EXPECT_EQ(stats().currentRod, load<RodItem>("rods/Rod"));
    EXPECT_EQ(stats().currentKnife, load<Knife>("knives/1-ButterKnife"));
    EXPECT_TRUE(PlayerStats::csh);
    EXPECT_FALSE(stats().inGame);
    EXPECT_EQ(shop().currentHookUpgradeIndex, 1);
    EXPECT_EQ(shop().currentRodUpgradeIndex, 1);
    EXPECT_EQ(shop().currentKnifeUpgradeIndex, 1);
    EXPECT_TRUE(tw->log.contains(LogLevel::Message, "读取数据2"));
    EXPECT_TRUE(store.keys().empty()) << "loading writes nothing";
}

TEST_F(PlayerStatsTest, SaveThenLoadInTheNextRunRestoresMoneyEquipmentAndIndices) {
    start();
    stats().Money = 321.5f;
    stats().EquipHookUpgrade(load<HookItem>("hooks/SteelHook"));
    stats().EquipKnifeUpgrade(load<Knife>("knives/2-PocketKnife"));
    stats().Save();
    EXPECT_TRUE(tw->log.contains("保存数据2"));
    EXPECT_EQ(store.getFloat("Money"), 321.5f);
    EXPECT_EQ(store.getString("CurrentHook"), "SteelHook");
    EXPECT_EQ(store.getString("CurrentRod"), "Rod");
    EXPECT_EQ(store.getString("CurrentKnife"), "2-PocketKnife");

    newRun();
    start();
    EXPECT_EQ(stats().Money, 321.5f);
    EXPECT_EQ(stats().currentHook, load<HookItem>("hooks/SteelHook"));
    EXPECT_EQ(stats().currentKnife, load<Knife>("knives/2-PocketKnife"));
    // SteelHook is at position 2 of three, so the index is 3, the size of the track, and no entry
    // is left to buy. The pocket knife at position 1 gives 2 in the same way, and the untouched
    // rod stays at 0 + 1 = 1.
    EXPECT_EQ(shop().currentHookUpgradeIndex, 3) << "fully upgraded";
    EXPECT_EQ(shop().currentKnifeUpgradeIndex, 2);
    EXPECT_EQ(shop().currentRodUpgradeIndex, 1);
}

TEST_F(PlayerStatsTest, AStoredNameWithoutARecordIsKeptAsideAndTheStartingItemEquipped) {
    // An empty rod slot left the launcher firing for good; an empty hook slot could not fish.
    store.setString("CurrentHook", "NoSuchHook");
    store.setString("CurrentRod", "GhostRod");
    // The scene supplies an index of 2, which must give way to the one worked out from the
    // equipped Lure.
    shopFields += R"(, "currentHookUpgradeIndex": 2)";
    start();
    EXPECT_EQ(stats().currentHook, load<HookItem>("hooks/Lure"));
    EXPECT_EQ(stats().currentRod, load<RodItem>("rods/Rod"));
    EXPECT_EQ(shop().currentHookUpgradeIndex, 1) << "the shop follows the equipped starting hook";
    EXPECT_EQ(store.getString("CurrentHook.unreadable"), "NoSuchHook");
    EXPECT_EQ(store.getString("CurrentRod.unreadable"), "GhostRod");
    EXPECT_TRUE(logged(LogLevel::Warning, "no item 'GhostRod' in the catalogue for 'CurrentRod'; the name was kept under "
                                          "'CurrentRod.unreadable' and 'Rod' is equipped"));
    EXPECT_EQ(stats().currentKnife, load<Knife>("knives/1-ButterKnife"));
    // No knife name was stored. A missing key is normal on a first run, so nothing is set aside
    // for it.
    EXPECT_FALSE(store.hasKey("CurrentKnife.unreadable"));
}

TEST_F(PlayerStatsTest, StoredMoneyOutsideZeroToTheLargestFloatIsKeptAsideAndLimited) {
    const float max = std::numeric_limits<float>::max();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float stored;
        float loaded;
        bool keptAside;
    };
    const Case cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), 0, true},
        {inf, max, true},  // also what 1e300 in the file reads as
        {-inf, 0, true},
        {-5, 0, true},
        {max, max, false},
        {0, 0, false},
        {12.5f, 12.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Also removes the copy set aside by the previous row, which would fail the rows that
        // expect none.
        store.deleteAll();
        store.setFloat("Money", c.stored);
        // Without a new run the once-per-run flag would still be set and the row's stored value
        // would not be read.
        newRun();
        start();
        EXPECT_EQ(stats().Money, c.loaded);
        // Negative zero compares equal to 0, so the comparison above cannot tell them apart; the
        // sign has to be checked by itself.
        EXPECT_FALSE(std::signbit(stats().Money));
        EXPECT_EQ(store.hasKey("Money.unreadable"), c.keptAside);
        // NaN is not equal even to itself, so for that row only the presence of the copy can be
        // checked.
        if (c.keptAside && !std::isnan(c.stored)) {
            EXPECT_EQ(store.getFloat("Money.unreadable"), c.stored);
        }
    }
}

TEST_F(PlayerStatsTest, AValueOfAnotherKindIsKeptAsideAndTheStartingValueUsed) {
    store.setString("Money", "lots");
    store.setInt("CurrentHook", 2);
    start();
    EXPECT_EQ(stats().Money, 10.0f);
    EXPECT_EQ(stats().currentHook, load<HookItem>("hooks/Lure"));
    EXPECT_EQ(store.getString("Money.unreadable"), "lots");
    EXPECT_EQ(store.getInt("CurrentHook.unreadable"), 2);
    EXPECT_TRUE(logged(LogLevel::Error, "'Money' is not a float; it was kept under 'Money.unreadable'"));
    EXPECT_TRUE(logged(LogLevel::Error, "'CurrentHook' is not a name"));
    // Saving writes the current balance under the normal key, and the copy set aside must come
    // through that unchanged.
    stats().Save();
    EXPECT_EQ(store.getString("Money.unreadable"), "lots");
}

// With no catalogue to look names up in, the stored IronHook is ignored and the scene's SteelHook
// stays. The rod is null because these fields leave it out and there is no starting item to fall
// back on. The shop still follows the equipped hook: position 2 gives index 3.
TEST_F(PlayerStatsTest, WithoutARegistryTheEditorSetEquipmentStays) {
    store.setString("CurrentHook", "IronHook");
    statsFields = R"("bao": true, "currentHook": "records/hooks/SteelHook")";
    start("NoRegistry");
    EXPECT_EQ(stats().currentHook, load<HookItem>("hooks/SteelHook"));
    EXPECT_EQ(stats().currentRod, nullptr);
    EXPECT_EQ(shop().currentHookUpgradeIndex, 3);
}

// Lure is at positions 0 and 2. The last match counts, giving 2 + 1 = 3; stopping at the first
// would give 1.
TEST_F(PlayerStatsTest, TheLaterOfTwoEqualTrackEntriesGivesTheIndex) {
    shopFields = R"("HookUpgrades": [{"hook": "records/hooks/Lure", "cost": 0}, {"hook": "records/hooks/IronHook", "cost": 5},
                                     {"hook": "records/hooks/Lure", "cost": 9}])";
    start();
    EXPECT_EQ(shop().currentHookUpgradeIndex, 3);
}

TEST_F(PlayerStatsTest, SaveWritesNothingWhileBaoIsOffAndAnEmptySlotKeepsItsStoredName) {
    statsFields = R"("bao": false)";
    start();
    // AddFunds normally saves, so an empty store shows that bao holds the write back. The balance
    // itself still grows from 10 to 15, which the last check of this test finds in the store once
    // bao is on.
    stats().AddFunds(5.0f);
    EXPECT_TRUE(store.keys().empty());

    stats().bao = true;
    store.setString("CurrentRod", "CarbonRod");
    // A null slot has no name to write, so Save has to leave the key alone and not replace
    // CarbonRod with an empty name.
    stats().currentRod = nullptr;
    stats().Save();
    EXPECT_EQ(store.getString("CurrentRod"), "CarbonRod");
    EXPECT_EQ(store.getFloat("Money"), 15.0f);
}

TEST_F(PlayerStatsTest, FundsStayWithinZeroAndTheLargestFloatAndOnlyAddFundsSaves) {
    start();
    struct Case {
        float start;
        float add;     // AddFunds when set
        float remove;  // RemoveFunds otherwise
        float expected;
        bool saves;
    };
    const float max = std::numeric_limits<float>::max();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {10, -25, 0, 0, true},      // a loss larger than the balance
        {10, 300, 0, 310, true},    // a rewarded video
        {max, max, 0, max, true},   // no overflow to infinity
        {40, nan, 0, 40, true},     // a NaN amount changes nothing
        {nan, 5, 0, 0, true},       // a NaN balance (damaged save) recovers at 0
        {10, 0, 25, 0, false},      // a price above the balance
        {100, 0, 100, 0, false},
        {99.5f, 0, 0.5f, 99, false},
    };
    for (const Case& c : cases) {
        // Clears the previous row's write, so that a Money key found below can only come from this
        // row's call.
        store.deleteAll();
        // Setting the field directly goes around the limits, which is how a row can start from a
        // NaN balance. In the first row 10 - 25 = -15 is raised to 0.
        stats().Money = c.start;
        // A row with a nonzero add tests AddFunds and the others test RemoveFunds, so adding
        // exactly 0 cannot be expressed in this table.
        if (c.add != 0 || std::isnan(c.add)) stats().AddFunds(c.add);
        else stats().RemoveFunds(c.remove);
        EXPECT_EQ(stats().Money, c.expected) << "start " << c.start << " add " << c.add << " remove " << c.remove;
        EXPECT_FALSE(std::signbit(stats().Money));
        EXPECT_EQ(store.hasKey("Money"), c.saves);
    }
}

TEST_F(PlayerStatsTest, ASceneLoadedAgainKeepsTheInstanceAndNeverReloads) {
    start();
    PlayerStats* first = &stats();
    stats().Money = 77.0f;
    // Memory says 77 and the store says 5, so a second load would give itself away by changing the
    // balance.
    store.setFloat("Money", 5.0f);

    world().loadScene("Other");
    tw->frames(1);
    ASSERT_EQ(&stats(), first) << "the instance survives another scene";
    world().loadScene("Game");
    tw->frames(2);
    EXPECT_EQ(&stats(), first);
    EXPECT_EQ(stats().Money, 77.0f);
    EXPECT_EQ(tw->log.count("读取数据2"), 1u);
    EXPECT_EQ(world().findObjectsOfType<PlayerStats>().size(), 1u) << "the duplicate destroyed its own object";
    EXPECT_EQ(world().findObjectsOfType<PlayerInventory>().size(), 1u);
    EXPECT_EQ(world().findObjectsOfType<ShopManager>().size(), 1u);
}

TEST_F(PlayerStatsTest, ADuplicateMarksItselfDestroyed) {
    start();
    GameObject* copy = world().createObject("Copy");
    // start has already filled Instance, so the new component must mark itself while it is being
    // added. No frame runs before the checks: the object is only requested for destruction and its
    // pointer can still be read.
    auto* duplicate = copy->addComponent<PlayerStats>();
    EXPECT_TRUE(duplicate->destroyed);
    EXPECT_TRUE(copy->destroyRequested());
    EXPECT_NE(PlayerStats::Instance.get(), duplicate);
}

}  // namespace

// Item records, fish clones, shop entries in content, and the game's catalogue itself.
#include "app/engine_wiring.h"
#include "app/game_types.h"
#include "engine/render/render_wiring.h"
#include "platform/audio.h"
#include "shop/shop_manager.h"
#include "shop/shop_types.h"
#include "state/customer.h"
#include "state/fish_item.h"
#include "state/player_inventory.h"
#include "state/player_stats.h"
#include "state/save_manager.h"
#include "state/state_types.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include "asset_dir.h"

using namespace fg;
using namespace fg::test;
using ::testing::HasSubstr;

namespace {

// Every field is set on the source before cloning, so one that Clone drops can show up against the
// expected values. scaled is set to true because it is the one field the clone must reset.
TEST(FishItemTest, CloneIsANewUnscaledCopyWithEveryOtherField) {
    FishItem source;
    source.fishName = "Tuna";
    source.scaled = true;
    source.sprite = std::make_shared<Sprite>();
    source.camSize = 9.5f;
    source.scaleValue = 6;
    source.scaleDurability = 3;
    source.value = 45;
    source.scalingPrefab = std::make_shared<Template>();
    source.helpText = "help.fish.tuna";

    const std::shared_ptr<FishItem> a = source.Clone();
    const std::shared_ptr<FishItem> b = source.Clone();
    EXPECT_FALSE(a->scaled);
    EXPECT_EQ(a->fishName, "Tuna");
    // sprite and scalingPrefab compare as pointers: a clone shares these objects with its source
    // and does not copy them.
    EXPECT_EQ(a->sprite, source.sprite);
    EXPECT_EQ(a->camSize, 9.5f);
    EXPECT_EQ(a->scaleValue, 6);
    EXPECT_EQ(a->scaleDurability, 3);
    EXPECT_EQ(a->value, 45);
    EXPECT_EQ(a->scalingPrefab, source.scalingPrefab);
    EXPECT_EQ(a->helpText, "help.fish.tuna");
    // Writing to one clone must leave the other clone and the source at 45, so no two fish share
    // their plain fields.
    a->value = 1;
    EXPECT_EQ(b->value, 45);
    EXPECT_EQ(source.value, 45);
    EXPECT_NE(a, b);
}

TEST(ItemTest, TheTextFormIsTheDisplayNameEvenWhenEmpty) {
    HookItem hook;
    EXPECT_EQ(hook.ToString(), "");
    hook.DisplayName = "item.hook.iron";
    // Calling through a const reference to the base checks that code which knows only Item gets
    // the same text.
    const Item& asItem = hook;
    EXPECT_EQ(asItem.ToString(), "item.hook.iron");
    EXPECT_EQ(hook.maxFishesHooked, 1);
    EXPECT_EQ(Customer{}.hunger, 1000);
    EXPECT_EQ(Customer{}.moneyToGive, 100);
    EXPECT_EQ(FishItem{}.camSize, 7.0f);
}

// The two scenes differ in a single key of the shop entry, cost against price, so the first load
// shows that the rest of the content is valid and the second fails on the entry alone.
TEST(ShopEntryContentTest, EntriesReadTheirItemAndPriceAndRefuseOtherKeys) {
    TempDir dir;
    TestWorld tw(dir.path());
    registerStateTypes(tw.registry);
    registerShopTypes(tw.registry);
    dir.write("records/hooks/Lure.json", R"({"record": "HookItem", "DisplayName": "item.hook.lure"})");
    dir.write("scenes/build.json", R"({"scenes": [{"name": "Good", "file": "scenes/good"}, {"name": "Bad", "file": "scenes/bad"}]})");
    dir.write("scenes/good.json", R"({"scene": "Good", "objects": [{"name": "Shop", "components": [{"type": "ShopManager",
        "HookUpgrades": [{"hook": "records/hooks/Lure", "cost": 12.5}]}]}]})");
    dir.write("scenes/bad.json", R"({"scene": "Bad", "objects": [{"name": "Shop", "components": [{"type": "ShopManager",
        "HookUpgrades": [{"hook": "records/hooks/Lure", "price": 3}]}]}]})");
    // loadSceneNow is given scene names, and build.json ties those names to files, so the list is
    // read before either scene.
    tw->loadBuildList();
    tw->loadSceneNow("Good");
    ShopManager* shop = tw->findObjectOfType<ShopManager>();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->HookUpgrades.size(), 1u);
    // 12.5 has an exact binary form, so comparing floats for equality is sound here.
    EXPECT_EQ(shop->HookUpgrades[0].cost, 12.5f);
    EXPECT_EQ(shop->HookUpgrades[0].hook->name(), "Lure");
    try {
        tw->loadSceneNow("Bad");
        ADD_FAILURE() << "an unknown key was accepted";
    } catch (const ContentError& e) {
        // The bad entry also lacks cost, so catching a ContentError alone would not show which
        // rule refused it. The message must name the unknown key and its place in the list, index
        // 0.
        EXPECT_THAT(e.what(), HasSubstr("HookUpgrades[0].price"));
    }
}

TEST(RecordContentTest, WorthsDamageAndHungerBelowZeroOrBeyondThirtyTwoBitsAreRefusedNamingFileAndField) {
    TempDir dir;
    TestWorld tw(dir.path());
    registerStateTypes(tw.registry);
    struct Case {
        const char* record;
        const char* expected;
    };
    // 4294967346 is 2^32 + 50: cut to 32 bits it would become a believable hunger of 50, so the
    // range has to be checked on the wide value. 2147483648 is one past the largest 32-bit
    // integer, while -2147483648 fits in 32 bits and is refused only for being below zero.
    const Case cases[] = {
        {R"({"record": "FishItem", "scaleValue": -1})", "field 'scaleValue': expected an integer of at least 0, got -1"},
        {R"({"record": "FishItem", "value": -5})", "field 'value': expected an integer of at least 0, got -5"},
        {R"({"record": "Knife", "damage": -2147483648})", "field 'damage': expected an integer of at least 0"},
        {R"({"record": "Customer", "hunger": -1})", "field 'hunger': expected an integer of at least 0, got -1"},
        {R"({"record": "Customer", "hunger": 4294967346})",
         "field 'hunger': expected an integer from -2147483648 to 2147483647, got 4294967346"},
        {R"({"record": "Customer", "moneyToGive": 2147483648})", "field 'moneyToGive': expected an integer from"},
    };
    int file = 0;
    for (const Case& c : cases) {
        // Each case gets a file of its own, r0 to r5, so the path expected in the message belongs
        // to this case and no earlier load can stand in for it.
        const std::string path = "records/r" + std::to_string(file++);
        dir.write(path + ".json", c.record);
        try {
            tw->assets().load(path);
            ADD_FAILURE() << c.record << " loaded";
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), HasSubstr(path + ".json: " + c.expected)) << c.record;
        }
    }
    // Both ends of the accepted range are inclusive: 0 and 2147483647 load unchanged.
    dir.write("records/edge.json", R"({"record": "Customer", "hunger": 0, "moneyToGive": 2147483647})");
    const auto edge = tw->assets().load<Customer>("records/edge");
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->hunger, 0);
    EXPECT_EQ(edge->moneyToGive, 2147483647);
}

// The shipped catalogue: the registry, the tracks and the kinds the game relies on.
struct CatalogueTest : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so objects placed by one test are not seen by
    // the next.
    TestWorld tw{FG_ASSET_DIR};
    CatalogueTest() {
        // Knife records carry their scaling-scene objects and sounds: every content type.
        fg::app::registerEngineTypes(tw.registry);
        fg::app::registerGameTypes(tw.registry);
        addPictureLoaders(tw->assets());
        addAudioClipLoader(tw->assets());  // the shop's sounds
    }
    // The path is relative to the asset folder and has no extension. The loaded template is
    // dereferenced at once, so tmpl must name one that loads.
    GameObject* place(const std::string& tmpl) {
        return tw->instantiate(*tw->assets().load<Template>(tmpl), nullptr);
    }
};

TEST_F(CatalogueTest, TracksStartFromTheStartingItemsAndGetDearer) {
    ShopManager* shop = place("templates/shop/shop_manager")->getComponent<ShopManager>();
    SaveManager* registry = place("templates/state/save_manager")->getComponent<SaveManager>();
    ASSERT_TRUE(shop && registry);
    // The member pointer picks hook, rod or knife, which lets one body walk all three tracks. A
    // failed ASSERT inside leaves only the lambda, so the remaining tracks are still checked.
    auto check = [&](const auto& track, const auto& member, const auto& registered, const char* first) {
        // This has to come before track[0] is read, since a failed ASSERT returns and an empty
        // track has no first entry.
        ASSERT_GE(track.size(), 4u);
        EXPECT_EQ((track[0].*member)->name(), first);
        EXPECT_EQ(track[0].cost, 0.0f);
        std::set<std::string> names;
        for (std::size_t i = 0; i < track.size(); ++i) {
            const auto& item = track[i].*member;
            ASSERT_NE(item, nullptr);
            EXPECT_FALSE(item->DisplayName.empty()) << item->name();
            EXPECT_NE(item->DisplayImage, nullptr) << item->name();
            // The first entry has no predecessor. With its cost fixed at 0, a strict rise makes
            // every later item cost something; costs of 0, 10, 10 would fail at index 2.
            if (i > 0) {
                EXPECT_GT(track[i].cost, track[i - 1].cost) << item->name();
            }
            EXPECT_TRUE(names.insert(item->name()).second) << "asset names are unique";
            // This compares pointers, not names: the shop and the registry must refer to the same
            // loaded item.
            EXPECT_NE(std::find(registered.begin(), registered.end(), item), registered.end())
                << item->name() << " is in the registry";
        }
    };
    check(shop->HookUpgrades, &HookUpgrade::hook, registry->hookItems, "Lure");
    check(shop->RodUpgrades, &RodUpgrade::rod, registry->rodItems, "Rod");
    check(shop->KnifeUpgrades, &KnifeUpgrade::knife, registry->knifeItems, "1-ButterKnife");
    // Better gear does more.
    EXPECT_LT(shop->HookUpgrades.front().hook->damage, shop->HookUpgrades.back().hook->damage);
    // Only the two ends of a track are compared, so a middle step may leave the figure unchanged.
    EXPECT_LT(shop->RodUpgrades.front().rod->maxDepthTime, shop->RodUpgrades.back().rod->maxDepthTime);
    EXPECT_LT(shop->KnifeUpgrades.front().knife->damage, shop->KnifeUpgrades.back().knife->damage);
}

TEST_F(CatalogueTest, FishKindsAndCustomersAreDistinctAndNamedByKeys) {
    SaveManager* registry = place("templates/state/save_manager")->getComponent<SaveManager>();
    ASSERT_GE(registry->fishItems.size(), 6u);
    // Sets drop duplicates, so a set as large as the fish list proves that no two kinds share the
    // value.
    std::set<std::string> names;
    std::set<int> values, scaleValues, durabilities;
    for (const auto& fish : registry->fishItems) {
        ASSERT_NE(fish, nullptr);
        names.insert(fish->fishName);
        values.insert(fish->value);
        scaleValues.insert(fish->scaleValue);
        durabilities.insert(fish->scaleDurability);
        EXPECT_FALSE(fish->helpText.empty()) << fish->fishName;
        EXPECT_FALSE(fish->scaled);
    }
    EXPECT_EQ(names.size(), registry->fishItems.size()) << "fishName is unique";
    EXPECT_EQ(values.size(), registry->fishItems.size());
    // Worth per scale may repeat, unlike name and value. The division rounds down, so seven kinds
    // need three distinct worths.
    EXPECT_GE(scaleValues.size(), registry->fishItems.size() / 2) << "kinds differ in worth per scale";
    EXPECT_GE(durabilities.size(), 4u);

    std::size_t customers = 0;
    // Customers are found by listing the folder, so a newly added record is checked without
    // touching this test. Each file there must load as a Customer.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(FG_ASSET_DIR) / "records/customers")) {
        auto customer = tw->assets().load<Customer>("records/customers/" + entry.path().stem().string());
        ASSERT_NE(customer, nullptr) << entry.path();
        EXPECT_FALSE(customer->customer_name.empty());
        // This is stricter than the loader, which accepts a hunger of 0.
        EXPECT_GT(customer->hunger, 0);
        EXPECT_GT(customer->moneyToGive, 0);
        ++customers;
    }
    // Without a minimum count, an empty folder would pass, because the loop body would never run.
    EXPECT_GE(customers, 4u);
}

TEST_F(CatalogueTest, TheStateTemplatesSaveUnderTheirIdsWithTheStartingEquipment) {
    auto* stats = place("templates/state/player_stats")->getComponent<PlayerStats>();
    auto* inventory = place("templates/state/player_inventory")->getComponent<PlayerInventory>();
    ASSERT_TRUE(stats && inventory);
    EXPECT_TRUE(stats->bao);
    EXPECT_TRUE(inventory->bao);
    EXPECT_FALSE(inventory->saveId.empty());
    EXPECT_EQ(inventory->maxFishInInventory, 5);
    // These are the names that the track test expects at the head of each track at cost 0, so the
    // starting equipment and the shop have to change together.
    EXPECT_EQ(stats->currentHook->name(), "Lure");
    EXPECT_EQ(stats->currentRod->name(), "Rod");
    EXPECT_EQ(stats->currentKnife->name(), "1-ButterKnife");
}

}  // namespace

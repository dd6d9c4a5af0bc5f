// The two fish queues: their rules, logs, saved form, restore and unreadable stored lists.
#include "state/player_state_fixture.h"

#include "platform/codecs.h"
#include "support/commit_log_store.h"

#include <gmock/gmock.h>

using namespace fg;
using namespace fg::test;
using ::testing::HasSubstr;

namespace {

using PlayerInventoryTest = PlayerStateTest;

// Puts the two fish queues through adding, taking, saving and restoring. The restore tests plant
// encoded name lists in the preference store, call start(), which restores the queues, and then
// look at the queues, the log and the keys. newRun() followed by start() plays the next run on the
// same store, so the store has to be filled before start(). Unscaled fish are saved by name alone,
// while the scaled queue has a second list of worths beside it that must agree with the names
// entry by entry. Stored data that cannot be used is copied to a key of its own, so that a later
// save does not lose it.
std::string encoded(const codec::StringList& names) {
    return codec::base64Encode(codec::writeStringList(names, 3));
}

// Follows each pointer without a check, so it suits only queues without null fish; restoring skips
// null names.
std::vector<std::string> namesOf(const PlayerInventory::FishList& fish) {
    std::vector<std::string> names;
    for (const auto& f : fish) names.push_back(f->fishName);
    return names;
}

TEST_F(PlayerInventoryTest, AddsFollowCapacityFirstThenTheScaledFlag) {
    start();  // capacity 2
    struct Case {
        bool toScaled;
        bool fishScaled;
        // With a capacity of 2, the value 2 means a full list, where the flag is not reported any
        // more.
        int alreadyHeld;
        bool accepted;
        const char* error;  // nullptr: no log
    };
    const Case cases[] = {
        {false, false, 0, true, nullptr},
        {false, true, 0, false, "Tried to add a scaled fish to unscaled inventory"},
        {false, true, 2, false, nullptr},  // full: refused silently, whatever the flag
        {true, true, 1, true, nullptr},
        {true, false, 0, false, "Tried to add a UnScaled fish to Scaled inventory"},
        {true, false, 2, false, nullptr},
    };
    for (const Case& c : cases) {
        // The public list is filled directly and not through the add methods, so the rules under
        // test have no part in the setup.
        auto& list = c.toScaled ? inventory().scaledFish : inventory().unscaledFish;
        list.clear();
        for (int i = 0; i < c.alreadyHeld; ++i) list.push_back(caught("Sardine", c.toScaled));
        // Cleared after the filling, so that a case without an error can demand an empty log.
        tw->log.clear();
        auto fish = caught("Salmon", c.fishScaled);
        const bool accepted = c.toScaled ? inventory().AddScaledFish(fish) : inventory().AddUnScaledFish(fish);
        EXPECT_EQ(accepted, c.accepted) << "to scaled " << c.toScaled << ", held " << c.alreadyHeld;
        EXPECT_EQ(list.size(), static_cast<std::size_t>(c.alreadyHeld + (c.accepted ? 1 : 0)));
        if (c.error) {
            EXPECT_TRUE(tw->log.contains(LogLevel::Error, c.error));
        } else {
            EXPECT_TRUE(tw->log.lines.empty());
        }
    }
    EXPECT_TRUE(inventory().isScaledFishFull());
    // The unscaled list is still full from the third case, two held and none added, so this null
    // meets the capacity rule.
    EXPECT_FALSE(inventory().AddUnScaledFish(nullptr));
}

TEST_F(PlayerInventoryTest, TakingFishWorksFromTheFrontAndLogsTheUnscaledOnes) {
    start();
    // Empty queues answer with null, 0 or false and do not fail.
    EXPECT_EQ(inventory().getNextUnScaledFish(), nullptr);
    EXPECT_EQ(inventory().getNextScaledFish(), nullptr);
    EXPECT_EQ(inventory().GetTopFishValue(), 0);
    EXPECT_FALSE(inventory().UnscaledHasFish());

    ASSERT_TRUE(inventory().AddUnScaledFish(caught("Salmon")));
    ASSERT_TRUE(inventory().AddScaledFish(caught("Salmon", true, 12)));
    ASSERT_TRUE(inventory().AddScaledFish(caught("Sardine", true, 5)));
    EXPECT_TRUE(inventory().UnscaledHasFish());
    // The worth of the front fish of the scaled queue, the first one added. Asking does not take
    // it.
    EXPECT_EQ(inventory().GetTopFishValue(), 12);

    tw->log.clear();
    auto top = inventory().getNextUnScaledFish();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->fishName, "Salmon");
    ASSERT_EQ(tw->log.lines.size(), 2u);
    EXPECT_EQ(tw->log.lines[0].text, "Top fish: Salmon");
    // The count is logged after the removal: one fish was held, so it reads 0.
    EXPECT_EQ(tw->log.lines[1].text, "unscaledFish fish count after: 0");
    EXPECT_TRUE(inventory().unscaledFish.empty());

    tw->log.clear();
    // Taking the fish worth 12 brings the one worth 5 to the front. The scaled queue logs nothing
    // when a fish is taken.
    EXPECT_EQ(inventory().getNextScaledFish()->value, 12);
    EXPECT_EQ(inventory().GetTopFishValue(), 5);
    EXPECT_TRUE(tw->log.lines.empty());
}

TEST_F(PlayerInventoryTest, SavedNamesComeBackAsTheRegistrysOwnRecordsInTheNextRun) {
    start();
    inventory().AddUnScaledFish(caught("Salmon"));
    inventory().AddUnScaledFish(caught("Salmon"));
    inventory().AddScaledFish(caught("Sardine", true, 17));
    inventory().Save();
    EXPECT_TRUE(tw->log.contains("保存数据1"));
    EXPECT_THAT(GamePrefs::GetObj<codec::StringList>("P.unscaledFish", std::nullopt),
                ::testing::Optional(codec::StringList{"Salmon", "Salmon"}));

    // The second run has only the store to go by, so what it finds must have been written by the
    // Save above.
    newRun();
    start();
    EXPECT_TRUE(tw->log.contains("读取数据1"));
    ASSERT_THAT(namesOf(inventory().unscaledFish), ::testing::ElementsAre("Salmon", "Salmon"));
    // Both entries point to the catalogue's own record, since a name is all that was saved.
    // Changing a restored unscaled fish in place would therefore change the record and the other
    // entry with it.
    EXPECT_EQ(inventory().unscaledFish[0], load<FishItem>("fish/Salmon"));
    EXPECT_EQ(inventory().unscaledFish[0], inventory().unscaledFish[1]) << "restored entries are not copies";
    ASSERT_THAT(namesOf(inventory().scaledFish), ::testing::ElementsAre("Sardine"));
    EXPECT_EQ(inventory().scaledFish[0]->value, 17) << "a scaled fish keeps the worth it was scraped to";
    EXPECT_TRUE(inventory().scaledFish[0]->scaled);
    // The worth 17 differs from the kind's 8. Written into the shared record, it would change the
    // value of the kind itself.
    EXPECT_NE(inventory().scaledFish[0], load<FishItem>("fish/Sardine")) << "a private copy: the record keeps its value";
    EXPECT_EQ(load<FishItem>("fish/Sardine")->value, 8);
}

TEST_F(PlayerInventoryTest, TheListsKeepTheirEncodingAndTheWorthsGoBesideThemInOneCommit) {
    start();
    inventory().AddUnScaledFish(caught("Salmon"));
    inventory().AddScaledFish(caught("Sardine", true, 192));
    inventory().AddScaledFish(caught("Sardine", true, 5));
    CommitLogStore commitLog;
    {
        // Takes the place of store for a single Save and records which keys each commit holds. The
        // end of the block restores the earlier binding, so the next Save goes to store again.
        ScopedGamePrefs logged(commitLog, tw->world.get());
        inventory().Save();
    }
    EXPECT_THAT(commitLog.commits, ::testing::ElementsAre(CommitLogStore::Keys{"P.scaledFish", "P.scaledFish.values",
                                                                              "P.unscaledFish"}))
        << "one commit: a kill cannot leave the list written without its worths";
    inventory().Save();
    // The number passed follows the length of the list, 1 for one name and 2 for two, instead of
    // the fixed 3 in encoded(), because the whole stored text is compared.
    EXPECT_EQ(store.getString("P.unscaledFish"), codec::base64Encode(codec::writeStringList({"Salmon"}, 1)));
    EXPECT_EQ(store.getString("P.scaledFish"), codec::base64Encode(codec::writeStringList({"Sardine", "Sardine"}, 2)))
        << "the names alone, byte for byte as before";
    // One name:worth entry for each fish, in queue order. The position tells fish of one kind
    // apart: the first Sardine is worth 192, the second 5.
    EXPECT_THAT(GamePrefs::GetObj<codec::StringList>("P.scaledFish.values", std::nullopt),
                ::testing::Optional(codec::StringList{"Sardine:192", "Sardine:5"}));

    newRun();
    start();
    ASSERT_EQ(inventory().scaledFish.size(), 2u);
    EXPECT_EQ(inventory().scaledFish[0]->value, 192);
    EXPECT_EQ(inventory().scaledFish[1]->value, 5) << "scraped to nothing is worth 5 again, not the kind's 8";
}

TEST_F(PlayerInventoryTest, WorthsThatDoNotMatchTheListAreIgnoredAndEveryFishTakesItsKindsValue) {
    struct Case {
        const char* what;
        codec::StringList worths;
        // A piece of the expected warning, enough to tell which entry or count was refused.
        const char* warning;
    };
    // The stored list is Salmon, then Sardine. Worths are used only if the counts agree and each
    // entry is the name of the fish at its place, a colon and a number from 0 to 2147483647. One
    // misfit drops them all: with Salmon:-40 the fitting Sardine:5 is ignored as well. 2147483648
    // is one past the largest signed 32-bit number.
    const Case cases[] = {
        {"one worth too few", {"Salmon:90"}, "are for 1 fish, but 'P.scaledFish' holds 2"},
        {"one too many", {"Salmon:90", "Sardine:5", "Sardine:6"}, "are for 3 fish"},
        {"left by a program that rewrote the list", {"Sardine:5", "Salmon:90"}, "the worth 'Sardine:5'"},
        {"not a number", {"Salmon:lots", "Sardine:5"}, "does not belong to fish 1"},
        {"negative", {"Salmon:-40", "Sardine:5"}, "does not belong to fish 1"},
        {"past 32 bits", {"Salmon:2147483648", "Sardine:5"}, "does not belong to fish 1"},
        {"no name", {"90", "Sardine:5"}, "the worth '90'"},
        {"a name that only starts alike", {"Salmo:90", "Sardine:5"}, "the worth 'Salmo:90'"},
        {"empty worth", {"Salmon:", "Sardine:5"}, "the worth 'Salmon:'"},
    };
    for (const Case& c : cases) {
        // Removes what the case before left, including any copies it set aside.
        store.deleteAll();
        store.setString("P.scaledFish", encoded({"Salmon", "Sardine"}));
        store.setString("P.scaledFish.values", encoded(c.worths));
        newRun();
        start();
        ASSERT_EQ(inventory().scaledFish.size(), 2u) << c.what;
        // Compares pointers: without a worth of its own a fish is the catalogue's record and not a
        // private copy.
        EXPECT_EQ(inventory().scaledFish[0], load<FishItem>("fish/Salmon")) << c.what;
        EXPECT_EQ(inventory().scaledFish[1], load<FishItem>("fish/Sardine")) << c.what;
        EXPECT_TRUE(logged(LogLevel::Warning, c.warning)) << c.what;
        EXPECT_TRUE(logged(LogLevel::Warning, "are worth their kinds' values")) << c.what;
    }

    // A fish without a worth of its own (null) takes its kind's; the others keep theirs.
    store.deleteAll();
    store.setString("P.scaledFish", encoded({"Salmon", "Sardine"}));
    // A null entry still holds its place, so the counts agree and Sardine:40 belongs to the second
    // fish. It is no misfit and does not void the others.
    store.setString("P.scaledFish.values", encoded({std::nullopt, "Sardine:40"}));
    newRun();
    start();
    EXPECT_EQ(inventory().scaledFish[0], load<FishItem>("fish/Salmon"));
    EXPECT_EQ(inventory().scaledFish[1]->value, 40);

    // Unreadable text and another kind of value: the same fallback; unreadable text is kept.
    for (const bool unreadable : {true, false}) {
        store.deleteAll();
        store.setString("P.scaledFish", encoded({"Salmon"}));
        // Text that does not decode is copied to the .unreadable key; an integer is no text to
        // keep and only brings a warning.
        if (unreadable) store.setString("P.scaledFish.values", "not base64!");
        else store.setInt("P.scaledFish.values", 90);
        newRun();
        start();
        // at() throws on an empty list, so a fish that was not restored fails the test instead of
        // reading past the end.
        EXPECT_EQ(inventory().scaledFish.at(0), load<FishItem>("fish/Salmon"));
        if (unreadable) EXPECT_EQ(store.getString("P.scaledFish.values.unreadable"), "not base64!");
        else EXPECT_TRUE(logged(LogLevel::Warning, "are not a stored list"));
    }
}

TEST_F(PlayerInventoryTest, UnknownKindsAreKeptAsideOnceAndTheNextSaveLosesNothing) {
    const std::string list = encoded({"Kraken", "Sardine", "Goldfish"});
    // The worths are matched with the full stored list before unknown names are dropped. Matched
    // afterwards, the only fish left, Sardine, would face three worths and lose its 12.
    const std::string worths = encoded({"Kraken:300", "Sardine:12", "Goldfish:7"});
    store.setString("P.scaledFish", list);
    store.setString("P.scaledFish.values", worths);
    start();
    ASSERT_EQ(inventory().scaledFish.size(), 1u);
    EXPECT_EQ(inventory().scaledFish[0]->value, 12) << "the known fish keeps its worth";
    const auto warnings = std::count_if(tw->log.lines.begin(), tw->log.lines.end(),
                                        [](const LogLine& l) { return l.level == LogLevel::Warning; });
    EXPECT_EQ(warnings, 1) << "said once, for both";
    EXPECT_TRUE(logged(LogLevel::Warning, "no fish kind 'Kraken', 'Goldfish' in the catalogue"));
    EXPECT_TRUE(logged(LogLevel::Warning, "kept under 'P.scaledFish.unknown'"));

    inventory().Save();
    // The whole old list is kept, not just the two unknown names, so it still fits the kept worths
    // entry by entry.
    EXPECT_EQ(store.getString("P.scaledFish.unknown"), list);
    EXPECT_EQ(store.getString("P.scaledFish.values.unknown"), worths);
    // The Save above rewrote the list with Sardine alone, so this run has nothing unknown to
    // report or to set aside.
    newRun();
    start();
    EXPECT_FALSE(logged(LogLevel::Warning, "no fish kind")) << "the saved list holds only known fish now";
    EXPECT_EQ(store.getString("P.scaledFish.unknown"), list) << "and the kept copy stays";
}

TEST_F(PlayerInventoryTest, RestoringSkipsUnknownAndNullNamesAndIgnoresCapacity) {
    store.setString("P.unscaledFish", encoded({"Sardine", "Kraken", std::nullopt, "Salmon", "Sardine"}));
    // A stream whose root is null: an empty list, not a failed load.
    store.setString("P.scaledFish", codec::base64Encode(std::vector<std::uint8_t>{
                                        0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0, 10, 11}));
    start();  // capacity 2
    // Of five names, Kraken and the null are skipped and three are left in their order. That is
    // one more than the capacity, since cutting the list here would lose stored fish.
    EXPECT_THAT(namesOf(inventory().unscaledFish), ::testing::ElementsAre("Sardine", "Salmon", "Sardine"));
    EXPECT_TRUE(logged(LogLevel::Warning, "no fish kind 'Kraken'"));
    EXPECT_TRUE(inventory().scaledFish.empty());
    // A null root decodes well, so it brings a warning and not the error given for unreadable
    // text.
    EXPECT_TRUE(logged(LogLevel::Warning, "'P.scaledFish' is stored as null"));
}

TEST_F(PlayerInventoryTest, ListsRestoredPastTheCapacityCountAsFullAndTakeNoMore) {
    store.setString("P.unscaledFish", encoded({"Sardine", "Salmon", "Sardine"}));
    store.setString("P.scaledFish", encoded({"Salmon", "Salmon", "Salmon"}));
    start();  // capacity 2
    // Full means at or above the capacity. A test for exactly 2 would take 3 fish as not full and
    // let a fourth in.
    EXPECT_TRUE(inventory().isUnscaledFishFull());
    EXPECT_TRUE(inventory().isScaledFishFull());
    // Hides the fixture's caught() for the rest of this test. The flag is set before the second
    // add, so that in both queues only the capacity can refuse the fish.
    auto caught = std::make_shared<FishItem>();
    EXPECT_FALSE(inventory().AddUnScaledFish(caught));
    caught->scaled = true;
    EXPECT_FALSE(inventory().AddScaledFish(caught));
    EXPECT_EQ(inventory().unscaledFish.size(), 3u) << "nothing stored is dropped";
    EXPECT_EQ(inventory().scaledFish.size(), 3u);
}

TEST_F(PlayerInventoryTest, WithoutARegistryTheListsStartEmpty) {
    store.setString("P.unscaledFish", encoded({"Sardine"}));
    start("NoRegistry");
    // Names can only be turned into fish through the registry, so the stored Sardine is not
    // restored.
    EXPECT_TRUE(inventory().unscaledFish.empty());
    // The flag is set after a start that could restore nothing, too.
    EXPECT_TRUE(PlayerInventory::csh);
}

TEST_F(PlayerInventoryTest, AnUnreadableListIsKeptAsideAndTheGameGoesOnWithAnEmptyOne) {
    // 40 is a multiple of 4, so the text is still well-formed Base64 and it is the stream inside
    // that ends too early.
    const std::string damaged = encoded({"Salmon"}).substr(0, 40);
    store.setString("P.unscaledFish", damaged);
    // The second list is intact: damage to one must not cost the player the other.
    store.setString("P.scaledFish", encoded({"Sardine"}));
    start();

    EXPECT_TRUE(inventory().unscaledFish.empty());
    EXPECT_THAT(namesOf(inventory().scaledFish), ::testing::ElementsAre("Sardine"));
    const auto errors = std::count_if(tw->log.lines.begin(), tw->log.lines.end(),
                                      [](const LogLine& l) { return l.level == LogLevel::Error; });
    // With a single error logged, both texts checked below stand in the same line: what could not
    // be read and where the copy is.
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(logged(LogLevel::Error, "cannot read a fish list: stored object under 'P.unscaledFish'"));
    EXPECT_TRUE(logged(LogLevel::Error, "kept under 'P.unscaledFish.unreadable'"));
    EXPECT_EQ(store.getString("P.unscaledFish.unreadable"), damaged);
    EXPECT_EQ(store.getString("P.unscaledFish"), damaged) << "the stored value is left as it was";

    // The next save replaces the list; the kept copy stays, and a later run with the
    // same damaged text does not copy it twice.
    inventory().Save();
    EXPECT_EQ(store.getString("P.unscaledFish.unreadable"), damaged);
    store.setString("P.unscaledFish", damaged);
    newRun();
    start();
    // The damaged text equals the copy already kept, so no second one is made.
    EXPECT_FALSE(store.hasKey("P.unscaledFish.unreadable.2"));
    // Another damaged text must not overwrite the first copy, so it goes under the next number, 2.
    store.setString("P.unscaledFish", damaged + "x");
    newRun();
    start();
    EXPECT_EQ(store.getString("P.unscaledFish.unreadable.2"), damaged + "x");
}

TEST_F(PlayerInventoryTest, OtherUnreadableFormsAreHandledTheSameWay) {
    // A stream whose root is a string, not a list.
    const std::string wrongRoot = codec::base64Encode(std::vector<std::uint8_t>{
        0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0, 6, 1, 0, 0, 0, 3, 'C', 'o', 'd', 11});
    for (const std::string& text : {std::string("not base64!"), wrongRoot, std::string("AAAA")}) {
        // Also removes the copy kept for the text before; with that in place, the next text would
        // be kept under a numbered key and the check of .unreadable would fail.
        store.deleteAll();
        store.setString("P.scaledFish", text);
        newRun();
        start();
        EXPECT_TRUE(inventory().scaledFish.empty()) << text;
        EXPECT_EQ(store.getString("P.scaledFish.unreadable"), text);
        EXPECT_TRUE(logged(LogLevel::Error, "under 'P.scaledFish'")) << text;
    }
}

TEST_F(PlayerInventoryTest, SaveWritesNothingWhileBaoIsOff) {
    // Set before start(), which brings up the inventory with these fields.
    inventoryFields = R"("saveId": "P", "bao": false)";
    start();
    inventory().AddUnScaledFish(caught("Salmon"));
    inventory().Save();
    // Nothing at all is stored, so start() has not written anything either.
    EXPECT_TRUE(store.keys().empty());
}

TEST_F(PlayerInventoryTest, SaveManagerSavesAndLoadsEveryActiveSaveableComponent) {
    start();
    stats().Money = 42.0f;
    inventory().AddUnScaledFish(caught("Sardine"));
    tw->log.clear();
    SaveManager::Save();
    // Two components save, the stats and the inventory; the next two checks find one key from
    // each.
    EXPECT_EQ(tw->log.count("保存"), 2u);
    EXPECT_EQ(store.getFloat("Money"), 42.0f);
    EXPECT_TRUE(store.hasKey("P.unscaledFish"));

    // Takes the inventory out of the load and leaves the stats, whose line is the one that ends in
    // 2.
    inventory().gameObject().setActive(false);
    tw->log.clear();
    SaveManager::Load();
    EXPECT_EQ(tw->log.count("读取"), 1u) << "only active components";
    EXPECT_TRUE(tw->log.contains("读取数据2"));

    GameObject* other = world().createObject("Registry 2");
    auto* later = other->addComponent<SaveManager>();
    // The component added last takes over as the instance at once, without a frame in between.
    EXPECT_EQ(SaveManager::instance.get(), later);
}

}  // namespace

// The two fish queues: their rules, logs, saved form, restore and unreadable stored lists.
#include "state/player_state_fixture.h"

#include "platform/codecs.h"

#include <gmock/gmock.h>

using namespace fg;
using namespace fg::test;
using ::testing::HasSubstr;

namespace {

using PlayerInventoryTest = PlayerStateTest;

// Produces text in the stored form, so a test can plant a list before start() reads it. The
// parameter allows null entries, which a list of plain strings could not express.
std::string encoded(const codec::StringList& names) {
    return codec::base64Encode(codec::writeStringList(names, 3));
}

// Keeps the order of the queue, front first, and reads through each pointer, so the list must hold
// no null fish.
std::vector<std::string> namesOf(const PlayerInventory::FishList& fish) {
    std::vector<std::string> names;
    for (const auto& f : fish) names.push_back(f->fishName);
    return names;
}

// The full check comes before the flag check. The third case breaks both rules, and its silence
// shows which one decided.
TEST_F(PlayerInventoryTest, AddsFollowCapacityFirstThenTheScaledFlag) {
    start();  // capacity 2
    struct Case {
        bool toScaled;
        bool fishScaled;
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
        // A reference to the live list: filling it directly bypasses the rules of the Add methods,
        // so each case can start from the exact number held.
        auto& list = c.toScaled ? inventory().scaledFish : inventory().unscaledFish;
        list.clear();
        for (int i = 0; i < c.alreadyHeld; ++i) list.push_back(caught("Sardine", c.toScaled));
        // Without this, a message from an earlier case would satisfy or spoil the log checks
        // below.
        tw->log.clear();
        auto fish = caught("Salmon", c.fishScaled);
        const bool accepted = c.toScaled ? inventory().AddScaledFish(fish) : inventory().AddUnScaledFish(fish);
        EXPECT_EQ(accepted, c.accepted) << "to scaled " << c.toScaled << ", held " << c.alreadyHeld;
        // An accepted fish adds exactly one and a refused one adds nothing: one held and accepted
        // gives two, two held and refused stays at two.
        EXPECT_EQ(list.size(), static_cast<std::size_t>(c.alreadyHeld + (c.accepted ? 1 : 0)));
        if (c.error) {
            EXPECT_TRUE(tw->log.contains(LogLevel::Error, c.error));
        } else {
            EXPECT_TRUE(tw->log.lines.empty());
        }
    }
    // The last case leaves two fish in the scaled list, which equals the capacity, so reaching the
    // limit already counts as full.
    EXPECT_TRUE(inventory().isScaledFishFull());
    EXPECT_FALSE(inventory().AddUnScaledFish(nullptr));
}

TEST_F(PlayerInventoryTest, TakingFishWorksFromTheFrontAndLogsTheUnscaledOnes) {
    start();
    // An empty queue is a normal state: taking gives null and the top value is 0, with no
    // exception.
    EXPECT_EQ(inventory().getNextUnScaledFish(), nullptr);
    EXPECT_EQ(inventory().getNextScaledFish(), nullptr);
    EXPECT_EQ(inventory().GetTopFishValue(), 0);
    EXPECT_FALSE(inventory().UnscaledHasFish());

    ASSERT_TRUE(inventory().AddUnScaledFish(caught("Salmon")));
    // The values 12 and 5 tell the two scaled fish apart. The top value is 12 until the first is
    // taken and 5 after that, so the oldest fish leaves first and reading the value removes
    // nothing.
    ASSERT_TRUE(inventory().AddScaledFish(caught("Salmon", true, 12)));
    ASSERT_TRUE(inventory().AddScaledFish(caught("Sardine", true, 5)));
    EXPECT_TRUE(inventory().UnscaledHasFish());
    EXPECT_EQ(inventory().GetTopFishValue(), 12);

    tw->log.clear();
    auto top = inventory().getNextUnScaledFish();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->fishName, "Salmon");
    // The count in the second line is taken after the removal, hence 0 for a list that held one
    // fish.
    ASSERT_EQ(tw->log.lines.size(), 2u);
    EXPECT_EQ(tw->log.lines[0].text, "Top fish: Salmon");
    EXPECT_EQ(tw->log.lines[1].text, "unscaledFish fish count after: 0");
    EXPECT_TRUE(inventory().unscaledFish.empty());

    tw->log.clear();
    EXPECT_EQ(inventory().getNextScaledFish()->value, 12);
    EXPECT_EQ(inventory().GetTopFishValue(), 5);
    // Taking a scaled fish writes no log at all, unlike the unscaled take above.
    EXPECT_TRUE(tw->log.lines.empty());
}

TEST_F(PlayerInventoryTest, SavedNamesComeBackAsTheRegistrysOwnRecordsInTheNextRun) {
    start();
    inventory().AddUnScaledFish(caught("Salmon"));
    inventory().AddUnScaledFish(caught("Salmon"));
    // The value 17 and the scaled flag belong to this one fish and are not saved. Only the name
    // is, so after the restart the entry shows the record's 8 and an unset flag.
    inventory().AddScaledFish(caught("Sardine", true, 17));
    inventory().Save();
    EXPECT_TRUE(tw->log.contains("保存数据1"));
    EXPECT_THAT(GamePrefs::GetObj<codec::StringList>("P.unscaledFish", std::nullopt),
                ::testing::Optional(codec::StringList{"Salmon", "Salmon"}));

    // A new run over the same store stands for a restart: whatever the lists hold afterwards came
    // from the saved text.
    newRun();
    start();
    EXPECT_TRUE(tw->log.contains("读取数据1"));
    ASSERT_THAT(namesOf(inventory().unscaledFish), ::testing::ElementsAre("Salmon", "Salmon"));
    EXPECT_EQ(inventory().unscaledFish[0], load<FishItem>("fish/Salmon"));
    // Both entries are the very same object, so changing one restored fish would change the other
    // and the record itself.
    EXPECT_EQ(inventory().unscaledFish[0], inventory().unscaledFish[1]) << "restored entries are not copies";
    ASSERT_THAT(namesOf(inventory().scaledFish), ::testing::ElementsAre("Sardine"));
    EXPECT_EQ(inventory().scaledFish[0]->value, 8) << "a restored entry carries the record's value";
    // AddScaledFish would refuse a fish without the flag, so restoring evidently does not pass
    // through its checks.
    EXPECT_FALSE(inventory().scaledFish[0]->scaled);
}

TEST_F(PlayerInventoryTest, RestoringSkipsUnknownAndNullNamesAndIgnoresCapacity) {
    // Of the five names the unknown one and the null one drop out. The remaining three keep their
    // order and their duplicate, although the capacity is two.
    store.setString("P.unscaledFish", encoded({"Sardine", "Kraken", std::nullopt, "Salmon", "Sardine"}));
    // A stream whose root is null: an empty list, not a failed load.
    store.setString("P.scaledFish", codec::base64Encode(std::vector<std::uint8_t>{
                                        0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0, 10, 11}));
    start();  // capacity 2
    EXPECT_THAT(namesOf(inventory().unscaledFish), ::testing::ElementsAre("Sardine", "Salmon", "Sardine"));
    EXPECT_TRUE(logged(LogLevel::Warning, "no fish kind 'Kraken'"));
    EXPECT_TRUE(inventory().scaledFish.empty());
    EXPECT_TRUE(logged(LogLevel::Warning, "'P.scaledFish' is stored as null"));
}

TEST_F(PlayerInventoryTest, ListsRestoredPastTheCapacityCountAsFullAndTakeNoMore) {
    store.setString("P.unscaledFish", encoded({"Sardine", "Salmon", "Sardine"}));
    store.setString("P.scaledFish", encoded({"Salmon", "Salmon", "Salmon"}));
    start();  // capacity 2
    EXPECT_TRUE(inventory().isUnscaledFishFull());
    EXPECT_TRUE(inventory().isScaledFishFull());
    // Hides the fixture's helper of the same name for the rest of this test. The flag is unset at
    // first, which suits the unscaled list, so only the capacity can refuse it.
    auto caught = std::make_shared<FishItem>();
    EXPECT_FALSE(inventory().AddUnScaledFish(caught));
    // The flag is set to match the scaled list, so that this refusal comes from the capacity as
    // well and not from a mismatch.
    caught->scaled = true;
    EXPECT_FALSE(inventory().AddScaledFish(caught));
    EXPECT_EQ(inventory().unscaledFish.size(), 3u) << "nothing stored is dropped";
    EXPECT_EQ(inventory().scaledFish.size(), 3u);
}

TEST_F(PlayerInventoryTest, WithoutARegistryTheListsStartEmpty) {
    // A perfectly readable list is stored, so the empty result comes from having no registry to
    // resolve the name and not from damaged data.
    store.setString("P.unscaledFish", encoded({"Sardine"}));
    start("NoRegistry");
    EXPECT_TRUE(inventory().unscaledFish.empty());
    EXPECT_TRUE(PlayerInventory::csh);
}

TEST_F(PlayerInventoryTest, AnUnreadableListIsKeptAsideAndTheGameGoesOnWithAnEmptyOne) {
    // Forty characters are ten whole base64 groups, so the text still decodes and it is the stream
    // inside that ends too early.
    const std::string damaged = encoded({"Salmon"}).substr(0, 40);
    store.setString("P.unscaledFish", damaged);
    // The second list is intact, which shows that a failure in one does not stop the other from
    // being restored.
    store.setString("P.scaledFish", encoded({"Sardine"}));
    start();

    EXPECT_TRUE(inventory().unscaledFish.empty());
    EXPECT_THAT(namesOf(inventory().scaledFish), ::testing::ElementsAre("Sardine"));
    const auto errors = std::count_if(tw->log.lines.begin(), tw->log.lines.end(),
                                      [](const LogLine& l) { return l.level == LogLevel::Error; });
    // Both messages checked below have to sit in this single line: the cause and the place of the
    // kept copy are reported together.
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(logged(LogLevel::Error, "cannot read a fish list: stored object under 'P.unscaledFish'"));
    EXPECT_TRUE(logged(LogLevel::Error, "kept under 'P.unscaledFish.unreadable'"));
    EXPECT_EQ(store.getString("P.unscaledFish.unreadable"), damaged);
    EXPECT_EQ(store.getString("P.unscaledFish"), damaged) << "the stored value is left as it was";

    // The next save replaces the list; the kept copy stays, and a later run with the
    // same damaged text does not copy it twice.
    inventory().Save();
    EXPECT_EQ(store.getString("P.unscaledFish.unreadable"), damaged);
    // Save has replaced the damaged text by now, so it is planted again to let the next run meet
    // the same damage.
    store.setString("P.unscaledFish", damaged);
    newRun();
    start();
    EXPECT_FALSE(store.hasKey("P.unscaledFish.unreadable.2"));
    // One extra character makes this a different text, so it gets a numbered key of its own and
    // the first copy is not overwritten.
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
        // Removes the copy kept for the previous text. Otherwise the next one would differ from it
        // and land under a numbered key, not the plain one checked below.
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
    // Has to be set before start(), which builds the inventory from these fields.
    inventoryFields = R"("saveId": "P", "bao": false)";
    start();
    inventory().AddUnScaledFish(caught("Salmon"));
    inventory().Save();
    // Not even an empty list is written: the whole store stays without keys.
    EXPECT_TRUE(store.keys().empty());
}

TEST_F(PlayerInventoryTest, SaveManagerSavesAndLoadsEveryActiveSaveableComponent) {
    start();
    stats().Money = 42.0f;
    inventory().AddUnScaledFish(caught("Sardine"));
    // start() has already loaded and logged, so the log is emptied to count only the lines of this
    // one call.
    tw->log.clear();
    SaveManager::Save();
    // One line comes from the inventory and one from the stats, the two saveable components in
    // this world.
    EXPECT_EQ(tw->log.count("保存"), 2u);
    EXPECT_EQ(store.getFloat("Money"), 42.0f);
    EXPECT_TRUE(store.hasKey("P.unscaledFish"));

    // Deactivating the object takes the inventory out of the next load, which leaves the stats as
    // the only component to log.
    inventory().gameObject().setActive(false);
    tw->log.clear();
    SaveManager::Load();
    EXPECT_EQ(tw->log.count("读取"), 1u) << "only active components";
    EXPECT_TRUE(tw->log.contains("读取数据2"));

    GameObject* other = world().createObject("Registry 2");
    auto* later = other->addComponent<SaveManager>();
    // The manager added last takes over the static instance, even though the first one still
    // exists.
    EXPECT_EQ(SaveManager::instance.get(), later);
}

}  // namespace

// The customer being served survives a restart: who it is, the hunger left and the place in
// the queue come back from the save, written with each feeding (in the same commit as the
// fish it ate) and with each new customer; values this content cannot use are said and
// replaced by what a fresh game would do.
#include "customer_world.h"
#include "state/game_prefs.h"
#include "support/commit_log_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <variant>

using namespace customer_test;
using fg::test::CommitLogStore;
using ::testing::IsEmpty;

namespace {

// A snapshot of the queue: the name of the record being served, the hunger it has left and how
// many customers were served before it. Both tables below state what they expect in this form.
struct Served {
    std::string record;
    int hunger;
    int index;
};

Served servedIn(const CustomerWorld& cw) { return {cw.recordName(), cw.manager->hunger(), cw.manager->servedBefore()}; }

// These checks do not stop the test on failure, and each one prints what, because a table runs all
// its cases inside one test.
void expectServed(const CustomerWorld& cw, const Served& expected, const std::string& what) {
    EXPECT_EQ(cw.recordName(), expected.record) << what;
    EXPECT_EQ(cw.manager->hunger(), expected.hunger) << what;
    EXPECT_EQ(cw.manager->servedBefore(), expected.index) << what;
}

// Each case plays a first run, copies its store, then starts a second world on that copy and
// compares the two. The numbers follow from the records in customer_world.h: Fisherman starts at
// hunger 100 and pays 40, Granny starts at 300.
TEST(CustomerRestartTest, EachStepOfTheQueueComesBackAfterARestart) {
    // A paid above 0 means the second run must show the starting money plus that sum. With 0 it
    // must show the money the first run ended with.
    struct Case {
        const char* what;
        std::function<void(CustomerWorld&)> play;
        std::optional<Served> after;  // none: as the run left it
        float paid;                   // rewards earned over both runs
    };
    const Case cases[] = {
        {"fed once, mid-customer",
         [](CustomerWorld& cw) {
             cw.letArrive();
             cw.meat({40});
             cw.manager->FeedCurrentCustomer();
             cw.seconds(3.0);  // the meat's flight, then 2 s of eating
         },
         Served{"Fisherman", 60, 0}, 0.0f},
        {"stopped during a feeding that leaves hunger",
         [](CustomerWorld& cw) {
             // The run stops 0.5 s after the throw, before the eating is over, yet 100 - 30 = 70
             // is expected, because the hunger is stored when the feeding is asked for and not
             // when it ends.
             cw.meat({30});
             cw.manager->FeedCurrentCustomer();
             cw.seconds(0.5);
         },
         Served{"Fisherman", 70, 0}, 0.0f},
        {"paid and the next one came",
         [](CustomerWorld& cw) {
             // Each feeding takes one fish: 60 leaves a hunger of 40, the second brings it to 0,
             // and Granny follows with her full 300.
             cw.meat({60, 40});
             cw.manager->FeedCurrentCustomer();
             cw.seconds(3.1);
             cw.manager->FeedCurrentCustomer();
             cw.seconds(3.1);
         },
         Served{"Granny", 300, 1}, 40.0f},
        {"stopped during the feeding that stilled the hunger: the reward is owed",
         [](CustomerWorld& cw) {
             // One fish of 150 covers the whole hunger of 100, so the run stops with this customer
             // finished but still eating.
             cw.meat({150});
             cw.manager->FeedCurrentCustomer();
             cw.seconds(0.5);
         },
         Served{"Granny", 300, 1}, 40.0f},
        {"past the list, where records are drawn at random",
         [](CustomerWorld& cw) {
             // Four fish of 1000 satisfy the three listed customers and one drawn at random. The
             // fifth then gets 10, so its hunger differs from any record's full value and a new
             // draw after the restart would be noticed. As the draw is not known here, the table
             // gives no numbers and the first run's own are used.
             for (int i = 0; i < 4; ++i) {
                 cw.meat({1000});
                 cw.manager->FeedCurrentCustomer();
                 cw.seconds(3.1);
             }
             cw.meat({10});
             cw.manager->FeedCurrentCustomer();
         },
         std::nullopt, 0.0f},
    };
    for (const Case& c : cases) {
        fg::MemoryPreferenceStore saved;
        Served left;
        float moneyLeft = 0.0f, startMoney = 0.0f;
        {
            // An empty store is passed instead of none because the constructor clears the
            // once-per-run flags only when it is given one. Without it they would keep the state
            // the previous case left.
            const fg::MemoryPreferenceStore fresh;  // a first run on a new save
            CustomerWorld first(true, &fresh);
            c.play(first);
            // Copied while the first world is still running, as if the game had been stopped here;
            // anything written during its shutdown stays out of the copy.
            saved = first.store;
            left = servedIn(first);
            moneyLeft = first.stats->Money;
            startMoney = first.startMoney;
        }
        CustomerWorld next(true, &saved);
        expectServed(next, c.after.value_or(left), c.what);
        EXPECT_EQ(next.stats->Money, c.paid > 0.0f ? startMoney + c.paid : moneyLeft) << c.what << ": paid once";
        // Has to stop the test, since label() below uses the customer without a null check.
        ASSERT_NE(next.customer(), nullptr) << c.what;
        // Long enough for a whole feeding to end, so a reward paid a second time would show up in
        // the money.
        next.seconds(3.0);
        EXPECT_EQ(next.stats->Money, c.paid > 0.0f ? startMoney + c.paid : moneyLeft) << c.what << ": and only once";
        // The label shows the translated name, while recordName() is the record's own. They match
        // because the English texts in the test's localization file equal the record names.
        EXPECT_EQ(next.label(), next.recordName() + ": " + std::to_string(next.manager->hunger())) << c.what;
        EXPECT_THAT(next.errors(), IsEmpty()) << c.what;
    }
}

TEST(CustomerRestartTest, AFeedingStoresTheHungerInTheCommitThatStoresTheFishAsEaten) {
    CustomerWorld cw;
    cw.letArrive();
    cw.meat({60, 40});
    // Put in place after the world has loaded, so the log holds nothing from the start-up and its
    // first commit belongs to the feeding.
    CommitLogStore commitLog;
    ScopedGamePrefs logged(commitLog, &*cw.tw);
    cw.manager->FeedCurrentCustomer();
    // No frame runs between the feeding and this check, so the commit has to happen inside the
    // call itself.
    ASSERT_EQ(commitLog.commits.size(), 1u);
    EXPECT_THAT(commitLog.commits[0], ::testing::IsSupersetOf({"Customers.Hunger", "Player.scaledFish"}));
    EXPECT_EQ(commitLog.inner.getInt("Customers.Hunger"), 40);

    // The payment and the next customer go in one commit too (the frame's).
    cw.seconds(3.0);
    // The 40 left is met by the second fish of 40, which ends this customer's turn.
    cw.manager->FeedCurrentCustomer();
    cw.seconds(3.1);
    commitLog.commitPending();
    EXPECT_THAT(commitLog.commits.back(), ::testing::IsSupersetOf({"Money", "Customers.Index", "Customers.Current"}));
    EXPECT_EQ(commitLog.inner.getString("Customers.Current"), "Granny");
    EXPECT_EQ(commitLog.inner.getInt("Customers.Index"), 1);
}

TEST(CustomerRestartTest, StoredValuesThisContentCannotUseAreSaidAndReplaced) {
    using Value = std::variant<int, std::string>;
    struct Case {
        std::vector<std::pair<const char*, Value>> stored;
        Served expected;
        const char* warning;  // nullptr: none
    };
    // Each unusable value is replaced on its own and the others are kept: an unknown record at
    // index 1 gives way to Granny, the list's entry there, but the stored hunger of 50 still
    // counts. A hunger that is missing or unreadable becomes the record's full value.
    const Case cases[] = {
        {{{"Customers.Hunger", 20}}, {"Fisherman", 100, 0}, nullptr},  // no place in the queue: as a new game
        {{{"Customers.Index", -1}, {"Customers.Hunger", 20}}, {"Fisherman", 100, 0}, "is below 0"},
        {{{"Customers.Index", std::string("two")}}, {"Fisherman", 100, 0}, "'Customers.Index' is not an integer"},
        {{{"Customers.Index", 1}, {"Customers.Current", std::string("Kraken")}, {"Customers.Hunger", 50}},
         {"Granny", 50, 1}, "no customer record 'Kraken'"},
        {{{"Customers.Index", 1}, {"Customers.Current", std::string("Captain")}, {"Customers.Hunger", 120}},
         {"Captain", 120, 1}, nullptr},  // the record named is the one served
        {{{"Customers.Index", 1}, {"Customers.Current", std::string("Granny")}, {"Customers.Hunger", 5000}},
         {"Granny", 300, 1}, "is above Granny's 300"},
        {{{"Customers.Index", 2}, {"Customers.Current", std::string("Captain")}, {"Customers.Hunger", std::string("lots")}},
         {"Captain", 650, 2}, "'Customers.Hunger' is not an integer"},
        {{{"Customers.Index", 1}, {"Customers.Current", 3}}, {"Granny", 300, 1}, "'Customers.Current' is not a record name"},
    };
    for (const Case& c : cases) {
        fg::MemoryPreferenceStore saved;
        std::string what;
        for (const auto& [key, value] : c.stored) {
            if (const int* i = std::get_if<int>(&value)) {
                saved.setInt(key, *i);
                what += std::string(key) + "=" + std::to_string(*i) + " ";
            } else {
                saved.setString(key, std::get<std::string>(value));
                what += std::string(key) + "='" + std::get<std::string>(value) + "' ";
            }
        }
        CustomerWorld cw(true, &saved);
        expectServed(cw, c.expected, what);
        bool warned = false;
        // c.warning is tested before find, which must not be given a null pointer. The text is
        // matched in part, so the table needs only the telling piece of each message.
        for (const fg::LogLine& l : cw.tw.log.lines)
            warned |= l.level == fg::LogLevel::Warning && c.warning && l.text.find(c.warning) != std::string::npos;
        EXPECT_EQ(warned, c.warning != nullptr) << what;
        EXPECT_NE(cw.customer(), nullptr) << what;
    }

    // Past the list without a record name: a record is drawn, and the place is kept.
    fg::MemoryPreferenceStore saved;
    saved.setInt("Customers.Index", 7);
    CustomerWorld cw(true, &saved);
    EXPECT_EQ(cw.manager->servedBefore(), 7);
    // The record is random and no hunger was stored, so the value is compared with the full hunger
    // of whichever record was drawn.
    EXPECT_EQ(cw.manager->hunger(), cw.manager->current()->hunger);
}

}  // namespace

// The customer queue on real content files: arrival with the bell a second later, the
// feeding that takes the oldest scaled fish and locks for 2 seconds, the hunger display,
// the satisfied customer who throws money, pays once and walks off, the next record,
// the template thresholds, the random records after the list, the trip to another scene
// and back, and the warnings of a record without a template.
#include "customer_world.h"
#include "platform/codecs.h"
#include "state/game_prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include <glm/geometric.hpp>

#include <set>

using namespace customer_test;
using State = CustomerMovement::CustomerState;
using ::testing::IsEmpty;

namespace {

// The fish names stored under `key`, or nothing when the key is absent.
std::vector<std::string> storedNames(const std::string& key) {
    // A missing key and a text that cannot be decoded both give an empty list, so a caller
    // expecting two names fails on its count in either case. Entries without a name are kept as
    // "(null)" so that the count still matches the number of fish stored.
    std::vector<std::string> names;
    const std::string text = GamePrefs::GetString(key);
    if (text.empty()) return names;
    const auto list = fg::codec::readStringList(fg::codec::base64Decode(text));
    if (list)
        for (const auto& n : *list) names.push_back(n.value_or("(null)"));
    return names;
}

TEST(CustomerManagerTest, TheFirstCustomerWalksInFromTheEntryAndTheBellRingsOneSecondAfter) {
    CustomerWorld cw;
    ASSERT_NE(cw.customer(), nullptr);
    EXPECT_EQ(cw.recordName(), "Fisherman");
    EXPECT_EQ(cw.manager->hunger(), 100);
    EXPECT_EQ(cw.manager->servedBefore(), 0);
    EXPECT_EQ(cw.movement()->currentState(), State::Entering);
    EXPECT_EQ(cw.movement()->feedingPosition(), kFeedingPos);
    EXPECT_EQ(cw.movement()->leavePosition(), kExit);
    // The world has already run a little when the constructor returns, so the customer may be one
    // step's walk from the entry: a speed of 4 units per second times the step, plus a margin for
    // rounding.
    EXPECT_LT(glm::distance(cw.customer()->transform().position(), kEntry), 4.0f * kStep + 1e-4f);
    EXPECT_EQ(cw.played("pop"), 0u) << "no arrival sound for the very first customer";

    // The two waits bracket the bell: silent at 0.9 s, rung once by 1.04 s. Exact equality with 1
    // s would depend on how the frame times add up.
    cw.seconds(0.9);
    EXPECT_EQ(cw.played("bell"), 0u);
    cw.seconds(0.14);
    EXPECT_EQ(cw.played("bell"), 1u) << "a second after the customer was brought in";

    cw.seconds(0.1);  // 4 units at 4 per second: there
    EXPECT_EQ(cw.movement()->currentState(), State::Idle);
    EXPECT_LT(glm::distance(cw.customer()->transform().position(), kFeedingPos), 0.1f);
    EXPECT_EQ(cw.label(), "Fisherman: 100");
    EXPECT_FLOAT_EQ(cw.bar().maxValue(), 100.0f);
    EXPECT_FLOAT_EQ(cw.bar().value(), 100.0f);
    EXPECT_THAT(cw.errors(), IsEmpty());
}

// Follows one feeding from throw to end of meal. Stock, save and hunger change at the throw, the
// chewing starts at the landing, and the lock spans both.
TEST(CustomerManagerTest, AFeedingThrowsTheOldestScaledFishAndTheCustomerEatsTwoSecondsFromTheLanding) {
    CustomerWorld cw;
    cw.letArrive();
    cw.meat({40, 0, 25});
    cw.manager->FeedCurrentCustomer();
    EXPECT_EQ(cw.inventory->scaledFish.size(), 2u);
    // The list was 40, 0, 25 with the oldest at the front. A front value of 0 afterwards shows
    // that the 40 left, and neither the newest nor the smallest.
    EXPECT_EQ(cw.inventory->scaledFish.front()->value, 0) << "the oldest (40) was taken";
    EXPECT_EQ(storedNames("Player.scaledFish").size(), 2u) << "and saved as gone at once";
    // 100 - 40 = 60, already taken off while the chunk is still in the air.
    EXPECT_EQ(cw.manager->hunger(), 60);
    EXPECT_TRUE(cw.manager->feedingLocked());
    EXPECT_EQ(cw.movement()->currentState(), State::Idle) << "nothing to chew yet";
    EXPECT_EQ(cw.played("hit"), 1u) << "the record's feeding clip is the throw sound";
    ASSERT_TRUE(cw.meatManager()->isFlying());
    EXPECT_EQ(cw.meatManager()->currentMeatChunk()->name(), "meat_small");
    EXPECT_EQ(cw.meatManager()->currentFlight().startPos, kThrowingPoint);
    EXPECT_EQ(cw.meatManager()->currentFlight().targetPos, cw.customer()->transform().position()) << "at the customer";
    EXPECT_EQ(cw.manager->objectsInFlight(), 1);

    cw.seconds(1.0);
    EXPECT_EQ(cw.played("squish"), 1u) << "the chunk landed after its 1-second flight";
    EXPECT_FALSE(cw.meatManager()->isFlying());
    EXPECT_EQ(cw.movement()->currentState(), State::Feeding) << "and the customer chews from then";
    // A refused feeding must leave no trace, so stock, hunger and the throw sound are each
    // compared with their values from before the call.
    cw.manager->FeedCurrentCustomer();  // inside the lock: nothing happens
    EXPECT_EQ(cw.inventory->scaledFish.size(), 2u);
    EXPECT_EQ(cw.manager->hunger(), 60);
    EXPECT_EQ(cw.played("hit"), 1u);

    // 1.0 + 1.96 = 2.96 s after the throw the lock still holds, and at 3.0 s it is open. The 2
    // seconds therefore count from the landing, not from the throw.
    cw.seconds(1.96);
    EXPECT_TRUE(cw.manager->feedingLocked());
    cw.seconds(0.04);
    EXPECT_FALSE(cw.manager->feedingLocked());
    EXPECT_EQ(cw.movement()->currentState(), State::Idle);
    EXPECT_EQ(cw.meatManager()->currentMeatChunk(), nullptr) << "removed 0.2 s after landing";

    // The front fish is now the one worth 0. It still counts for 30, so 60 becomes 30; otherwise a
    // worthless fish would be used up without bringing the customer any closer to leaving.
    cw.manager->FeedCurrentCustomer();  // a fish of value 0 takes 30
    EXPECT_EQ(cw.manager->hunger(), 30);
    cw.seconds(3.0);
    EXPECT_EQ(cw.recordName(), "Fisherman") << "hunger left: still waiting";
    EXPECT_EQ(cw.earned(), 0.0f);

    cw.inventory->scaledFish.clear();
    // With nothing to throw the lock must stay open, or the player would wait for a meal that was
    // not served. The two "hit" sounds belong to the two accepted feedings.
    cw.manager->FeedCurrentCustomer();  // no meat: ignored
    EXPECT_FALSE(cw.manager->feedingLocked());
    EXPECT_EQ(cw.played("hit"), 2u);
    EXPECT_THAT(cw.errors(), IsEmpty());
}

TEST(CustomerManagerTest, TheMeatLeavesAtTheReleaseOfTheThrowFromTheCooksHand) {
    CustomerWorld cw;
    cw.letArrive();
    fg::GameObject* hand = cw.tw->createObject("Hand");
    // The hand stands away from the fixed throwing point, so the start position checked below
    // tells which of the two was used.
    hand->transform().setPosition({-9.0f, -5.5f, 0.0f});
    // The delay falls between two frames of 0.02 s: after 9 frames 0.18 s have passed and the meat
    // is still held, and the 10th reaches 0.20 s and releases it.
    cw.meatManager()->releaseDelay = 0.19f;
    cw.meatManager()->handPath = "Hand";
    cw.meat({40});
    cw.manager->FeedCurrentCustomer();
    cw.frames(9);
    EXPECT_FALSE(cw.meatManager()->isFlying()) << "still in the hand";
    EXPECT_EQ(cw.played("hit"), 0u);
    EXPECT_EQ(cw.manager->objectsInFlight(), 0);
    cw.frames(1);
    ASSERT_TRUE(cw.meatManager()->isFlying());
    EXPECT_EQ(cw.meatManager()->currentFlight().startPos, hand->transform().position());
    EXPECT_EQ(cw.played("hit"), 1u) << "the throw is heard at the release";
    cw.seconds(1.0);
    EXPECT_EQ(cw.movement()->currentState(), State::Feeding);
    EXPECT_THAT(cw.errors(), IsEmpty());
}

// The meal overlaps the walk in. Fed at 0.3 s, the customer reaches the boat at about 1.0 s and
// the meat lands at about 1.3 s, so the flight has to keep aiming at a moving target and the
// chewing must not cut the walk short.
TEST(CustomerManagerTest, ACustomerFedOnTheWayInComesToTheBoatAndEatsThereWhatReachedIt) {
    CustomerWorld cw;
    cw.seconds(0.3);
    cw.meat({20});
    cw.manager->FeedCurrentCustomer();
    // 0.8 s into the 1-second walk. The feeding has been accepted, yet the state must still be
    // Entering, or the customer would stop short of the boat.
    cw.seconds(0.5);
    EXPECT_EQ(cw.movement()->currentState(), State::Entering) << "it keeps rowing";
    const glm::vec3 aim = cw.meatManager()->currentFlight().targetPos;
    EXPECT_LT(glm::distance(aim, cw.customer()->transform().position()), 0.1f) << "the meat follows it";
    cw.seconds(0.5);
    EXPECT_LT(glm::distance(cw.customer()->transform().position(), kFeedingPos), 0.1f) << "at the boat";
    EXPECT_EQ(cw.movement()->currentState(), State::Feeding) << "eating there";
    EXPECT_LT(glm::distance(cw.meatManager()->currentFlight().targetPos, kFeedingPos), 0.1f)
        << "the meat landed at the customer, not at an empty spot";
    EXPECT_TRUE(cw.manager->feedingLocked());
    // Two seconds after the landing the customer is idle and the lock is open, the same timing as
    // for a customer who was already waiting.
    cw.seconds(2.0);
    EXPECT_EQ(cw.movement()->currentState(), State::Idle);
    EXPECT_FALSE(cw.manager->feedingLocked());
}

TEST(CustomerManagerTest, TheHungerDisplayNeverShowsBelowZero) {
    CustomerWorld cw;
    cw.letArrive();
    cw.meat({30});
    cw.manager->FeedCurrentCustomer();
    // The label and the bar take over the new hunger during a frame, so one has to run between the
    // feeding and reading them.
    cw.frames(1);
    EXPECT_EQ(cw.label(), "Fisherman: 70");
    EXPECT_FLOAT_EQ(cw.bar().value(), 70.0f);

    // One second of flight and two of eating must pass first, or the lock would turn the next
    // feeding away.
    cw.seconds(3.0);
    cw.meat({500});
    cw.manager->FeedCurrentCustomer();
    cw.frames(1);
    // 70 - 500 = -430: the manager keeps the negative value, and only the label and the bar stop
    // at 0. The bar's maximum stays at the starting hunger of 100.
    EXPECT_EQ(cw.manager->hunger(), -430);
    EXPECT_EQ(cw.label(), "Fisherman: 0");
    EXPECT_FLOAT_EQ(cw.bar().value(), 0.0f);
    EXPECT_FLOAT_EQ(cw.bar().maxValue(), 100.0f);
}

// Feeding subtracts the fish's value, so a negative one adds hunger. 100 + 2147483648 is 101 above
// the largest 32-bit integer; wrapped round it would be far below zero and the customer would pay
// and leave.
TEST(CustomerManagerTest, HungerStopsAtTheTopOfTheRangeInsteadOfWrappingToSatisfied) {
    CustomerWorld cw;
    cw.letArrive();
    cw.meat({std::numeric_limits<std::int32_t>::min()});  // a worth no content can give, from a hand-edited save
    cw.manager->FeedCurrentCustomer();
    cw.seconds(4.0);  // past the throw and the feeding
    EXPECT_EQ(cw.manager->hunger(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(cw.earned(), 0.0f) << "still hungry: no pay";
    EXPECT_EQ(cw.movement()->currentState(), State::Idle) << "and no leaving";
}

// Covers the whole handover in order: last bite, payment, bag in flight, the old customer leaving
// and the next one entering, all started in the frame in which the feeding ends.
TEST(CustomerManagerTest, ASatisfiedCustomerThrowsMoneyPaysOnceWalksOffAndTheNextRecordComesIn) {
    CustomerWorld cw;
    cw.letArrive();
    // 60 + 40 uses up the hunger of 100 exactly, which tests the boundary at 0 rather than a value
    // below it.
    cw.meat({60, 40});
    cw.manager->FeedCurrentCustomer();
    cw.seconds(3.0);
    // A Ref notices when its object is destroyed, so it can still be tested after the customer has
    // been removed; a plain pointer would be left dangling.
    fg::Ref<fg::GameObject> first(cw.customer());
    cw.manager->FeedCurrentCustomer();
    EXPECT_EQ(cw.manager->hunger(), 0) << "exactly used up counts as satisfied";
    // The landing frame already counts towards the 2 seconds of eating, so the feeding ends at
    // 2.98 s. After 2.96 s it is one frame short, and no money may have arrived yet.
    cw.seconds(2.96);  // the eating starts in the landing frame
    EXPECT_EQ(cw.earned(), 0.0f);
    // The first customer's bell has already rung, so the new arrival is checked as one more than
    // this count.
    const std::size_t bellsBefore = cw.played("bell");
    cw.frames(1);  // the feeding ends

    EXPECT_EQ(cw.earned(), 40.0f) << "paid at once, while the bag flies";
    EXPECT_FLOAT_EQ(GamePrefs::GetFloat("Money", -1.0f), cw.startMoney + 40.0f) << "and saved";
    EXPECT_EQ(cw.played("crack"), 1u) << "exit sound";
    EXPECT_EQ(cw.played("throw"), 1u) << "the bag's throw";
    ASSERT_TRUE(cw.bagManager()->isFlying());
    // The bag goes by the record's starting hunger, not by what is left of it, which is 0 for a
    // customer who has just been satisfied.
    EXPECT_EQ(cw.bagManager()->currentBagOfMoney()->name(), "bag_small") << "starting hunger 100";
    EXPECT_EQ(cw.bagManager()->currentFlight().startPos, kFeedingPos);
    EXPECT_EQ(cw.bagManager()->currentFlight().targetPos, kThrowingPoint);
    EXPECT_EQ(first->getComponent<CustomerMovement>()->currentState(), State::Leaving);
    EXPECT_FALSE(first->getComponentInChildren<fg::Canvas>()->enabled()) << "its hunger display goes with it";

    EXPECT_EQ(cw.recordName(), "Granny");
    EXPECT_EQ(cw.manager->hunger(), 300);
    EXPECT_EQ(cw.manager->servedBefore(), 1);
    // From here the manager already points at the newcomer, while the first customer is still on
    // the way out. Both exist at once, so anything about the old one has to go through the Ref.
    ASSERT_NE(cw.customer(), first.get());
    EXPECT_EQ(cw.customer()->transform().position(), kEntry);
    EXPECT_EQ(cw.played("pop"), 1u) << "the second customer's arrival sound";
    auto* popup = cw.manager->gameObject().getComponentInChildren<MoneyGainPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->showing());
    EXPECT_EQ(popup->label->text(), "+40");

    cw.seconds(1.02);  // a frame to spare: the game clock sums frame times
    EXPECT_EQ(cw.played("bell"), bellsBefore + 1) << "the bell a second after the new arrival";
    EXPECT_EQ(cw.played("coin_drop"), 1u) << "the bag landed";
    EXPECT_FALSE(first) << "the first customer walked 0.5 units to the exit and was removed";
    // Payment happened before the bag took off, so its landing must add nothing to the 40.
    EXPECT_EQ(cw.earned(), 40.0f) << "paid once";
    EXPECT_FALSE(popup->showing());
    cw.frames(1);
    EXPECT_EQ(cw.label(), "Granny: 300");
    EXPECT_THAT(cw.errors(), IsEmpty());
}

// Each threshold is tried on both sides: a value of 119 is still small and 120 is middle, and a
// hunger of 649 is still middle and 650 is large. The lower bound belongs to the bigger size.
TEST(CustomerManagerTest, ChunkAndBagTemplatesFollowTheValueAndHungerThresholds) {
    CustomerWorld cw;
    struct Case {
        int value;
        const char* chunk;
    };
    for (const Case c : {Case{119, "meat_small"}, {120, "meat_middle"}, {239, "meat_middle"}, {240, "meat_large"}}) {
        FishItem fish;
        fish.value = c.value;
        EXPECT_EQ(cw.manager->SelectMeatChunk(fish)->name(), c.chunk) << c.value;
    }
    struct BagCase {
        int hunger;
        const char* bag;
    };
    for (const BagCase c : {BagCase{299, "bag_small"}, {300, "bag_middle"}, {649, "bag_middle"}, {650, "bag_large"}}) {
        Customer customer;
        customer.hunger = c.hunger;
        EXPECT_EQ(cw.manager->SelectMoneyBag(customer)->name(), c.bag) << c.hunger;
    }
}

// Twelve customers are served in a row: three in list order and nine drawn at random.
TEST(CustomerManagerTest, CustomersComeInListOrderThenAsRandomRecords) {
    CustomerWorld cw;
    std::vector<std::string> order;
    for (int i = 0; i < 12; ++i) {
        order.push_back(cw.recordName());
        EXPECT_EQ(cw.manager->servedBefore(), i);
        // More than any of the three records' hunger, so one feeding satisfies whoever is there.
        cw.meat({1000});
        cw.manager->FeedCurrentCustomer();  // on its way in: it eats at the boat
        // One second of flight and two of eating fit into 3.1 s, so the next customer is in place
        // when the loop comes round and servedBefore has risen by exactly one.
        cw.seconds(3.1);
    }
    EXPECT_EQ(order[0], "Fisherman");
    EXPECT_EQ(order[1], "Granny");
    EXPECT_EQ(order[2], "Captain");
    const std::set<std::string> later(order.begin() + 3, order.end());
    EXPECT_GE(later.size(), 2u) << "later customers are drawn afresh each time";
    for (const std::string& name : later) EXPECT_TRUE(name == "Fisherman" || name == "Granny" || name == "Captain");
    float paid = 0.0f;
    // The draws are random, so the expected sum is built from the names that actually came: 40 for
    // Fisherman, 70 for Granny and 180 for Captain.
    for (const std::string& name : order) paid += name == "Fisherman" ? 40.0f : name == "Granny" ? 70.0f : 180.0f;
    EXPECT_EQ(cw.earned(), paid) << "each satisfied customer paid its own reward";
}

// Hiding means switching off sprites and the canvas, not the objects themselves. Walking,
// throwing, eating and paying must go on in the other scene, and the display must return with the
// player.
TEST(CustomerManagerTest, AnotherSceneHidesTheCustomerAndItsHungerButKeepsThemRunning) {
    CustomerWorld cw;
    // Held as Refs because a scene change could destroy both objects, and the checks below must be
    // able to tell.
    fg::Ref<fg::GameObject> customer(cw.customer());
    fg::Ref<CustomerManager> manager(cw.manager);
    cw.frames(5);
    cw.tw->loadScene("Scaling");
    cw.frames(2);
    ASSERT_EQ(cw.tw->activeSceneName(), "Scaling");
    ASSERT_TRUE(customer);
    for (const fg::SpriteRenderer* s : customer->getComponentsInChildren<fg::SpriteRenderer>())
        EXPECT_FALSE(s->enabled());
    EXPECT_FALSE(customer->getComponentInChildren<fg::Canvas>()->enabled());
    const float x = customer->transform().position().x;
    cw.seconds(0.5);
    EXPECT_GT(customer->transform().position().x, x) << "still walking in while hidden";

    // Fed while away (the inventory survives too): the feeding still ends and pays.
    cw.meat({100});
    cw.manager->FeedCurrentCustomer();
    // 25 frames are about 0.5 s, halfway through the 1-second flight, so there is a chunk in the
    // air to look at.
    cw.frames(25);
    ASSERT_TRUE(cw.meatManager()->isFlying());
    // With an empty list the loop below would pass without having looked at anything.
    ASSERT_FALSE(cw.meatManager()->currentMeatChunk()->getComponentsInChildren<fg::SpriteRenderer>().empty());
    for (const fg::SpriteRenderer* s : cw.meatManager()->currentMeatChunk()->getComponentsInChildren<fg::SpriteRenderer>())
        EXPECT_FALSE(s->enabled()) << "the meat is not drawn over the scaling board either";
    // 0.5 + 2.6 = 3.1 s after the throw: just past the end of the meal at about 3 s, and early
    // enough for the bag to be still in flight.
    cw.seconds(2.6);  // landed, then eaten for 2 s
    EXPECT_EQ(cw.earned(), 40.0f);
    EXPECT_EQ(cw.recordName(), "Granny");
    ASSERT_TRUE(cw.bagManager()->isFlying());
    for (const fg::SpriteRenderer* s : cw.bagManager()->currentBagOfMoney()->getComponentsInChildren<fg::SpriteRenderer>())
        EXPECT_FALSE(s->enabled()) << "nor is the bag";

    cw.tw->loadScene("Hub World");
    cw.frames(2);
    ASSERT_EQ(cw.tw->activeSceneName(), "Hub World");
    // Loading the scene again brings a second manager with it. The surviving one must be the
    // first, since it holds the current customer, the hunger and the number served.
    EXPECT_EQ(CustomerManager::Instance.get(), manager.get()) << "the first manager stays; the copy left";
    EXPECT_EQ(cw.tw->findObjectsOfType<CustomerManager>().size(), 1u);
    ASSERT_NE(cw.customer(), nullptr);
    for (const fg::SpriteRenderer* s : cw.customer()->getComponentsInChildren<fg::SpriteRenderer>())
        EXPECT_TRUE(s->enabled());
    EXPECT_TRUE(cw.customer()->getComponentInChildren<fg::Canvas>()->enabled());
    EXPECT_EQ(cw.label(), "Granny: 300");

    cw.meat({50});
    cw.manager->FeedCurrentCustomer();  // markers and throw managers came along
    EXPECT_TRUE(cw.meatManager()->isFlying());
    // 300 - 50 = 250: Granny's hunger came through the scene change untouched, and feeding her
    // works as before.
    EXPECT_EQ(cw.manager->hunger(), 250);
    EXPECT_THAT(cw.errors(), IsEmpty());
}

// The second record has no character to instantiate. The queue must not get stuck on it: it warns,
// accepts food, pays and moves on to the third record.
TEST(CustomerManagerTest, ARecordWithoutATemplateIsWarnedAboutAndCanStillBeFed) {
    CustomerWorld cw(/*grannyHasTemplate=*/false);
    cw.meat({100});
    cw.manager->FeedCurrentCustomer();
    cw.seconds(3.1);
    EXPECT_TRUE(cw.logged(fg::LogLevel::Warning, "Customer prefab is null."));
    EXPECT_EQ(cw.recordName(), "Granny");
    EXPECT_EQ(cw.customer(), nullptr);

    // Nobody stands there, but the meat is thrown and the feeding times out by itself.
    cw.meat({300});
    cw.manager->FeedCurrentCustomer();
    EXPECT_TRUE(cw.meatManager()->isFlying());
    EXPECT_TRUE(cw.manager->feedingLocked());
    // Without a customer for the meat to land at, the lock runs 2 s from the throw itself instead
    // of waiting for a landing, so 2.02 s are enough here where the other tests need 3.
    cw.seconds(2.02);
    EXPECT_FALSE(cw.manager->feedingLocked());
    EXPECT_TRUE(cw.logged(fg::LogLevel::Warning, "No instantiated customer found to remove."));
    // Granny's 70 is paid even though nobody stood there: 300 - 300 = 0 satisfies the record, and
    // payment does not depend on a character.
    EXPECT_EQ(cw.earned(), 40.0f + 70.0f);
    EXPECT_EQ(cw.recordName(), "Captain") << "the next customer is still brought in";
    EXPECT_NE(cw.customer(), nullptr);
    EXPECT_THAT(cw.errors(), IsEmpty());
}

}  // namespace

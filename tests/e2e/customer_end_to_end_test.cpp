// Feeding played end to end by the real game on its real content, headless and by
// keyboard, from a save seeded with scaled fish (the catch and the scaling are played by
// the boat and scaling runs): a feeding pressed during the lock takes nothing; a customer
// fed while still rowing in comes to the boat and eats there; a bag thrown while the player
// scales is not drawn over the board;
// the first customer, satisfied, pays its reward once (and it is stored), rows off and is
// removed, the second record's customer comes in, and that customer is still there,
// with its hunger, after a trip to the scaling scene and back.
#include "support/game_run.h"
#include "support/test_world.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace fg::test;
using ::testing::Each;
using ::testing::Eq;
using Json = nlohmann::json;

namespace {

const std::filesystem::path kScripts = std::filesystem::path(__FILE__).parent_path();

// A fresh save holding these scaled fish (oldest first) and one unscaled Sardine, so the
// scaling zone opens.
void seed(const std::filesystem::path& save, const std::vector<std::string>& scaled) {
    storeList(save, "Player.scaledFish", scaled);
    storeList(save, "Player.unscaledFish", {"Sardine"});
}

Json play(const std::string& script, const std::filesystem::path& save) { return playScript(kScripts / script, save); }

Json fish(const char* name, int value) { return {{"fishName", name}, {"value", value}}; }

// The seeded fish come back from the save with their kind's value: these are what the
// customers are fed below.
constexpr int kSalmon = 30, kSnapper = 22, kSardine = 8, kMackerel = 14;
constexpr int kFishermanHunger = 50, kFishermanPays = 40, kGrannyHunger = 80, kStartMoney = 10;

TEST(CustomerEndToEndTest, AFeedingDuringTheLockTakesNoFish) {
    TempDir dir;
    const auto save = dir.path() / "save";
    seed(save, {"Salmon", "Snapper", "Sardine"});

    // Start, walk to the feeding zone, E once the fisherman is there, and E again 0.5 s later.
    const Json d = play("feed_during_lock.json", save);
    EXPECT_EQ(d["lastInteraction"], "Feeding Trigger");
    EXPECT_EQ(d["scaled"], Json::array({fish("Snapper", kSnapper), fish("Sardine", kSardine)})) << "one fish taken";
    EXPECT_EQ(d["customer"],
              Json({{"name", "Fisherman"}, {"hunger", kFishermanHunger - kSalmon}, {"state", "Idle"}, {"index", 0}}))
        << "it eats once the meat reaches it";
    EXPECT_EQ(d["flying"], 1) << "the one chunk is still in the air, 0.7 s after the throw";
    EXPECT_EQ(d["money"], kStartMoney);
    EXPECT_THAT(loggedProblems(d), ::testing::IsEmpty());
}

TEST(CustomerEndToEndTest, TheFirstCustomerPaysOnceLeavesAndTheNextOneOutlastsATripToTheScalingScene) {
    TempDir dir;
    const auto save = dir.path() / "save";
    seed(save, {"Salmon", "Snapper", "Sardine", "Mackerel"});

    // Salmon, a press during the lock, Snapper (the fisherman is satisfied: 50 - 30 - 22),
    // then, once the granny has rowed in, the Sardine for her; the scaling zone, where the
    // unscaled Sardine is finished untouched (worth the least, 5) and the player returns;
    // the walk from the fresh deck back to the feeding zone, and the Mackerel for her.
    const Json d = play("first_customer.json", save);
    EXPECT_EQ(d["scene"], "Hub World");
    EXPECT_EQ(d["money"], kStartMoney + kFishermanPays) << "paid exactly once";
    EXPECT_EQ(d["scaled"], Json::array({fish("Sardine", 5)})) << "all four fed, one at each feeding; the new one waits";
    EXPECT_EQ(d["customer"],
              Json({{"name", "Granny"}, {"hunger", kGrannyHunger - kSardine - kMackerel}, {"state", "Idle"}, {"index", 1}}))
        << "the second record's customer kept her hunger over the trip and was fed again after it";
    EXPECT_EQ(d["customerObjects"], 1) << "the fisherman rowed off and was removed";
    EXPECT_EQ(d["flying"], 0);
    EXPECT_EQ(d["placements"], Json::array({"HomePage", "PlayGame", "OpenGameUI", "OpenPlayScene"})) << "the scaling zone was used";
    EXPECT_EQ(d["lastInteraction"], "Feeding Trigger");
    // Another component's notice on the way back to the boat; nothing from the customers.
    EXPECT_THAT(loggedProblems(d), Each(Eq("HookLauncher is null, reacquiring...")));

    const ProcessResult money = saveCommand(save, {"get", "Money"});
    EXPECT_EQ(money.exitCode, 0) << money.err;
    EXPECT_THAT(money.out, ::testing::StartsWith(std::to_string(kStartMoney + kFishermanPays))) << "stored";
    const ProcessResult meat = saveCommand(save, {"get-list", "Player.scaledFish"});
    EXPECT_EQ(meat.exitCode, 0) << meat.err;
    EXPECT_EQ(Json::parse(meat.out), Json::array({"Sardine"})) << "the eaten fish stay eaten in the save";
}

TEST(CustomerEndToEndTest, ACustomerFedWhileRowingInComesToTheBoatAndEatsThere) {
    constexpr double kFeedingX = -14.2;  // the feeding position
    TempDir dir;
    // Salmon and Snapper satisfy the fisherman; the Sardine goes to the granny as soon as
    // she appears, far out on the water.
    const auto rowing = dir.path() / "rowing";
    seed(rowing, {"Salmon", "Snapper", "Sardine"});
    const Json out = play("feed_rowing_in.json", rowing);
    EXPECT_EQ(out["customer"], Json({{"name", "Granny"}, {"hunger", kGrannyHunger - kSardine}, {"state", "Entering"}, {"index", 1}}))
        << "fed, she keeps rowing";
    EXPECT_LT(out["customerX"].get<double>(), kFeedingX - 3.0);

    const auto eating = dir.path() / "eating";
    seed(eating, {"Salmon", "Snapper", "Sardine"});
    const Json there = play("feed_rowing_in_eats.json", eating);
    EXPECT_EQ(there["customer"]["state"], "Feeding");
    EXPECT_NEAR(there["customerX"].get<double>(), kFeedingX, 0.1) << "eating at the boat, not out on the water";
    EXPECT_EQ(there["animation"]["customer"], (Json{{"state", "Feeding"}, {"clip", "eat"}}));
    EXPECT_THAT(loggedProblems(there), ::testing::IsEmpty());
}

TEST(CustomerEndToEndTest, ABagThrownWhileThePlayerScalesIsNotDrawnOverTheBoard) {
    TempDir dir;
    const auto save = dir.path() / "save";
    seed(save, {"Salmon", "Snapper"});
    // The Snapper satisfies the fisherman; the player walks to the scaling zone while he eats.
    const Json d = play("bag_while_scaling.json", save);
    EXPECT_EQ(d["scene"], "Scaling");
    EXPECT_EQ(d["money"], kStartMoney + kFishermanPays) << "he finished eating and paid";
    EXPECT_EQ(d["flying"], 1) << "his bag is in the air";
    EXPECT_EQ(d["flyingShown"], 0) << "but not on the scaling board";
}

}  // namespace

namespace {

// A well geared player's Coelacanth, scraped to 300, thrown to a Merchant (hunger 700) with
// 200 left: the large chunk flies, and the satisfied Merchant throws the large bag back.
TEST(CustomerEndToEndTest, AFishWorth240OrMoreFliesAsTheLargeChunkAndAHungryCustomerPaysWithTheLargeBag) {
    TempDir dir;
    const auto save = dir.path() / "save";
    storeList(save, "Player.scaledFish", {"Coelacanth"});
    storeList(save, "Player.scaledFish.values", {"Coelacanth:300"});
    for (const std::vector<std::string>& set : {std::vector<std::string>{"set", "Customers.Current", "--string", "Merchant"},
                                                {"set", "Customers.Hunger", "--int", "200"},
                                                {"set", "Customers.Index", "--int", "6"}})
        ASSERT_EQ(saveCommand(save, set).exitCode, 0);
    TempDir copy;
    std::filesystem::copy(save, copy.path() / "save", std::filesystem::copy_options::recursive);

    // Half a second after E at the feeding zone: the chunk is in the air.
    const Json thrown = playScript(kScripts / "big_meal.json", save, {"--frames", "442"});
    EXPECT_EQ(thrown["flyingNames"], Json::array({"Meat Chunk (large)"}));
    EXPECT_EQ(thrown["customer"]["name"], "Merchant");
    EXPECT_EQ(thrown["customer"]["hunger"], -100);

    // Once the chunk has landed and been eaten (the release, a second of flight, two of eating), the Merchant has eaten, paid and thrown the large bag.
    const Json paid = playScript(kScripts / "big_meal.json", copy.path() / "save");
    EXPECT_EQ(paid["flyingNames"], Json::array({"Money Bag (large)"}));
    EXPECT_EQ(paid["money"], 10 + 480);
    EXPECT_THAT(loggedProblems(paid), ::testing::IsEmpty());
}

}  // namespace

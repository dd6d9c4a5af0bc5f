// The whole loop played by the real game on its real content, headless, from a fresh save
// and with the keyboard and pointer only: Return on the menu, two dives, the three fish
// caught scraped with pointer drags, Return to the boat, the first customer fed until it
// pays; two more dives for the second customer, and the Iron Hook bought with the two pays,
// money earned by playing. The scripts, written by make_loop_scripts.py, stop at each stage
// of the same run (the game's default seed). The customers' hunger and pay and the hook's
// price are read from their records, so tuning them keeps this test honest.
#include "support/game_run.h"
#include "support/test_world.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace fg::test;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;
using Json = nlohmann::json;

namespace {

const std::filesystem::path kScripts = std::filesystem::path(__FILE__).parent_path();
const std::filesystem::path kAssets = kScripts / ".." / ".." / "assets";
constexpr int kStartMoney = 10;

Json readAsset(const std::string& path) {
    std::ifstream in(kAssets / (path + ".json"));
    EXPECT_TRUE(in) << path;
    return in ? Json::parse(in) : Json::object();
}

// The customer records in the manager's order: the first two are served first.
struct CustomerRecord {
    std::string name;
    int hunger = 0, pays = 0;
};
CustomerRecord customer(std::size_t place) {
    const Json manager = readAsset("templates/customers/customer_manager");
    const std::string path = manager["object"]["components"][0]["customers"].at(place);
    const Json record = readAsset(path);
    return {path.substr(path.rfind('/') + 1), record["hunger"], record["moneyToGive"]};
}

// What the shop asks for the second hook, the first one bought.
int ironHookCost() {
    const Json shop = readAsset("templates/shop/shop_manager");
    const Json& upgrade = shop["object"]["components"][0]["HookUpgrades"].at(1);
    EXPECT_EQ(upgrade["hook"], "records/hooks/IronHook");
    return upgrade["cost"];
}

// A fresh save played with one script.
struct LoopRun {
    TempDir dir;
    std::filesystem::path save = dir.path() / "save";
    Json dump;

    explicit LoopRun(const std::string& script) : dump(playScript(kScripts / script, save)) {}
    std::string stored(const std::string& key) const {
        const ProcessResult r = saveCommand(save, {"get", key});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::string text = r.out;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        return text;
    }
    // Warnings and errors, but the ocean sound's note that it looks for the new boat's launcher.
    std::vector<std::string> problems() const {
        return loggedProblems(dump, "warning", {"HookLauncher is null, reacquiring..."});
    }
    bool logged(const std::string& text) const { return fg::test::logged(dump, text); }
};

Json fish(const char* name, int value) { return {{"fishName", name}, {"value", value}}; }
Json standing(const CustomerRecord& c, int index, const char* state) {
    return {{"name", c.name}, {"hunger", c.hunger}, {"state", state}, {"index", index}};
}

TEST(LoopEndToEndTest, TwoDivesCatchThreeFishThatAreScrapedCleanWithPointerDrags) {
    const CustomerRecord first = customer(0);

    const LoopRun caught("whole_loop_caught.json");
    EXPECT_EQ(caught.dump["inGame"], true) << "Return started the game";
    EXPECT_EQ(caught.dump["launcher"], "Idle") << "the second hook came back";
    ASSERT_EQ(caught.dump["unscaled"], Json::array({fish("Mackerel", 14), fish("Sardine", 8), fish("Sardine", 8)}))
        << "the scripted dives catch something else: adjust DIVES in make_loop_scripts.py";
    EXPECT_EQ(caught.dump["money"], kStartMoney);
    EXPECT_EQ(caught.dump["customer"], standing(first, 0, "Idle")) << "the first customer waits by the boat";
    EXPECT_THAT(caught.problems(), IsEmpty());

    // The scaling zone, each fish scraped row by row at 480 px/s (Next Fish between them),
    // Return: every scale came off, so each is worth its scales times its value per scale.
    const LoopRun scaled("whole_loop_scaled.json");
    EXPECT_EQ(scaled.dump["scene"], "Hub World");
    EXPECT_EQ(scaled.dump["scaled"], Json::array({fish("Mackerel", 28), fish("Sardine", 18), fish("Sardine", 18)}));
    EXPECT_THAT(scaled.dump["unscaled"], IsEmpty());
    EXPECT_EQ(scaled.dump["customer"], standing(first, 0, "Idle")) << "the customer waited, hungry";
    EXPECT_THAT(scaled.problems(), IsEmpty());
}

TEST(LoopEndToEndTest, TheFirstTwoCustomersFedUntilSatisfiedPayOnceEachAndThePaysBuyTheIronHook) {
    const CustomerRecord first = customer(0), second = customer(1), third = customer(2);
    const int cost = ironHookCost();
    ASSERT_LE(first.hunger, 28 + 18 + 18) << "the three fish no longer satisfy the first customer";
    ASSERT_GT(first.hunger, 28 + 18) << "two of them satisfy it: the third feeding goes to the next one";
    ASSERT_LE(second.hunger, 48 + 28 + 28) << "the second catch no longer satisfies the second customer";
    ASSERT_GT(second.hunger, 48 + 28) << "two of the second catch satisfy her: the third feeding goes to the next one";
    ASSERT_LT(kStartMoney + first.pays, cost) << "the first pay alone buys the hook: the run needs no second customer";
    ASSERT_GE(kStartMoney + first.pays + second.pays, cost) << "the first two pays no longer buy the hook";

    // Three feedings, the last one's lock over: the customer has paid and rows off while
    // the second record's customer is on the way in.
    const LoopRun paid("whole_loop_paid.json");
    EXPECT_EQ(paid.dump["lastInteraction"], "Feeding Trigger");
    EXPECT_THAT(paid.dump["scaled"], IsEmpty()) << "one fish taken at each feeding";
    EXPECT_EQ(paid.dump["money"], kStartMoney + first.pays);
    EXPECT_EQ(paid.stored("Money"), std::to_string(kStartMoney + first.pays)) << "the pay is stored at once";
    EXPECT_EQ(paid.dump["customer"], standing(second, 1, "Entering"));
    EXPECT_EQ(paid.dump["customerObjects"], 2) << "the first customer is still rowing off";
    EXPECT_EQ(paid.dump["flying"], 1) << "its money bag is in the air";
    EXPECT_THAT(paid.problems(), IsEmpty());

    // Back at sea: two more dives while the second customer waits by the boat, hungry.
    const LoopRun more("whole_loop_second_catch.json");
    ASSERT_EQ(more.dump["unscaled"],
              Json::array({fish("Clownfish", 24), fish("Mackerel", 14), fish("Mackerel", 14)}))
        << "the scripted dives catch something else: adjust SECOND_DIVES in make_loop_scripts.py";
    EXPECT_EQ(more.dump["customer"], standing(second, 1, "Idle"));
    EXPECT_EQ(more.dump["money"], kStartMoney + first.pays);

    // Scraped and fed to her until she pays; once the third record's customer waits by the
    // boat, the shop's hook panel sells the Iron Hook.
    const LoopRun bought("whole_loop.json");
    const int left = kStartMoney + first.pays + second.pays - cost;
    EXPECT_THAT(bought.dump["scaled"], IsEmpty()) << "every fish was fed";
    EXPECT_EQ(bought.dump["customerObjects"], 1) << "the second customer reached the exit and is gone";
    EXPECT_EQ(bought.dump["customer"], standing(third, 2, "Idle"));
    EXPECT_EQ(bought.dump["flying"], 0);
    EXPECT_EQ(bought.dump["shopOpen"], false);
    EXPECT_EQ(bought.dump["hook"], "IronHook");
    EXPECT_EQ(bought.dump["money"], left) << "each paid once, then spent";
    EXPECT_TRUE(bought.logged("Purchase of item.hook.iron Successful! | Player Balance: $" + std::to_string(left)));
    EXPECT_EQ(bought.stored("CurrentHook"), "IronHook");
    EXPECT_EQ(bought.stored("Money"), std::to_string(left));
    const auto placements = bought.dump["placements"].get<std::vector<std::string>>();
    EXPECT_THAT(placements, Not(Contains("WatchAddFunds")));
    EXPECT_THAT(placements, Not(Contains("WatchAddFunds2"))) << "no rewarded video";
    EXPECT_THAT(strings(bought.dump["tips"]), ::testing::Each(::testing::StartsWith("新鱼！")))
        << "nothing was refused on the way: the only tips greet the first fish of a kind";
    EXPECT_THAT(bought.problems(), IsEmpty());
}

}  // namespace

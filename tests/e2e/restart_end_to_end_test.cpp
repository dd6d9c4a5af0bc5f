// Restarts played end to end by the real game on its real content, headless: each run is
// one program run on the same save, so a run that ends mid-way is a player who quits there
// (or whose game is killed: every step below writes at once). After each step of the loop
// (mid-customer, after scraping, mid-scrape with a change of language) the next run gets
// back the same customer, hunger, fish and worths. Scripts: make_restart_scripts.py.
#include "support/game_run.h"
#include "support/test_world.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace fg::test;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Json = nlohmann::json;

namespace {

const std::filesystem::path kScripts = std::filesystem::path(__FILE__).parent_path();

Json fish(const std::string& name, int value) { return {{"fishName", name}, {"value", value}}; }
Json customer(const std::string& name, int hunger, const std::string& state, int index) {
    return {{"name", name}, {"hunger", hunger}, {"state", state}, {"index", index}};
}

// Warnings and errors, but the ocean sound's note that it looks for the new boat's launcher.
std::vector<std::string> problems(const Json& dump) {
    return loggedProblems(dump, "warning", {"HookLauncher is null, reacquiring..."});
}

constexpr int kSardineClean = 18;  // every scale off: 18 scales of 1
constexpr int kLeast = 5;          // a fish finished with nothing collected
constexpr int kFishermanHunger = 50, kFishermanPays = 40, kGrannyHunger = 80, kStartMoney = 10;
constexpr int kSalmon = 30, kSnapper = 22, kSardine = 8;

TEST(RestartEndToEndTest, MidCustomerTheSameCustomerWaitsWithTheHungerLeftAndPaysOnce) {
    SeededSave save({}, {"Salmon", "Snapper", "Sardine"});
    const Json fed = save.play(kScripts / "restart_fed_once.json");  // quits while the fisherman eats the salmon
    EXPECT_EQ(fed["customer"]["hunger"], kFishermanHunger - kSalmon);
    EXPECT_EQ(fed["flying"], 1) << "quit with the salmon still in the air";

    const Json back = save.play(kScripts / "restart_look.json");
    EXPECT_EQ(back["customer"], customer("Fisherman", kFishermanHunger - kSalmon, "Idle", 0))
        << "not a fresh fisherman at 50";
    EXPECT_EQ(back["scaled"], Json::array({fish("Snapper", kSnapper), fish("Sardine", kSardine)})) << "the salmon stays eaten";
    EXPECT_THAT(problems(back), IsEmpty());

    const Json paid = save.play(kScripts / "restart_feed_again.json");  // the snapper satisfies him
    EXPECT_EQ(paid["money"], kStartMoney + kFishermanPays);
    EXPECT_EQ(paid["customer"]["name"], "Granny");

    const Json later = save.play(kScripts / "restart_look.json");
    EXPECT_EQ(later["customer"], customer("Granny", kGrannyHunger, "Idle", 1));
    EXPECT_EQ(later["money"], kStartMoney + kFishermanPays) << "paid once";
    EXPECT_EQ(later["scaled"], Json::array({fish("Sardine", kSardine)}));
    EXPECT_THAT(save.show(), HasSubstr("Customer (Customers.Index, Customers.Current, Customers.Hunger): Granny, 1 "
                                       "served before, hunger 80\n"));
}

TEST(RestartEndToEndTest, AfterScrapingEachFishComesBackWorthWhatWasScraped) {
    SeededSave save({"Sardine", "Mackerel"});
    const Json scraped = save.play(kScripts / "restart_scraped.json");  // the sardine clean, the mackerel untouched
    const Json meat = Json::array({fish("Sardine", kSardineClean), fish("Mackerel", kLeast)});
    EXPECT_EQ(scraped["scaled"], meat);

    const Json back = save.play(kScripts / "restart_look.json");
    EXPECT_EQ(back["scaled"], meat) << "not the kinds' 8 and 14";
    EXPECT_THAT(problems(back), IsEmpty());
    const ProcessResult names = saveCommand(save.path, {"get-list", "Player.scaledFish"});
    EXPECT_EQ(names.out, "[\"Sardine\",\"Mackerel\"]\n") << "the list itself holds the names as before";

    const Json fed = save.play(kScripts / "restart_feed_again.json");
    EXPECT_EQ(fed["customer"]["hunger"], kFishermanHunger - kSardineClean) << "the sardine fed its scraped worth";
    EXPECT_EQ(fed["scaled"], Json::array({fish("Mackerel", kLeast)}));
}

TEST(RestartEndToEndTest, MidScrapeALanguageChangeKeepsTheScrapeAndARestartGivesTheFishBack) {
    SeededSave before({"Sardine", "Mackerel"});
    const Json mid = before.play(kScripts / "restart_mid_scrape.json");  // the upper rows clean, the lower ones cracked
    ASSERT_EQ(mid["scene"], "Scaling");
    const Json scrape = mid["scaling"];
    EXPECT_GT(scrape["totalValue"].get<int>(), 0);
    EXPECT_GT(scrape["scalesCracked"].get<int>(), 0);

    SeededSave save({"Sardine", "Mackerel"});
    const Json english = save.play(kScripts / "restart_mid_scrape_english.json");
    EXPECT_EQ(english["settings"]["language"], "EN");
    EXPECT_EQ(english["scaling"], scrape) << "the reloaded scene carries on with the same scales";
    EXPECT_THAT(problems(english), IsEmpty());

    const Json back = save.play(kScripts / "restart_look.json");  // quit mid-scrape: the fish was never finished
    EXPECT_EQ(back["unscaled"], Json::array({fish("Sardine", kSardine), fish("Mackerel", 14)}));
    EXPECT_EQ(back["settings"]["language"], "EN");

    // Left for the boat's menu by the pause panel instead, the sardine is scaled afresh next time.
    SeededSave left({"Sardine", "Mackerel"});
    const Json again = left.play(kScripts / "restart_mid_scrape_menu.json");
    EXPECT_EQ(again["scaling"]["fish"], "Sardine");
    EXPECT_EQ(again["scaling"]["totalValue"], 0);
    EXPECT_EQ(again["scaling"]["scalesLeft"], kSardineClean);

    SeededSave finished({"Sardine", "Mackerel"});
    // The lower rows again, then Return.
    const Json done = finished.play(kScripts / "restart_mid_scrape_finished.json");
    const int worth = scrape["totalValue"].get<int>();
    ASSERT_LT(worth, kSardineClean) << "cracked scales stay on and count nothing";
    EXPECT_EQ(done["scaled"], Json::array({fish("Sardine", worth)}));
    EXPECT_EQ(finished.play(kScripts / "restart_look.json")["scaled"], Json::array({fish("Sardine", worth)}));
}

TEST(RestartEndToEndTest, AFishPutBackByAFullScaledListIsToldInThePlayersLanguage) {
    for (const auto& [lang, tip] : {std::pair{"CN", "鱼肉满了，鲭鱼放回了待刮鳞的鱼里"},
                                    std::pair{"EN", "Meat store full: the Mackerel goes back unscaled"}}) {
        SeededSave save({"Sardine", "Mackerel"}, {"Salmon", "Salmon", "Salmon", "Salmon"});
        const Json back = save.play(kScripts / "restart_full_return.json", {"--lang", lang});
        EXPECT_EQ(back["scene"], "Hub World");
        EXPECT_EQ(back["scaled"].size(), 5u);
        EXPECT_EQ(back["unscaled"], Json::array({fish("Mackerel", 14)})) << lang;
        EXPECT_EQ(back["tips"], Json::array({tip})) << lang;
        EXPECT_EQ(save.play(kScripts / "restart_look.json")["unscaled"], Json::array({fish("Mackerel", 14)}))
            << "and so it is stored";
    }
}

}  // namespace

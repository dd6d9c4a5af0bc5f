// Finishing a fish: the panel's texts, the Done button and its dialog, when the next-fish
// button shows, and what each of the dialog's buttons does and saves. Runs on the game's
// own dialog template and text table.
#include "localization/language_selector.h"
#include "localization/localization_host.h"
#include "localization/localizor.h"
#include "scaling/confirm_done_ui.h"
#include "scaling/display_stats.h"
#include "scaling/done_scaling_button.h"
#include "scaling_world.h"
#include "state/player_stats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "asset_dir.h"

using namespace scaling_test;

namespace {

void resetLocalization() {
    Localizor::inited = false;
    Localizor::localizingDataDic = MyDictionary();
    LanguageSelector::instance = nullptr;
}

struct FinishingTest : ::testing::Test {
    std::unique_ptr<ScalingWorld> sw;
    PlayerInventory* inventory = nullptr;
    PlayerStats* stats = nullptr;
    ScalingSceneManager* manager = nullptr;
    std::shared_ptr<FishItem> fish = fishKind(2)->Clone();
    DoneScalingButton* done = nullptr;

    void SetUp() override {
        resetLocalization();
        sw = std::make_unique<ScalingWorld>(FG_ASSET_DIR);
        sw->world().addSystem(std::make_unique<LocalizationHost>(sw->world()));
        sw->world().setBuildList({{"Hub World", "scenes/start"}, {"Scaling", "scenes/start"}});
        sw->world().loadSceneNow("Scaling");
        inventory = sw->add<PlayerInventory>(sw->object("Inventory"), [](PlayerInventory& p) {
            p.saveId = "Player";
            p.bao = true;
        });
        stats = sw->add<PlayerStats>(sw->object("Stats"), [](PlayerStats& p) { p.bao = true; });
        manager = sw->add<ScalingSceneManager>(sw->object("Manager"), [&](ScalingSceneManager& m) { m.fish = fish; });
        fg::GameObject* ui = sw->object("Scaling UI");
        ui->addComponent<fg::Canvas>();
        done = sw->add<DoneScalingButton>(sw->object("Done Button", {0, 0}, &ui->transform()), [&](DoneScalingButton& d) {
            d.confirmUIPrefab = sw->world().assets().load<fg::Template>("templates/scaling/confirm_ui");
            d.hubScene = {"Hub World"};
        });
        sw->frames(1);
    }
    void TearDown() override {
        sw.reset();
        resetLocalization();
    }
    void waiting(int unscaled, int scaled) {
        inventory->unscaledFish.assign(static_cast<std::size_t>(unscaled), fishKind()->Clone());
        auto meat = fishKind()->Clone();
        meat->scaled = true;
        inventory->scaledFish.assign(static_cast<std::size_t>(scaled), meat);
    }
    ConfirmDoneUI* openDialog() {
        done->OnDoneButtonClick();
        fg::GameObject* dialog = sw->world().find("ConfirmUI(Clone)");
        return dialog ? dialog->getComponent<ConfirmDoneUI>() : nullptr;
    }
    fg::GameObject& nextFishButton(ConfirmDoneUI* dialog) { return dialog->nextFishButton->gameObject(); }
};

TEST_F(FinishingTest, ThePanelShowsTheTranslatedFishTheCountAndTheFishWaiting) {
    fg::GameObject* panel = sw->object("Panel");
    fg::Text* labels[4];
    for (fg::Text*& l : labels) l = sw->object("Label", {0, 0}, &panel->transform())->addComponent<fg::Text>();
    sw->add<DisplayStats>(panel, [&](DisplayStats& d) {
        d.fishName = labels[0];
        d.fishSpecificHelpText = labels[1];
        d.sceneScales = labels[2];
        d.inventory = labels[3];
    });
    waiting(2, 0);
    manager->numOfScales = 10;
    manager->totalValue = 7;
    sw->frames(1);
    EXPECT_EQ(labels[0]->text(), "沙丁鱼");
    EXPECT_EQ(labels[1]->text(), "沙丁鱼的鳞又薄又软，轻轻一刮就掉。");
    EXPECT_EQ(labels[2]->text(), "7/20");
    EXPECT_EQ(labels[3]->text(), "2");
    LanguageSelector::Instance()->language = MLanguage::EN;
    manager->totalValue = 9;
    sw->frames(1);
    EXPECT_EQ(labels[0]->text(), "Sardine");
    EXPECT_EQ(labels[1]->text(), "Sardine scales are thin and soft: one light stroke takes them off.");
    EXPECT_EQ(labels[2]->text(), "9/20");
}

TEST_F(FinishingTest, DoneOpensTheDialogBesideItselfAndTheNextFishButtonShowsOnlyWithRoom) {
    struct Case {
        int unscaled, scaled;
        bool shown;
    };
    for (const Case c : {Case{2, 4, true}, Case{2, 5, false}, Case{0, 0, false}, Case{1, 0, true}}) {
        waiting(c.unscaled, c.scaled);
        ConfirmDoneUI* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->transform().parent(), done->transform().parent());
        EXPECT_EQ(nextFishButton(dialog).activeSelf(), c.shown) << c.unscaled << " waiting, " << c.scaled << " of 5 scaled";
        sw->world().destroy(&dialog->gameObject());
        sw->frames(1);
    }
    EXPECT_EQ(sw->tw.log.count("Done button clicked!"), 4u);
}

TEST_F(FinishingTest, ReturningFinishesTheFishSavesInventoryThenStatsAndLoadsTheBoat) {
    waiting(1, 0);
    manager->totalValue = 3;
    ConfirmDoneUI* dialog = openDialog();
    sw->tw.log.clear();
    dialog->returnToBoatButton->invokeClick();
    EXPECT_THAT(sw->ads->placements(), ::testing::ElementsAre("OpenPlayScene"));
    ASSERT_EQ(inventory->scaledFish.size(), 1u);
    EXPECT_EQ(inventory->scaledFish[0]->value, 5) << "3 collected is worth 5";
    EXPECT_TRUE(sw->store.hasKey("Player.scaledFish"));
    EXPECT_TRUE(sw->store.hasKey("Money"));
    std::vector<std::string> saves;
    for (const fg::LogLine& l : sw->tw.log.lines)
        if (l.text == "保存数据1" || l.text == "保存数据2") saves.push_back(l.text);
    EXPECT_THAT(saves, ::testing::ElementsAre("保存数据1", "保存数据2"));
    sw->frames(1);
    EXPECT_EQ(sw->world().activeSceneName(), "Hub World");
    EXPECT_EQ(sw->world().find("ConfirmUI(Clone)"), nullptr);
}

TEST_F(FinishingTest, NextFishFinishesTheFishAndRestartsTheSceneWithoutSaving) {
    waiting(1, 0);
    manager->totalValue = 12;
    openDialog()->nextFishButton->invokeClick();
    EXPECT_TRUE(sw->tw.log.contains("Next Fish clicked!"));
    ASSERT_EQ(inventory->scaledFish.size(), 1u);
    EXPECT_EQ(inventory->scaledFish[0]->value, 12);
    EXPECT_FALSE(sw->store.hasKey("Player.scaledFish")) << "nothing is saved";
    EXPECT_TRUE(sw->ads->placements().empty());
    sw->frames(1);
    EXPECT_EQ(sw->world().activeSceneName(), "Scaling");
    EXPECT_EQ(sw->world().findObjectOfType<ScalingSceneManager>(), nullptr) << "the scene was loaded afresh";
}

TEST_F(FinishingTest, NextFishWithNoFishLeftOnlyClosesTheDialog) {
    waiting(1, 0);
    ConfirmDoneUI* dialog = openDialog();
    inventory->unscaledFish.clear();
    dialog->nextFishButton->invokeClick();
    sw->frames(1);
    EXPECT_FALSE(sw->tw.log.contains("Next Fish clicked!"));
    EXPECT_TRUE(inventory->scaledFish.empty());
    EXPECT_FALSE(fish->scaled) << "the fish stays unfinished";
    EXPECT_EQ(sw->world().find("ConfirmUI(Clone)"), nullptr);
    EXPECT_NE(sw->world().findObjectOfType<ScalingSceneManager>(), nullptr);
}

TEST_F(FinishingTest, BackClosesTheDialogAndScrapingGoesOn) {
    openDialog()->backButton->invokeClick();
    sw->frames(1);
    EXPECT_TRUE(sw->tw.log.contains("Back clicked!"));
    EXPECT_EQ(sw->world().find("ConfirmUI(Clone)"), nullptr);
    EXPECT_FALSE(fish->scaled);
    EXPECT_EQ(sw->world().activeSceneName(), "Scaling");
}

TEST_F(FinishingTest, ADialogWithoutItsComponentIsShownButSaysSo) {
    fg::test::TempDir dir;
    dir.write("templates/bare.json", R"({"object": {"name": "ConfirmUI"}})");
    ScalingWorld other(dir.path());
    DoneScalingButton* button = other.add<DoneScalingButton>(other.object("Done"), [&](DoneScalingButton& d) {
        d.confirmUIPrefab = other.world().assets().load<fg::Template>("templates/bare");
    });
    other.frames(1);
    button->OnDoneButtonClick();
    EXPECT_NE(other.world().find("ConfirmUI(Clone)"), nullptr);
    EXPECT_TRUE(other.tw.log.contains(fg::LogLevel::Warning,
                                      "ConfirmDoneUI script not found on the instantiated ConfirmUI prefab."));
}

}  // namespace

// Finishing a fish: the panel's texts, the Done button and its dialog, when the next-fish
// button shows, and what each of the dialog's buttons does and saves. Runs on the game's
// own dialog template and text table.
#include "localization/language_selector.h"
#include "localization/localization_host.h"
#include "localization/localizor.h"
#include "scaling/confirm_done_ui.h"
#include "scaling/display_stats.h"
#include "scaling/done_scaling_button.h"
#include "scaling/scrape_feedback.h"
#include "scaling_world.h"
#include "state/game_prefs.h"
#include "state/player_stats.h"
#include "support/commit_log_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "asset_dir.h"

using namespace scaling_test;

namespace {

// Takes a fish from the scraping board to its end: the panel's counts, the Done button, the dialog
// it opens, and the fanfare for the last scale. The fixture builds a scaling scene by hand around
// the game's own dialog template, with an inventory, stats, a manager and the Done button. Tests
// set the fish waiting and the value collected, open the dialog, click one of its buttons, then
// check the inventory, the store, the ads and the active scene. The localization state is static,
// so it is cleared before and after each world to keep one test's language out of the next.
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
    // A clone of the test's own, so finishing it changes no other fish. The manager gets this same
    // object, which lets tests read `fish->scaled` after a click. fishKind(2) gives 2 for each
    // scale: a body of 10 is worth 20.
    std::shared_ptr<FishItem> fish = fishKind(2)->Clone();
    DoneScalingButton* done = nullptr;

    void SetUp() override {
        resetLocalization();
        sw = std::make_unique<ScalingWorld>(FG_ASSET_DIR);
        sw->world().addSystem(std::make_unique<LocalizationHost>(sw->world()));
        // Both names lead to the same scene file, so a test tells the boat from the scaling scene
        // by the active scene's name, not by its objects.
        sw->world().setBuildList({{"Hub World", "scenes/start"}, {"Scaling", "scenes/start"}});
        // The scene is loaded before the fixture adds its objects, so they belong to a running
        // scene called Scaling, the one that Next Fish loads again.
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
        // The world is destroyed before the statics are cleared, so its components still find them
        // while they go.
        sw.reset();
        resetLocalization();
    }
    void waiting(int unscaled, int scaled) {
        // The pointer is copied, not the fish: all entries of a list are one shared object. That
        // is enough for tests that look at the counts; a test that changes a single entry would
        // change them all.
        inventory->unscaledFish.assign(static_cast<std::size_t>(unscaled), fishKind()->Clone());
        auto meat = fishKind()->Clone();
        meat->scaled = true;
        inventory->scaledFish.assign(static_cast<std::size_t>(scaled), meat);
    }
    ConfirmDoneUI* openDialog() {
        // Calls the click handler directly, then looks the dialog up by its name. The result is
        // null when there is no such object or it lacks the component. A dialog left from an
        // earlier call has the same name, so tests that open several destroy the old one and run a
        // frame first.
        done->OnDoneButtonClick();
        fg::GameObject* dialog = sw->world().find("ConfirmUI(Clone)");
        return dialog ? dialog->getComponent<ConfirmDoneUI>() : nullptr;
    }
    fg::GameObject& nextFishButton(ConfirmDoneUI* dialog) { return dialog->nextFishButton->gameObject(); }
    // A body of `count` scales handed to the manager, as its start would make it.
    std::vector<ScaleHealth*> body(int count) {
        fg::GameObject* b = sw->object("Body", {0, -0.8f});
        // The scales hang under a child with the manager's own name for it, at x = 0, 1, 2 and so
        // on.
        fg::GameObject* scales = sw->object(ScalingSceneManager::kScalesChild, {0, 0}, &b->transform());
        std::vector<ScaleHealth*> made;
        for (int i = 0; i < count; ++i) made.push_back(sw->scale({static_cast<float>(i), 0}, &scales->transform()));
        manager->instantiatedFish = b;
        // The full count is set by hand and stays the total when scales come off, so after five of
        // ten the panel reads 5/10.
        manager->numOfScales = count;
        manager->elapsedTime = manager->animationDuration;  // it has slid in
        return made;
    }
};

TEST_F(FinishingTest, ThePanelShowsTheTranslatedFishScalesTakenBesideWorthAndTheFishWaiting) {
    fg::GameObject* panel = sw->object("Panel");
    fg::Text* labels[5];
    for (fg::Text*& l : labels) l = sw->object("Label", {0, 0}, &panel->transform())->addComponent<fg::Text>();
    sw->add<DisplayStats>(panel, [&](DisplayStats& d) {
        d.fishName = labels[0];
        d.fishSpecificHelpText = labels[1];
        d.sceneScales = labels[2];
        d.inventory = labels[3];
        d.scalesTaken = labels[4];
    });
    waiting(2, 0);
    const std::vector<ScaleHealth*> scales = body(10);
    sw->frames(1);
    EXPECT_EQ(labels[0]->text(), "沙丁鱼");
    EXPECT_EQ(labels[1]->text(), "沙丁鱼的鳞又薄又软，轻轻一刮就掉。");
    EXPECT_EQ(labels[2]->text(), "0/20") << "worth";
    EXPECT_EQ(labels[3]->text(), "2");
    EXPECT_EQ(labels[4]->text(), "0/10") << "scales";
    // Nothing tells the panel about the change: the labels are read again after the next frames
    // and must have followed the language by themselves.
    LanguageSelector::Instance()->language = MLanguage::EN;
    for (int i = 0; i < 5; ++i) scales[static_cast<std::size_t>(i)]->Despawn();
    // Five scales are gone and a sixth is cracked. Only the five count, giving 5 x 2 = 10 of 20
    // and 5 of 10.
    scales[5]->isBroken = true;
    sw->frames(2);
    EXPECT_EQ(labels[0]->text(), "Sardine");
    EXPECT_EQ(labels[1]->text(), "Sardine scales are thin and soft: one light stroke takes them off.");
    EXPECT_EQ(labels[2]->text(), "10/20") << "five popped off, 2 each";
    EXPECT_EQ(labels[4]->text(), "5/10") << "a cracked scale stays on";
}

TEST_F(FinishingTest, DoneOpensTheDialogBesideItselfAndTheNextFishButtonShowsOnlyWithRoom) {
    struct Case {
        int unscaled, scaled;
        bool shown;
    };
    // The button needs both a fish waiting and fewer than five scaled. 2 and 4 pass, 2 and 5 fail
    // on the full bag, 0 and 0 fail for want of a fish, and 1 and 0 pass.
    for (const Case c : {Case{2, 4, true}, Case{2, 5, false}, Case{0, 0, false}, Case{1, 0, true}}) {
        waiting(c.unscaled, c.scaled);
        ConfirmDoneUI* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->transform().parent(), done->transform().parent());
        EXPECT_EQ(nextFishButton(dialog).activeSelf(), c.shown) << c.unscaled << " waiting, " << c.scaled << " of 5 scaled";
        // The frame after the destroy clears the old dialog away, so the next round finds its own
        // by name.
        sw->world().destroy(&dialog->gameObject());
        sw->frames(1);
    }
    EXPECT_EQ(sw->tw.log.count("Done button clicked!"), 4u);
}

TEST_F(FinishingTest, TheDialogSaysWhatTheFishIsWorthScrapedAgainstUnscraped) {
    struct Case {
        std::int32_t collected;
        MLanguage language;
        const char* line;
    };
    // The scraped worth never drops below the unscraped 5: 12 collected reads as 12, but 3
    // collected reads as 5.
    for (const Case c : {Case{12, MLanguage::CN, "刮好的价值 12，不刮只值 5"}, Case{3, MLanguage::CN, "刮好的价值 5，不刮只值 5"},
                         Case{12, MLanguage::EN, "Scraped it is worth 12; unscraped only 5"}}) {
        LanguageSelector::Instance()->language = c.language;
        manager->totalValue = c.collected;
        ConfirmDoneUI* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->worthText.get(), nullptr);
        EXPECT_EQ(dialog->worthText->text(), c.line);
        EXPECT_TRUE(dialog->returnToBoatButton->isDefault()) << "Return goes back to the boat";
        sw->world().destroy(&dialog->gameObject());
        sw->frames(1);
    }
}

// The board's answers: a shake on a crack, and when no whole scale is left the fanfare.
struct ScrapeFeedbackTest : FinishingTest {
    fg::GameObject* fanfare = nullptr;
    fg::GameObject* prompt = nullptr;
    fg::Image* doneImage = nullptr;
    fg::Text* word = nullptr;
    fg::Text* worth = nullptr;
    ScrapeFeedback* feedback = nullptr;
    std::vector<ScaleHealth*> scales;
    void SetUp() override {
        // The base must run first: the canvas, the Done button and the manager used below come
        // from it.
        FinishingTest::SetUp();
        fg::GameObject* ui = sw->world().find("Scaling UI");
        fanfare = sw->object("Fanfare", {0, 0}, &ui->transform());
        word = sw->object("Word", {0, 0}, &fanfare->transform())->addComponent<fg::Text>();
        worth = sw->object("Worth", {0, 0}, &fanfare->transform())->addComponent<fg::Text>();
        prompt = sw->object("Tip", {0, 0}, &ui->transform());
        doneImage = done->gameObject().addComponent<fg::Image>();
        doneImage->setColor({0.263f, 0.627f, 0.278f, 1.0f});
        // The body is in place before the feedback component gets its first frame, all three
        // scales whole.
        scales = body(3);
        feedback = sw->add<ScrapeFeedback>(sw->object("Feedback"), [&](ScrapeFeedback& f) {
            f.fanfare = fanfare;
            f.fanfareWord = word;
            f.meatWorth = worth;
            f.prompt = prompt;
            f.doneButton = doneImage;
        });
        sw->frames(1);
    }
};

TEST_F(ScrapeFeedbackTest, TheLastScaleOffBringsTheWordTheMeatWithItsWorthAndTheDoneButtonLit) {
    struct Case {
        int cracked;
        std::int32_t collected;
        const char* wordCN;
        const char* wordEN;
        const char* worthEN;
    };
    // `collected` before the last scale, which adds 2.
    for (const Case c : {Case{0, 4, "完美！", "Perfect!", "Meat worth 6"}, Case{1, 1, "刮干净了！", "Clean!", "Meat worth 5"}}) {
        // Each case gets a fresh world, in place of the one gtest or the case before set up.
        // `fish` is a member made once, so the cases share it.
        SetUp();
        EXPECT_FALSE(fanfare->activeSelf()) << "hidden while scales are left";
        for (int i = 0; i < c.cracked; ++i) scales[static_cast<std::size_t>(i)]->isBroken = true;
        // Leaves just the last scale whole. With no cracks, scales 0 and 1 come off; with one
        // crack, scale 0 stays on cracked and only scale 1 comes off.
        for (std::size_t i = static_cast<std::size_t>(c.cracked); i + 1 < scales.size(); ++i) scales[i]->Despawn();
        sw->frames(2);
        EXPECT_FALSE(feedback->Finished()) << "one whole scale is still on";
        // Replaces what the scales taken off above had added. The last one then adds 2: 4 becomes
        // 6, while 1 becomes 3 and is raised to the floor of 5.
        manager->totalValue = c.collected;
        scales.back()->Despawn();
        sw->frames(2);
        EXPECT_TRUE(fanfare->activeSelf());
        EXPECT_FALSE(prompt->activeSelf()) << "the prompt to scrape is put away";
        EXPECT_EQ(doneImage->color(), feedback->litColor);
        // The cracked scale of the second case is still on the fish, yet the board counts as
        // finished. It only costs the better word.
        EXPECT_EQ(word->text(), c.wordCN);
        // The fanfare is already showing, so this checks that its texts follow a language change
        // and are not fixed when it appears.
        LanguageSelector::Instance()->language = MLanguage::EN;
        sw->frames(1);
        EXPECT_EQ(word->text(), c.wordEN);
        EXPECT_EQ(worth->text(), c.worthEN);
        // gtest calls TearDown once more after the loop. That does no harm, since resetting an
        // empty pointer and clearing the statics can both be repeated.
        TearDown();
    }
}

TEST_F(ScrapeFeedbackTest, ACrackShakesTheFishBrieflyAndPutsItBack) {
    fg::Transform& fishBody = manager->instantiatedFish->transform();
    const glm::vec3 rest = fishBody.position();
    scales[0]->isBroken = true;
    float furthest = 0.0f;
    for (int i = 0; i < 6; ++i) {
        sw->frames(1);
        // The shake may go to either side and pass through the middle, so the largest distance
        // over the frames is kept, not the last one.
        furthest = std::max(furthest, std::abs(fishBody.position().x - rest.x));
    }
    EXPECT_GT(furthest, 0.02f);
    EXPECT_LE(furthest, feedback->shakeDistance);
    sw->frames(10);
    // An exact comparison: the body must return to the very place it had, or repeated cracks would
    // make it drift.
    EXPECT_EQ(fishBody.position(), rest) << "still after 0.15 s";
    // Two whole scales are left, so the board is not finished.
    EXPECT_FALSE(feedback->Finished());
}

TEST_F(FinishingTest, ReturningFinishesTheFishSavesInventoryThenStatsAndLoadsTheBoat) {
    waiting(1, 0);
    manager->totalValue = 3;
    ConfirmDoneUI* dialog = openDialog();
    // Drops the messages from opening the dialog, so the save lines collected below come from the
    // click alone.
    sw->tw.log.clear();
    dialog->returnToBoatButton->invokeClick();
    EXPECT_THAT(sw->ads->placements(), ::testing::ElementsAre("OpenPlayScene"));
    // The list was empty before, so this one entry is the fish just finished. It is checked before
    // the next frame, in which the scene changes.
    ASSERT_EQ(inventory->scaledFish.size(), 1u);
    EXPECT_EQ(inventory->scaledFish[0]->value, 5) << "3 collected is worth 5";
    EXPECT_TRUE(sw->store.hasKey("Player.scaledFish"));
    EXPECT_TRUE(sw->store.hasKey("Money"));
    std::vector<std::string> saves;
    // Keeps just the two save messages, in the order they were logged, so other lines in between
    // don't disturb the check on the order.
    for (const fg::LogLine& l : sw->tw.log.lines)
        if (l.text == "保存数据1" || l.text == "保存数据2") saves.push_back(l.text);
    EXPECT_THAT(saves, ::testing::ElementsAre("保存数据1", "保存数据2"));
    sw->frames(1);
    EXPECT_EQ(sw->world().activeSceneName(), "Hub World");
    EXPECT_EQ(sw->world().find("ConfirmUI(Clone)"), nullptr);
}

TEST_F(FinishingTest, ReturningStoresTheScrapedFishAndTheMoneyInOneCommit) {
    waiting(1, 0);
    ConfirmDoneUI* dialog = openDialog();
    fg::test::CommitLogStore commitLog;
    // Put in place after the dialog is open, so the log holds only what the click commits. It is
    // declared after `commitLog` and therefore goes before the store it uses.
    ScopedGamePrefs logged(commitLog, &sw->world());
    dialog->returnToBoatButton->invokeClick();
    ASSERT_EQ(commitLog.commits.size(), 1u);
    // Other keys may be in the commit too; what matters is that these three share it.
    EXPECT_THAT(commitLog.commits[0], ::testing::IsSupersetOf({"Player.unscaledFish", "Player.scaledFish", "Money"}))
        << "a kill on the way back keeps the fish and the money, or neither";
}

TEST_F(FinishingTest, NextFishFinishesTheFishAndRestartsTheSceneWithoutSaving) {
    waiting(1, 0);
    // 12 is above the floor of 5, so the fish keeps the collected value as it is.
    manager->totalValue = 12;
    openDialog()->nextFishButton->invokeClick();
    EXPECT_TRUE(sw->tw.log.contains("Next Fish clicked!"));
    ASSERT_EQ(inventory->scaledFish.size(), 1u);
    EXPECT_EQ(inventory->scaledFish[0]->value, 12);
    EXPECT_FALSE(sw->store.hasKey("Player.scaledFish")) << "nothing is saved";
    EXPECT_TRUE(sw->ads->placements().empty());
    sw->frames(1);
    EXPECT_EQ(sw->world().activeSceneName(), "Scaling");
    // The scene's name is Scaling before and after, so it proves no reload. The manager was made
    // by hand and is not in the scene file, so its absence does.
    EXPECT_EQ(sw->world().findObjectOfType<ScalingSceneManager>(), nullptr) << "the scene was loaded afresh";
}

TEST_F(FinishingTest, NextFishWithNoFishLeftOnlyClosesTheDialog) {
    waiting(1, 0);
    ConfirmDoneUI* dialog = openDialog();
    // Emptied after the dialog opened with its button on offer, so the click itself has to check
    // again for a fish.
    inventory->unscaledFish.clear();
    dialog->nextFishButton->invokeClick();
    sw->frames(1);
    EXPECT_FALSE(sw->tw.log.contains("Next Fish clicked!"));
    EXPECT_TRUE(inventory->scaledFish.empty());
    EXPECT_FALSE(fish->scaled) << "the fish stays unfinished";
    EXPECT_EQ(sw->world().find("ConfirmUI(Clone)"), nullptr);
    // The manager made by hand is still there, so the scene was not loaded again.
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
    // The template has the dialog's name but no components. It needs a folder and a world of its
    // own, because the fixture's world uses the game's real template.
    dir.write("templates/bare.json", R"({"object": {"name": "ConfirmUI"}})");
    ScalingWorld other(dir.path());
    DoneScalingButton* button = other.add<DoneScalingButton>(other.object("Done"), [&](DoneScalingButton& d) {
        d.confirmUIPrefab = other.world().assets().load<fg::Template>("templates/bare");
    });
    other.frames(1);
    button->OnDoneButtonClick();
    // The missing component doesn't undo the dialog: the object stays in the world and a warning
    // is logged.
    EXPECT_NE(other.world().find("ConfirmUI(Clone)"), nullptr);
    EXPECT_TRUE(other.tw.log.contains(fg::LogLevel::Warning,
                                      "ConfirmDoneUI script not found on the instantiated ConfirmUI prefab."));
}

}  // namespace

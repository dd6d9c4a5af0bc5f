// The tip: slide in, hold in real time, fade, hide; and new messages meanwhile.
#include "prompts/text_tip.h"

#include "platform/tween.h"
#include "prompts/tip_history.h"
#include "services/event_center.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

using namespace fg;
using namespace fg::test;

namespace {

// Raises tip messages as events and samples the panel at chosen moments of its slide, hold and
// fade. SetUp builds a hidden panel with an image and a child label, and puts the tip component on
// a separate object that stays active. Raising a message changes the panel at once; frames of this
// fixed length then advance the tweens. A message that arrives during the hold or the fade reuses
// the visible panel, so those tests check that the timing starts over.
constexpr double kDt = 0.02;
constexpr float kRestY = 100.0f;

struct TextTipTest : ::testing::Test {
    TestWorld tw;
    TextTip* tip = nullptr;
    GameObject* panel = nullptr;
    Text* label = nullptr;
    Image* image = nullptr;
    TipHistory* history = nullptr;

    void SetUp() override {
        tw->addSystem(std::make_unique<Tweens>(*tw));
        history = static_cast<TipHistory*>(&tw->addSystem(std::make_unique<TipHistory>()));
        panel = tw->createObject("Tip Panel");
        panel->transform().setPosition({5.0f, kRestY, 0.0f});
        image = panel->addComponent<Image>();
        // The label is a child of the panel because the tip finds the panel to move and hide
        // through its label.
        GameObject* text = tw->createObject("Tip Text", &panel->transform());
        label = text->addComponent<Text>();
        // The alpha of 0.5 differs from the 1.0 a message must set, while the other three values
        // must survive unchanged.
        label->setColor({0.2f, 0.3f, 0.4f, 0.5f});
        panel->setActive(false);

        GameObject* host = tw->createObject("Tips");
        // The label is assigned before activation, because the tip checks its setup when it
        // becomes active.
        host->setActive(false);
        tip = host->addComponent<TextTip>();
        tip->tipText = label;
        host->setActive(true);
    }

    static void raise(const std::string& text) { EventCenter::Instance().TriggerEventListener<std::string>("提示文本", text); }
    // Adding 0.5 rounds to the nearest frame count. A quotient such as 0.44 / 0.02 may fall just
    // below 22 and would otherwise be cut to 21.
    void seconds(double s) { tw.frames(static_cast<int>(s / kDt + 0.5), kDt); }
    float y() const { return panel->transform().position().y; }
    bool shown() const { return panel->activeSelf(); }
};

TEST_F(TextTipTest, OneMessageSlidesInHoldsFadesAndHides) {
    raise("背包满了，请去刮掉鱼鳞吧");
    EXPECT_TRUE(shown());
    // The panel jumps 200 below its resting place within the event call itself, before a frame has
    // run.
    EXPECT_FLOAT_EQ(y(), kRestY - 200.0f);
    EXPECT_EQ(label->text(), "背包满了，请去刮掉鱼鳞吧");
    EXPECT_EQ(label->color(), glm::vec4(0.2f, 0.3f, 0.4f, 1.0f));
    EXPECT_EQ(image->color(), glm::vec4(0.0f, 0.0f, 0.0f, 0.8f));
    // The resting position is remembered, so the slide knows where to end although the panel has
    // been moved.
    EXPECT_EQ(tip->tipTextVector3, glm::vec3(5.0f, kRestY, 0.0f));

    seconds(0.4);
    EXPECT_GT(y(), kRestY - 200.0f);
    EXPECT_LT(y(), kRestY);
    EXPECT_FALSE(tip->isyc);
    seconds(0.44);  // the slide is done: holding
    EXPECT_FLOAT_EQ(y(), kRestY);
    EXPECT_TRUE(tip->isyc && tip->isFadingOut);
    EXPECT_TRUE(tip->delayedCallTween.isActive());
    seconds(0.76);  // 1.6 s: still fully visible
    EXPECT_FLOAT_EQ(label->color().a, 1.0f);
    seconds(0.16);  // fading
    EXPECT_LT(label->color().a, 1.0f);
    EXPECT_LT(image->color().a, 0.8f);
    EXPECT_TRUE(shown());
    seconds(0.2);  // 1.96 s: faded and hidden
    EXPECT_FALSE(shown());
    EXPECT_FALSE(tip->isyc);
    EXPECT_FLOAT_EQ(label->color().a, 0.0f);

    // The alpha values ended at 0 and the panel is hidden, so this also shows that a finished tip
    // can start a full new cycle.
    raise("again");  // the next one slides in from below again
    EXPECT_FLOAT_EQ(y(), kRestY - 200.0f);
    EXPECT_EQ(history->shown(), (std::vector<std::string>{"背包满了，请去刮掉鱼鳞吧", "again"}));
}

TEST_F(TextTipTest, SecondMessageWhileHoldingReplacesTheTextWithoutANewSlide) {
    raise("first");
    seconds(1.0);
    raise("second");
    EXPECT_EQ(label->text(), "second");
    EXPECT_FLOAT_EQ(y(), kRestY);
    // 2.8 s after the first message the tip is still up, although a single message is gone by 1.96
    // s: the second one restarted the hold.
    seconds(1.8);
    EXPECT_TRUE(shown());
    seconds(0.16);  // about 1.9 s after the second message
    EXPECT_FALSE(shown());
}

TEST_F(TextTipTest, MessageDuringTheFadeRestoresTheTipAndKeepsItUp) {
    raise("first");
    seconds(1.72);  // inside the 0.3 s fade
    ASSERT_LT(label->color().a, 1.0f);
    raise("second");
    EXPECT_FLOAT_EQ(label->color().a, 1.0f);
    EXPECT_FLOAT_EQ(image->color().a, 0.8f);
    // Longer than the whole fade. If the old fade were still running, it would have hidden the
    // panel by now.
    seconds(0.5);
    EXPECT_TRUE(shown());
    EXPECT_FLOAT_EQ(label->color().a, 1.0f);
    EXPECT_FLOAT_EQ(y(), kRestY);
    seconds(1.5);
    EXPECT_FALSE(shown());
}

TEST_F(TextTipTest, TheHoldRunsOnRealTime) {
    raise("paused");
    seconds(0.84);
    ASSERT_TRUE(tip->isyc);
    tw->setTimeScale(0.0f);
    // With game time stopped, the hold is still running 0.7 s after the pause began.
    seconds(0.7);
    EXPECT_TRUE(tip->delayedCallTween.isActive());
    seconds(0.14);  // 0.84 s real: the hold is over and the fade has begun (on game time, so it stands)
    EXPECT_FALSE(tip->delayedCallTween.isActive());
    // The fade has started but cannot advance at time scale 0, so the panel stays shown.
    EXPECT_TRUE(Tweens::of(*tw).isTweening(*label));
    EXPECT_TRUE(shown());
}

TEST_F(TextTipTest, NobodyShowsATipWhileTheTipIsInactive) {
    tip->gameObject().setActive(false);
    raise("unseen");
    EXPECT_FALSE(shown());
    // The history lists only messages that were displayed, so an unseen one leaves no entry.
    EXPECT_TRUE(history->shown().empty());
}

TEST(TextTipSetup, ALabelWithoutAPanelIsReported) {
    TestWorld tw;
    GameObject* host = tw->createObject("Tips");
    host->setActive(false);
    auto* tip = host->addComponent<TextTip>();
    // This label has no parent, so there is no panel for the tip to move or hide.
    tip->tipText = tw->createObject("Loose Text")->addComponent<Text>();
    host->setActive(true);
    ASSERT_FALSE(tw.log.lines.empty());
    EXPECT_NE(tw.log.lines.back().text.find("must sit on the tip panel"), std::string::npos);
    EventCenter::Instance().TriggerEventListener<std::string>("提示文本", "ignored");  // and a tip does no harm
    // The text stays empty, so the event did not reach the label after the failed setup.
    EXPECT_EQ(tip->tipText->text(), "");
}

}  // namespace

// The handlers: clip lengths from the animator's controller, group lengths and their
// cache, concurrent and sequential starts (sequences in real time), stops and warnings.
#include "animation/concurrent_animation_handler.h"
#include "animation/entity_animation_handler.h"
#include "animation/sequential_animation_handler.h"
#include "animation_world.h"

#include <gtest/gtest.h>

namespace fg::test {
namespace {

// A single puppet with an animator and the handler that drives it, using two clips of known
// length.
class EntityHandlerTest : public ::testing::Test {
protected:
    AnimationWorld aw;
    Animator* animator = nullptr;
    EntityAnimationHandler* handler = nullptr;

    // Passing false leaves the animator without a controller, for the test of that case.
    void build(bool withController = true) {
        auto controller = std::make_shared<AnimatorController>();
        controller->clips = {aw.clip("wave", 0.75f), aw.clip("nod", 0.4f)};
        GameObject* o = aw.tw->createObject("Puppet");
        animator = addConfigured<Animator>(o, [&](Animator& a) {
            if (withController) a.setController(controller);
        });
        handler = o->addComponent<EntityAnimationHandler>();
    }
};

// A name the controller lacks gives -1 and a warning, while an empty name throws.
TEST_F(EntityHandlerTest, LengthsAreThoseOfTheControllersClips) {
    build();
    EXPECT_FLOAT_EQ(handler->getAnimationLength("wave"), 0.75f);
    EXPECT_FLOAT_EQ(handler->getAnimationLength("nod"), 0.4f);
    EXPECT_FLOAT_EQ(handler->getAnimationLength("dance"), -1.0f);
    // The controller was given no name, which is why two blanks stand together in the expected
    // text.
    EXPECT_TRUE(aw.tw.log.contains(
        LogLevel::Warning, "[EntityAnimationHandler] Animation \"dance\" does not exist in  (AnimatorController)!"));
    EXPECT_THROW(handler->getAnimationLength(""), std::out_of_range);
}

// Follows one animator through play, repeat, stop and play again. Stopping works by setting the
// speed to 0, so the clip and its time stay where they are.
TEST_F(EntityHandlerTest, PlayingContinuesAStateAndStoppingFreezesThePoseUntilTheNextPlay) {
    build();
    handler->playAnimation("wave");
    aw.frames(3);
    handler->playAnimation("wave");  // the state block's call of every frame goes on
    // Three frames of 0.1 s. Had the second call restarted the clip, the time would be back at 0.
    EXPECT_NEAR(animator->stateTime(), 0.3f, 1e-4f);
    EXPECT_EQ(handler->getCurrentAnimation(), "wave");
    handler->stopAllAnimations();
    EXPECT_EQ(animator->speed(), 0.0f);
    EXPECT_EQ(handler->getCurrentAnimation(), "");
    aw.frames(2);
    EXPECT_NEAR(animator->stateTime(), 0.3f, 1e-4f);  // frozen where it was
    // Playing has to set the speed back to 1, or the new clip would stay frozen as well.
    handler->playAnimation("nod");
    EXPECT_EQ(animator->speed(), 1.0f);
    EXPECT_EQ(animator->currentState(), "nod");
    // An unknown name leaves the running clip alone.
    handler->playAnimation("dance");
    EXPECT_EQ(animator->currentState(), "nod");
}

// With no controller even the empty name gives -1, where the test above expects it to throw. The
// empty log shows that no warning is given either.
TEST_F(EntityHandlerTest, WithoutAControllerNothingPlaysAndEveryLengthIsMinusOneSilently) {
    build(false);
    handler->playAnimation("wave");
    EXPECT_EQ(animator->currentState(), "");
    EXPECT_FLOAT_EQ(handler->getAnimationLength("wave"), -1.0f);
    EXPECT_FLOAT_EQ(handler->getAnimationLength(""), -1.0f);
    EXPECT_TRUE(aw.tw.log.lines.empty());
}

// Groups of three entries on fake handlers of 1.5, 0.5 and -1 seconds.
class GroupHandlerTest : public ::testing::Test {
protected:
    AnimationWorld aw;
    FakeHandler* parts = nullptr;

    void SetUp() override {
        parts = aw.tw->createObject("Parts")->addComponent<FakeHandler>();
        // "missing" gets no length here, so the fake answers -1 for it.
        parts->lengths = {{"long", 1.5f}, {"short", 0.5f}};
    }
    // Puts a handler of the given type on its own object, with one group of three entries. They
    // all use the same fake, so its counters add up the calls of the whole group.
    template <class Handler>
    Handler* group(const std::string& name) {
        GameObject* o = aw.tw->createObject("Group");
        return addConfigured<Handler>(o, [&](Handler& h) {
            h.groups().push_back({});
            h.groups().back().AnimationGroupName = name;
            for (const char* entry : {"long", "short", "missing"}) h.groups().back().animations.push_back({entry, parts});
        });
    }
};

// The longest of 1.5, 0.5 and -1 is 1.5. The sum takes 1.5 + 0.5 = 2.0 and leaves out the -1,
// which would otherwise shorten it to 1.0.
TEST_F(GroupHandlerTest, AConcurrentGroupLastsItsLongestEntryAndASequentialOneTheirPositiveSum) {
    auto* together = group<ConcurrentAnimationHandler>("hop");
    auto* inTurn = group<SequentialAnimationHandler>("hop");
    EXPECT_FLOAT_EQ(together->getAnimationLength("hop"), 1.5f);
    EXPECT_FLOAT_EQ(inTurn->getAnimationLength("hop"), 2.0f);
    EXPECT_FLOAT_EQ(together->getAnimationLength("skip"), -1.0f);
    EXPECT_TRUE(aw.tw.log.contains(
        LogLevel::Warning, "[EntityAnimationHandler] Animation \"skip\" does not exist in Group Concurrent Animation Handler!"));
    inTurn->getAnimationLength("skip");
    EXPECT_TRUE(aw.tw.log.contains(
        LogLevel::Warning, "[EntityAnimationHandler] Animation \"skip\" does not exist in Group Sequential Animation Handler!"));
    EXPECT_THROW(together->getAnimationLength(""), std::out_of_range);
}

// The length of "long" is doubled after the cache is built: the cached answer stays 1.5, and live
// testing, which measures again, gives 3.0.
TEST_F(GroupHandlerTest, TheCacheKeepsTheFirstLengthsUnlessLiveTestingIsOn) {
    auto* together = group<ConcurrentAnimationHandler>("hop");
    aw.frames(1);  // first start builds the cache
    parts->lengths["long"] = 3.0f;
    EXPECT_FLOAT_EQ(together->getAnimationLength("hop"), 1.5f);
    together->setLiveTesting(true);
    EXPECT_FLOAT_EQ(together->getAnimationLength("hop"), 3.0f);
    // In live testing an unknown group throws, where the cached lookup gives -1 and a warning.
    EXPECT_THROW(together->getAnimationLength("skip"), std::out_of_range);
}

// Having no groups counts as a valid setup: length, play and stop all pass without a log line.
TEST_F(GroupHandlerTest, AHandlerWithoutGroupsAnswersMinusOneWithoutAWarning) {
    auto* empty = aw.tw->createObject("Empty")->addComponent<SequentialAnimationHandler>();
    EXPECT_FLOAT_EQ(empty->getAnimationLength("anything"), -1.0f);
    empty->playAnimation("anything");
    empty->stopAllAnimations();
    EXPECT_TRUE(aw.tw.log.lines.empty());
}

TEST_F(GroupHandlerTest, AConcurrentGroupStartsEveryEntryAtOnceAndStopsThemAll) {
    auto* together = group<ConcurrentAnimationHandler>("hop");
    together->stopAllAnimations();  // nothing played yet: nothing happens
    EXPECT_EQ(parts->stops, 0);
    together->playAnimation("hop");
    EXPECT_EQ(parts->playedNames(), (std::vector<std::string>{"long", "short", "missing"}));
    together->stopAllAnimations();
    // One stop for each entry, all counted by the one fake.
    EXPECT_EQ(parts->stops, 3);
    EXPECT_EQ(together->getCurrentAnimation(), "hop");  // kept after the stop
}

// Expects starts at 0, 1.5 and 2.0 s, each being the summed length of the entries before it.
TEST_F(GroupHandlerTest, ASequentialGroupStartsItsEntriesAfterTheRealTimeOfThoseBefore) {
    auto* inTurn = group<SequentialAnimationHandler>("hop");
    aw.tw->setTimeScale(0.25f);  // game time crawls; the sequence keeps to real time
    inTurn->playAnimation("hop");
    // This is 3 s of real time but only 0.75 s of game time, so a sequence run on game time would
    // not reach its second entry.
    aw.frames(300, 0.01);
    ASSERT_EQ(parts->plays.size(), 3u);
    EXPECT_EQ(parts->playedNames(), (std::vector<std::string>{"long", "short", "missing"}));
    // The tolerance is a little over one frame of 0.01 s, since a start can only happen on a
    // frame.
    EXPECT_NEAR(parts->plays[0].realTime, 0.01f, 0.011f);
    EXPECT_NEAR(parts->plays[1].realTime, 1.5f, 0.011f);
    EXPECT_NEAR(parts->plays[2].realTime, 2.0f, 0.011f);
}

// The second call doesn't replace the first, so both sequences start "long" in the first frame.
TEST_F(GroupHandlerTest, PlayingASequenceTwiceSchedulesItTwiceAndStoppingCancelsAllOfIt) {
    auto* inTurn = group<SequentialAnimationHandler>("hop");
    inTurn->playAnimation("hop");
    inTurn->playAnimation("hop");
    aw.frames(1, 0.01);
    EXPECT_EQ(parts->playedNames(), (std::vector<std::string>{"long", "long"}));
    inTurn->stopAllAnimations();
    // Stops are counted by entry, not by scheduled run: three, although two sequences were
    // pending.
    EXPECT_EQ(parts->stops, 3);
    // Runs 3 s, past the 2 s at which the last pending entry would have started, to show that none
    // is left.
    aw.frames(300, 0.01);
    EXPECT_EQ(parts->plays.size(), 2u);
}

// A group's entry may be another group handler. "twice" lasts 1.5 + 1.5 = 3 s, and the broken
// group beside it does no harm until its own length is asked for.
TEST_F(GroupHandlerTest, GroupsNestAndAnEntryWithoutAHandlerIsAnErrorForTheStateToCatch) {
    auto* inner = group<ConcurrentAnimationHandler>("hop");
    auto* outer = addConfigured<SequentialAnimationHandler>(aw.tw->createObject("Outer"), [&](SequentialAnimationHandler& h) {
        h.groups().push_back({});
        h.groups().back().AnimationGroupName = "twice";
        h.groups().back().animations = {{"hop", inner}, {"hop", inner}};
        h.groups().push_back({});
        h.groups().back().AnimationGroupName = "broken";
        h.groups().back().animations = {{"hop", nullptr}};
        h.setLiveTesting(true);
    });
    EXPECT_FLOAT_EQ(outer->getAnimationLength("twice"), 3.0f);
    EXPECT_THROW(outer->getAnimationLength("broken"), std::runtime_error);
}

}  // namespace
}  // namespace fg::test

// The state machine: priorities and the default state, block lengths and interrupts,
// triggers, conditions, overrides and the caught-and-logged block errors.
#include "animation/animation_state_master.h"
#include "animation_world.h"

#include <gtest/gtest.h>

namespace fg::test {
namespace {

using Strings = std::vector<std::string>;

// Shared by the tests that run whole characters. States are listed from highest priority to lowest
// with the default last, and the handler in aw supplies clip lengths and records what was played.
class StateMasterTest : public ::testing::Test {
protected:
    AnimationWorld aw;
    // Walk (while "walking") above Idle (the default, 0.3 s).
    FlagMaster* walkAndIdle() {
        // A state is given as its name, its blocks and an optional play condition; the last
        // argument of character sets the starting flags.
        FlagMaster* m = aw.character({aw.state("Walk", {{"walk_clip"}}, {"walking", true}), aw.state("Idle", {{"idle_clip"}})},
                                     {{"walking", false}});
        aw.handler->lengths = {{"walk_clip", 0.5f}, {"idle_clip", 0.3f}};
        return m;
    }
};

TEST_F(StateMasterTest, TheDefaultStateLoopsAndAHigherStateTakesOverWhenItsConditionHolds) {
    FlagMaster* m = walkAndIdle();
    EXPECT_EQ(aw.current(*m), "<none>");  // nothing before the first frame
    aw.frames(1);
    EXPECT_EQ(aw.current(*m), "Idle");
    // 0.3 s at 0.1 s frames: three frames of playing, then the default restarts.
    aw.frames(5);
    EXPECT_EQ(aw.current(*m), "Idle");
    EXPECT_GE(aw.handler->stops, 1);
    m->flags["walking"] = true;
    aw.frames(1);
    EXPECT_EQ(aw.current(*m), "Walk");
    EXPECT_EQ(aw.handler->plays.back().name, "walk_clip");
    // A complete state whose condition still holds is held (idle, playing nothing).
    const std::size_t before = aw.handler->plays.size();
    // Walk lasts 0.5 s, so eight more frames of 0.1 s run past its end. A play in every frame
    // would add eight entries, which the strict bound below rules out.
    aw.frames(8);
    EXPECT_EQ(aw.current(*m), "Walk");
    EXPECT_LT(aw.handler->plays.size(), before + 8);
    m->flags["walking"] = false;
    aw.frames(1);
    EXPECT_EQ(aw.current(*m), "Idle");
}

TEST_F(StateMasterTest, AStateBelowTheRunningOneNeverTakesOverWhileItRuns) {
    FlagMaster* m = aw.character({aw.state("Top", {{"top"}}), aw.state("Middle", {{"mid"}}, {"middle", true}),
                                  aw.state("Idle", {{"idle"}})},
                                 {{"middle", false}});
    aw.handler->lengths = {{"top", 1.0f}, {"mid", 0.5f}, {"idle", 1.0f}};
    aw.frames(1);
    // Top has no play condition, so it starts only through this trigger. It stands above Idle, so
    // the call needs no force argument.
    m->TriggerAnimationState("Top");
    m->flags["middle"] = true;
    // Three frames use 0.3 s of Top's 1 s, so Middle has to wait although its condition already
    // holds.
    aw.frames(3);
    EXPECT_EQ(aw.current(*m), "Top");
    aw.frames(8);  // Top ends after 1 s; Middle's condition holds and takes its turn
    EXPECT_EQ(aw.current(*m), "Middle");
}

TEST_F(StateMasterTest, BlocksPlayInOrderForTheirLengthsAndZeroLengthBlocksTakeOneFrameEach) {
    FlagMaster* m = aw.character({aw.state("Combo", {{"a"}, {"none"}, {"b"}}), aw.state("Idle", {{"idle"}})});
    aw.handler->lengths = {{"a", 0.25f}, {"b", 0.15f}, {"none", 0.0f}, {"idle", 5.0f}};
    aw.frames(1);
    m->TriggerAnimationState("Combo", true);
    // Clearing after the trigger drops Idle's earlier play, so the list holds just the frames
    // counted below.
    aw.handler->plays.clear();
    // Eight frames leave two for Idle: b plays in frame 5 and ends in frame 6, then idle plays in
    // frames 7 and 8.
    aw.frames(8);
    // a: 0.25 s -> plays in frames 1-2 (0.15 left, 0.05 left), ends in frame 3; the
    // 0-length block is skipped in frame 4; b plays one frame and ends the next.
    EXPECT_EQ(aw.handler->playedNames(), (Strings{"a", "a", "b", "idle", "idle"}));
    EXPECT_EQ(aw.current(*m), "Idle");
}

TEST_F(StateMasterTest, InterruptsEndBlocksAndPlayTillInterruptBlocksLastUntilThen) {
    // In the hold block the first true makes it last until its interrupt, and the pair after it is
    // that interrupt: the flag stop being true.
    FlagMaster* m = aw.character(
        {aw.state("Hold", {{"hold", true, {"stop", true}}, {"after"}}), aw.state("Idle", {{"idle"}})}, {{"stop", false}});
    aw.handler->lengths = {{"hold", 0.1f}, {"after", 10.0f}, {"idle", 1.0f}};
    aw.frames(1);
    m->TriggerAnimationState("Hold", true);
    // Fifty frames are 5 s against a clip length of 0.1 s, so a block that ended by its length
    // would be long gone.
    aw.frames(50);
    EXPECT_EQ(m->GetCurrentState()->CurrentBlock()->name(), "hold");  // its own length does not count
    m->flags["stop"] = true;
    aw.frames(2);
    EXPECT_EQ(m->GetCurrentState()->CurrentBlock()->name(), "after");
}

TEST_F(StateMasterTest, ABlockWhoseInterruptIsMetAtItsStartPlaysExactlyOneFrame) {
    // The flag is true from the start and blink lasts 5 s, so within two frames only the interrupt
    // can end it.
    FlagMaster* m =
        aw.character({aw.state("Blink", {{"blink", false, {"now", true}}}), aw.state("Idle", {{"idle"}})}, {{"now", true}});
    aw.handler->lengths = {{"blink", 5.0f}, {"idle", 5.0f}};
    aw.frames(1);
    m->TriggerAnimationState("Blink", true);
    aw.handler->plays.clear();
    aw.frames(2);
    EXPECT_EQ(aw.handler->playedNames(), (Strings{"blink", "idle"}));
}

TEST_F(StateMasterTest, AnEmptyStateCompletesAtOnceAndTheDefaultTakesOverInTheSameFrame) {
    FlagMaster* m = aw.character({aw.state("Empty", {}, {"go", true}), aw.state("Idle", {{"idle"}})}, {{"go", false}});
    aw.handler->lengths = {{"idle", 5.0f}};
    aw.frames(1);
    m->flags["go"] = true;
    aw.frames(1);
    EXPECT_EQ(aw.current(*m), "Empty");  // held: its condition is met
    // Clearing the flag takes away what held the state, and the forced trigger enters it afresh.
    // With no blocks to play, it gives way to Idle within the single frame that follows.
    m->flags["go"] = false;
    m->TriggerAnimationState("Empty", true);
    aw.frames(1);
    EXPECT_EQ(aw.current(*m), "Idle");
}

TEST_F(StateMasterTest, TwoBlocksOfOneClipNameRunAsOne) {
    FlagMaster* m = aw.character({aw.state("Twice", {{"same"}, {"same"}}), aw.state("Idle", {{"idle"}})});
    aw.handler->lengths = {{"same", 0.15f}, {"idle", 5.0f}};
    aw.frames(1);
    m->TriggerAnimationState("Twice", true);
    aw.handler->plays.clear();
    // The 0.15 s clip plays in one frame, has 0.05 s left and ends in the next. A second block
    // running by itself would add another "same" to the list.
    aw.frames(4);
    // The second block is not started: the first, complete, stands in for it.
    EXPECT_EQ(aw.handler->playedNames(), (Strings{"same", "idle"}));
}

TEST_F(StateMasterTest, TriggersRespectPriorityUnlessForcedAndRestartTheCurrentState) {
    FlagMaster* m = aw.character({aw.state("High", {{"high"}}), aw.state("Low", {{"low"}}), aw.state("Idle", {{"idle"}})});
    aw.handler->lengths = {{"high", 1.0f}, {"low", 1.0f}, {"idle", 1.0f}};
    m->TriggerAnimationState("High");  // before the first frame: ignored
    aw.frames(1);
    EXPECT_EQ(aw.current(*m), "Idle");
    m->TriggerAnimationState("High");
    // No frame runs between the trigger and this check: an accepted trigger changes the current
    // state within the call.
    EXPECT_EQ(aw.current(*m), "High");
    m->TriggerAnimationState("Low");
    EXPECT_EQ(aw.current(*m), "High");  // below the running state: refused
    aw.frames(5);
    m->TriggerAnimationState("High");  // the current state restarts from its first block
    // Five frames before the second trigger and nine after it make 1.4 s, past High's 1 s. High
    // can still be current only because the trigger set it back to its start; the nine frames
    // alone take 0.9 s.
    aw.frames(9);
    EXPECT_EQ(aw.current(*m), "High");
    // The second argument forces the change, so Low replaces the running High that refused it
    // above.
    m->TriggerAnimationState("Low", true);
    EXPECT_EQ(aw.current(*m), "Low");
    m->TriggerAnimationState("Nope");
    EXPECT_TRUE(aw.tw.log.contains(
        LogLevel::Error, "Could not trigger animation 'Nope'! Animation could be missing from Animation State Master of Hero."));
    EXPECT_EQ(aw.current(*m), "Low");
}

TEST_F(StateMasterTest, ConditionPairsCompareWithTheirValueBlankNamesAreNotMetAndUnknownOnesReadFalse) {
    FlagMaster* m = aw.character({aw.state("Idle", {{"idle"}})}, {{"flag", false}});
    aw.frames(1);
    EXPECT_TRUE(m->IsConditionMet(ConditionNameValuePair{"flag", false}));
    EXPECT_FALSE(m->IsConditionMet(ConditionNameValuePair{"flag", true}));
    EXPECT_TRUE(m->IsConditionMet(ConditionNameValuePair{"  flag ", false}));  // blanks around the name are ignored
    EXPECT_FALSE(m->IsConditionMet(ConditionNameValuePair{"   ", false}));
    EXPECT_FALSE(m->IsConditionMet(ConditionNameValuePair{"", false}));
    // Nothing so far may have logged, blank names included. This loop has to stay ahead of the
    // "ghost" lookups, which do log.
    for (const LogLine& line : aw.tw.log.lines) ADD_FAILURE() << line.text;
    EXPECT_FALSE(m->IsConditionMet(ConditionNameValuePair{"ghost", true}));
    EXPECT_TRUE(m->IsConditionMet(ConditionNameValuePair{"ghost", false}));  // an unknown name reads false
    EXPECT_TRUE(m->IsConditionMet(ConditionNameValuePair{" ghost", false}));
    EXPECT_FALSE(m->IsConditionMet(std::string_view("ghost")));
    // Each of the four lookups logs once. The one written " ghost" counts too, because the message
    // carries the trimmed name.
    EXPECT_EQ(aw.tw.log.count("Condition 'ghost' not found in condition list of Hero!"), 4u);
    // Asking for an unknown name does not add it to the table.
    EXPECT_EQ(m->ConditionNames(), (Strings{"flag"}));
}

// A condition reads a partner that comes into being after the table was built: the
// master rebuilds the table and asks again.
class LatePartnerMaster : public AnimationStateMaster {
public:
    // Points at a value the test owns; while it is null, the condition below throws.
    int* partner = nullptr;
    int builds = 0;

protected:
    void PopulateConditionDictionary() override {
        ++builds;
        // A rebuild runs this again, and insert_or_assign replaces the entry already there. The
        // lambda reads partner at each call, so a partner set later is seen without another
        // rebuild.
        Conditions.insert_or_assign("ready", [this] {
            if (!partner) throw MissingReference("no partner");
            return *partner > 0;
        });
    }
};

TEST_F(StateMasterTest, AConditionMissingItsPartnerRebuildsTheTableOnceAndAFailureAgainIsLogged) {
    GameObject* o = aw.tw->createObject("Late");
    auto* m = o->addComponent<LatePartnerMaster>();
    EXPECT_FALSE(m->IsConditionMet("ready"));
    // One build serves the first lookup and the second follows the MissingReference. The condition
    // then fails again, and the master logs it and answers false instead of building a third time.
    EXPECT_EQ(m->builds, 2);
    EXPECT_TRUE(aw.tw.log.contains(LogLevel::Error, "Condition 'ready' of Late could not be evaluated: no partner"));
    int value = 1;
    m->partner = &value;
    EXPECT_TRUE(m->IsConditionMet("ready"));
}

TEST_F(StateMasterTest, ABlockErrorIsLoggedOnceAndTheStateGoesOnWithItsNextBlock) {
    // The first block has an empty clip name, which is what makes it fail; the second is sound and
    // must still play.
    FlagMaster* m = aw.character({aw.state("Broken", {{""}, {"fine"}}), aw.state("Idle", {{"idle"}})});
    aw.handler->lengths = {{"fine", 0.15f}, {"idle", 5.0f}};
    aw.frames(1);
    m->TriggerAnimationState("Broken", true);
    aw.handler->plays.clear();
    aw.frames(4);
    EXPECT_EQ(aw.tw.log.count("An Animation or Animation Handler is Missing from an Execution Block in 'Broken' Animation State!"),
              1u);
    EXPECT_EQ(aw.handler->playedNames(), (Strings{"fine", "idle"}));
    // A handler that throws while playing is caught at the same place.
    aw.handler->throwOnPlay = true;
    m->TriggerAnimationState("Broken", true);
    aw.frames(3);
    // One message comes from the first run and two from this one: the blank block again, then
    // "fine", whose play now throws. The text names 'Broken', so errors in another state would not
    // be counted here.
    EXPECT_EQ(aw.tw.log.count("An Animation or Animation Handler is Missing from an Execution Block in 'Broken' Animation State!"),
              3u);
    EXPECT_EQ(aw.current(*m), "Idle");
}

TEST_F(StateMasterTest, BlocksWithoutAHandlerTakeTheMastersDefaultHandlerAndKeepIt) {
    FlagMaster* m = aw.character({aw.state("Idle", {{"idle"}})});
    aw.handler->lengths = {{"idle", 1.0f}};
    ASSERT_EQ(m->defaultAnimationHandler(), aw.handler);
    aw.frames(1);
    // After one frame the block itself holds the handler, so the default is written into the block
    // and not just used for that play.
    EXPECT_EQ(m->GetState("Idle")->blockExecutionOrder[0]->animationHandler.get(), aw.handler);
}

TEST_F(StateMasterTest, AStateNameMissingFromTheActiveStatesIsLoggedAndTheActiveStatesRebuilt) {
    FlagMaster* m = aw.character({aw.state("Idle", {{"idle"}})});
    aw.frames(1);
    // An unknown name gives nullptr besides the logged error, so a caller has to test the result
    // unless it knows that the state exists.
    EXPECT_EQ(m->GetState("Elsewhere"), nullptr);
    EXPECT_TRUE(aw.tw.log.contains(LogLevel::Error, "Could not find Elsewhere animation state in active states."));
}

// Adds a character whose Jump state the tests override. SetUp runs no frame, so a test decides
// whether handlers are assigned before or after the first one.
class OverrideTest : public StateMasterTest {
protected:
    FlagMaster* master = nullptr;
    // Kept so that a test can compare addresses and tell the original definition from a copy.
    std::shared_ptr<AnimationState> defaultJump;

    void SetUp() override {
        defaultJump = aw.state("Jump", {{"jump"}});
        master = aw.character({defaultJump, aw.state("Idle", {{"idle"}})});
        // Lengths for flip and spin are set here as well, although these clips appear only in the
        // overriding states.
        aw.handler->lengths = {{"jump", 0.2f}, {"flip", 0.2f}, {"spin", 0.2f}, {"idle", 5.0f}};
    }
    // Puts the handler on an object of its own. The key set here is the one it is assigned under
    // when AssignOverrideHandler gets no key, as the later removal of "tricks" shows.
    AnimationStateOverrideHandler* overrides(const std::string& key, std::vector<std::shared_ptr<AnimationState>> states) {
        auto* h = aw.tw->createObject("Overrides " + key)->addComponent<AnimationStateOverrideHandler>();
        h->setKey(key);
        h->editStates() = std::move(states);
        return h;
    }
    // Reads the definition of Jump now in force, without having to play it.
    std::string jumpClip() { return master->GetState("Jump")->blockExecutionOrder.front()->name(); }
};

TEST_F(OverrideTest, AnOverrideTakesEffectTheNextTimeItsStateIsEntered) {
    aw.frames(1);
    master->TriggerAnimationState("Jump", true);
    aw.frames(1);
    master->AssignOverrideHandler(*overrides("tricks", {aw.state("Jump", {{"flip"}})}));
    aw.frames(1);
    EXPECT_EQ(aw.handler->plays.back().name, "jump");  // the running state is left as it was
    // Jump lasts 0.2 s, so three more frames see it out, and the trigger below enters the state
    // anew.
    aw.frames(3);
    master->TriggerAnimationState("Jump", true);
    aw.frames(1);
    EXPECT_EQ(aw.handler->plays.back().name, "flip");
    master->RemoveOverrideHandler("tricks");
    // No frame has run since the removal, so the definition changes back within the call, even
    // though the 0.2 s flip has played for just one frame.
    EXPECT_EQ(jumpClip(), "jump");
    EXPECT_NE(master->GetState("Jump"), defaultJump.get());  // a fresh copy of the default definition
}

TEST_F(OverrideTest, TheLaterHandlerWinsAndReassigningAKeyKeepsItsPlace) {
    AnimationStateOverrideHandler* first = overrides("a", {aw.state("Jump", {{"flip"}})});
    AnimationStateOverrideHandler* second = overrides("b", {aw.state("Jump", {{"spin"}})});
    master->AssignOverrideHandler(*first);
    master->AssignOverrideHandler(*second);
    EXPECT_EQ(jumpClip(), "spin");
    master->AssignOverrideHandler(*first, "a");  // "a" stays first, so "b" still wins
    EXPECT_EQ(jumpClip(), "spin");
    // The next line dereferences this result, so the test must stop here if it is empty.
    ASSERT_TRUE(master->assignedOverrideHandlers());
    EXPECT_EQ(master->assignedOverrideHandlers()->front().first, "a");
    // With "b" gone the override from "a" shows again, so removing one handler does not bring back
    // the default while another still covers the state.
    master->RemoveOverrideHandler("b");
    EXPECT_EQ(jumpClip(), "flip");
    master->RemoveOverrideHandler("never");  // silently re-applies what is left
    EXPECT_EQ(jumpClip(), "flip");
    EXPECT_FALSE(aw.tw.log.contains("Could not remove"));
}

TEST_F(OverrideTest, OverrideMistakesAreLoggedAndChangeNothing) {
    // No handler has been assigned yet, and this is the case that warns. Once one has been,
    // removing an unknown key stays silent, as in the test above.
    master->RemoveOverrideHandler("early");
    EXPECT_TRUE(aw.tw.log.contains(LogLevel::Warning,
                                   "Could not remove Override Handler early as it does not exist in the assigned override "
                                   "handler list of the Hero Animation State Handler!"));
    // An override can only replace a state the master already has; it cannot add a new one.
    master->AssignOverrideHandler(*overrides("x", {aw.state("Swim", {{"flip"}})}));
    EXPECT_TRUE(aw.tw.log.contains(LogLevel::Error,
                                   "Could not override Swim Animation State for 'Hero' as the state does not exist in the "
                                   "Master Animation State Stack!"));
    EXPECT_EQ(master->GetState("Swim"), nullptr);
    EXPECT_EQ(jumpClip(), "jump");
}

TEST(AnimationStateCopy, ACopySharesTheBlocksButNotTheConditionOrTheProgress) {
    AnimationState original;
    original.name = "Run";
    original.playCondition = {"fast", false};
    original.blockExecutionOrder.push_back(std::make_shared<AnimationStateBlock>());
    AnimationState copy(original);
    EXPECT_EQ(copy.name, "Run");
    // This compares pointers: both states hold the same block object, so a change made to a block
    // through one state shows in the other.
    EXPECT_EQ(copy.blockExecutionOrder[0], original.blockExecutionOrder[0]);
    // The condition is copied by value, so renaming it in the copy leaves "fast" in the original.
    copy.playCondition.name = "slow";
    EXPECT_EQ(original.playCondition.name, "fast");
    EXPECT_FALSE(copy.IsComplete());
    EXPECT_EQ(copy.CurrentBlock(), nullptr);
}

}  // namespace
}  // namespace fg::test

// Timed routines: first step at once, the four waits, nesting, and the ways they stop.
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace fg;
using namespace fg::test;
using ::testing::ElementsAre;

namespace {

// Exercises the routine scheduler with small coroutines that note each step in a vector or counter
// owned by the test. A test starts them on a Host component, moves the world on with
// tw.frames(count, seconds per frame), and compares the notes with the expected order. The
// coroutines keep references to the test's variables, so these must outlive every step that still
// runs. Handles are often passed by reference too, because startRoutine runs the first step before
// it returns the handle.
class Host : public Component {};

// Waits after the last number as well: with n = 3 it notes 0 at the start, 1 and 2 on the next two
// frames, and ends on the third.
Routine countFrames(std::vector<int>& out, int n) {
    for (int i = 0; i < n; ++i) {
        out.push_back(i);
        co_await WaitFrame{};
    }
}

// The name is taken by value because the coroutine's frame then holds its own copy. A reference to
// the caller's temporary string would dangle after the first wait.
Routine waitThen(std::vector<std::string>& out, std::string name, float seconds, bool real) {
    out.push_back(name + ":begin");
    if (real) co_await WaitRealSeconds{seconds};
    else co_await WaitSeconds{seconds};
    out.push_back(name + ":end");
}

Routine inner(std::vector<std::string>& out) {
    out.push_back("inner:1");
    co_await WaitFrame{};
    out.push_back("inner:2");
}

Routine outer(std::vector<std::string>& out) {
    out.push_back("outer:1");
    // Awaiting a routine, unlike starting one, holds the caller here until the inner one has
    // ended.
    co_await inner(out);
    out.push_back("outer:2");
}

Routine throwsAfterAFrame(int& steps) {
    ++steps;
    co_await WaitFrame{};
    ++steps;
    throw std::runtime_error("routine broke");
}

Routine child(std::vector<std::string>& out) {
    out.push_back("child:1");
    co_await WaitFrame{};
    out.push_back("child:2");
}

Routine startsChild(Component& host, std::vector<std::string>& out) {
    out.push_back("parent:1");
    // The child runs up to its first wait inside this call, so its first note comes before the
    // parent's next one.
    host.startRoutine(child(out));
    out.push_back("parent:after start");
    co_await WaitFrame{};
    out.push_back("parent:2");
    co_await WaitFrame{};
    out.push_back("parent:3");
}

Routine throwsAtOnce() {
    throw std::runtime_error("inner broke");
    // Never reached, but it makes the function a coroutine. Without it the exception would leave
    // the plain call, before there was a Routine to await or start.
    co_return;
}

Routine awaitsThrower(std::vector<std::string>& out) {
    out.push_back("outer:1");
    co_await throwsAtOnce();
    out.push_back("outer:after inner");
}

Routine startsThrower(Component& host, std::vector<std::string>& out) {
    host.startRoutine(throwsAtOnce());
    out.push_back("outer:goes on");
    co_await WaitFrame{};
    out.push_back("outer:2");
}

Routine stopsRoutine(Component& host, RoutineHandle& victim, std::vector<std::string>& out) {
    host.stopRoutine(victim);
    out.push_back("stopper:1");
    co_await WaitFrame{};
    out.push_back("stopper:2");
}

Routine startsItsStopper(Component& host, RoutineHandle& me, std::vector<std::string>& out) {
    // Waiting first lets startRoutine return and the test store the handle, so `me` names this
    // routine by the time it is passed on.
    co_await WaitFrame{};
    host.startRoutine(stopsRoutine(host, me, out));
    out.push_back("starter:rest of step");
    co_await WaitFrame{};
    out.push_back("starter:next step");
}

// Waits before it notes anything, so starting it leaves the vector empty and the first id appears
// on the first frame.
Routine recordsEachFrame(int id, std::vector<int>& out) {
    for (;;) {
        co_await WaitFrame{};
        out.push_back(id);
    }
}

// The count goes up only once the chosen wait is over. The timed waits last 0.001 s, so a single
// 0.05 s frame would end them.
Routine waitsOnceThenCounts(WaitKind kind, int& steps) {
    switch (kind) {
        case WaitKind::Frame: co_await WaitFrame{}; break;
        case WaitKind::PhysicsStep: co_await WaitPhysicsStep{}; break;
        case WaitKind::GameTime: co_await WaitSeconds{0.001f}; break;
        case WaitKind::RealTime: co_await WaitRealSeconds{0.001f}; break;
        case WaitKind::None: break;
    }
    ++steps;
}

// Starts a routine that waits game time, then waits a physics step itself.
Routine startsATimedChild(Component& host, std::vector<std::string>& out) {
    host.startRoutine(waitThen(out, "child", 0.1f, false));
    co_await WaitPhysicsStep{};
    out.push_back("parent:after a step");
}

// Counts its destruction, so a test sees when a routine's frame is gone.
struct Guard {
    int& destroyed;
    ~Guard() { ++destroyed; }
};

Routine guardedSteps(int& steps, int& destroyed) {
    // The guard lives in the coroutine's frame. As the loop has no end, it is destroyed only when
    // the scheduler drops that frame.
    Guard guard{destroyed};
    for (;;) {
        co_await WaitFrame{};
        ++steps;
    }
}

// On its second step stops `other` (which waits behind it) and itself.
Routine stopsInItsStep(Component& host, RoutineHandle& self, RoutineHandle& other, int& destroyed) {
    Guard guard{destroyed};
    co_await WaitFrame{};
    host.stopRoutine(other);
    // Stopping itself doesn't cut the step short: the code runs on to the next wait and must not
    // come back from it.
    host.stopRoutine(self);
    co_await WaitFrame{};
    ADD_FAILURE() << "resumed after stopping itself";
}

struct RoutineTest : ::testing::Test {
    TestWorld tw;
    Host* host = nullptr;
    void SetUp() override { host = tw->createObject("Host")->addComponent<Host>(); }
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOneStepPerFrame) {
    std::vector<int> steps;
    RoutineHandle h = host->startRoutine(countFrames(steps, 3));
    EXPECT_THAT(steps, ElementsAre(0));
    EXPECT_TRUE(tw->routines().isRunning(h));
    tw.frames(1);
    EXPECT_THAT(steps, ElementsAre(0, 1));
    tw.frames(5);
    EXPECT_THAT(steps, ElementsAre(0, 1, 2));
    EXPECT_FALSE(tw->routines().isRunning(h));
    EXPECT_EQ(tw->routines().liveCount(), 0u);
}

TEST_F(RoutineTest, GameTimeWaitsStandStillAtTimeScaleZeroAndRealTimeWaitsDoNot) {
    std::vector<std::string> out;
    host->startRoutine(waitThen(out, "game", 0.5f, false));
    // The two waits are equally long, so only the clock they follow can separate them. After 0.8 s
    // at scale zero the game wait still has its full 0.5 s to go: 24 frames give 0.48 s, and two
    // more pass it.
    host->startRoutine(waitThen(out, "real", 0.5f, true));
    tw->setTimeScale(0.0f);
    tw.frames(40, 0.02);  // 0.8 s of real time
    EXPECT_THAT(out, ElementsAre("game:begin", "real:begin", "real:end"));
    tw->setTimeScale(1.0f);
    tw.frames(24, 0.02);  // 0.48 s of game time
    EXPECT_EQ(out.back(), "real:end");
    tw.frames(2, 0.02);
    EXPECT_EQ(out.back(), "game:end");
}

TEST_F(RoutineTest, WaitSecondsResumesOnTheFirstFrameAtOrPastTheTime) {
    std::vector<std::string> out;
    host->startRoutine(waitThen(out, "w", 0.1f, false));
    // As a double, 0.1f is slightly more than 0.1, while four frames of 0.025 add up to 0.1. An
    // exact comparison in doubles would therefore resume one frame late.
    tw.frames(4, 0.025);  // 0.1 s exactly
    EXPECT_EQ(out.back(), "w:end");
}

TEST_F(RoutineTest, PhysicsStepWaitResumesAfterEachStep) {
    int resumed = 0;
    // The counter is a parameter and not a capture, because a lambda's captures live in the lambda
    // object and not in the coroutine's frame.
    auto routine = [](int& count) -> Routine {
        for (;;) {
            co_await WaitPhysicsStep{};
            ++count;
        }
    };
    host->startRoutine(routine(resumed));
    tw.frames(1, 0.05);  // two 0.02 s steps fit
    EXPECT_EQ(resumed, 2);
    tw.frames(1, 0.01);  // 0.01 carried + 0.01 = one step
    EXPECT_EQ(resumed, 3);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    std::vector<std::string> out;
    host->startRoutine(outer(out));
    EXPECT_THAT(out, ElementsAre("outer:1", "inner:1"));
    // One frame is enough for both last notes: the caller goes on in the same frame in which the
    // inner routine ends.
    tw.frames(1);
    EXPECT_THAT(out, ElementsAre("outer:1", "inner:1", "inner:2", "outer:2"));
}

TEST_F(RoutineTest, StopsByHandleOnDeactivationAndOnDestruction) {
    std::vector<int> a, b, c;
    RoutineHandle ha = host->startRoutine(countFrames(a, 100));
    GameObject* other = tw->createObject("Other");
    Host* second = other->addComponent<Host>();
    second->startRoutine(countFrames(b, 100));
    GameObject* third = tw->createObject("Third");
    third->addComponent<Host>()->startRoutine(countFrames(c, 100));
    tw.frames(1);
    // The first two have noted 0 and 1 by now and stop at once. The third gets one more step,
    // since destroying an object takes effect only at the end of the next frame.
    host->stopRoutine(ha);
    other->setActive(false);
    tw->destroy(third);
    tw.frames(3);
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(b.size(), 2u);
    EXPECT_EQ(c.size(), 3u);  // destruction is carried out at the end of the frame
    EXPECT_EQ(tw->routines().liveCount(), 0u);
    other->setActive(true);  // reactivation does not bring a routine back
    tw.frames(1);
    EXPECT_EQ(b.size(), 2u);
}

TEST_F(RoutineTest, DisablingTheComponentDoesNotStopItsRoutines) {
    std::vector<int> steps;
    host->startRoutine(countFrames(steps, 100));
    // Only the component is switched off; its object stays active, and that is what keeps the
    // routine going: one step at the start and two frames make 3.
    host->setEnabled(false);
    tw.frames(2);
    EXPECT_EQ(steps.size(), 3u);
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLogged) {
    int steps = 0;
    host->startRoutine(throwsAfterAFrame(steps));
    tw.frames(3);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(tw->routines().liveCount(), 0u);
    ASSERT_FALSE(tw.log.lines.empty());
    EXPECT_EQ(tw.log.lines.back().level, LogLevel::Error);
    EXPECT_NE(tw.log.lines.back().text.find("routine broke"), std::string::npos);
}

TEST_F(RoutineTest, RoutineMayStopItselfWhileRunning) {
    int steps = 0;
    RoutineHandle self;
    auto routine = [](int& count, RoutineHandle& me, Host& h) -> Routine {
        for (;;) {
            ++count;
            // The first pass runs inside startRoutine, while `me` is still empty. The second comes
            // on the first frame, when the handle has been stored.
            if (count == 2) h.stopRoutine(me);
            co_await WaitFrame{};
        }
    };
    self = host->startRoutine(routine(steps, self, *host));
    tw.frames(4);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(tw->routines().liveCount(), 0u);
}

TEST_F(RoutineTest, RoutinesStoppedDuringTheFrameDoNotRunAgainAndLoseTheirLocalsByItsEnd) {
    int steps = 0, destroyed = 0;
    RoutineHandle stopper, victim;
    // Started first, so it also waits first and gets its turn before the victim in the same frame.
    // Swapping the two starts would let the victim take a step before it is stopped.
    stopper = host->startRoutine(stopsInItsStep(*host, stopper, victim, destroyed));
    victim = host->startRoutine(guardedSteps(steps, destroyed));
    tw.frames(1);
    EXPECT_EQ(steps, 0) << "stopped before its turn came";
    // Both frames are gone by the end of the frame, including that of the routine that was running
    // when it was stopped.
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(tw->routines().isRunning(stopper));
    EXPECT_FALSE(tw->routines().isRunning(victim));
    EXPECT_EQ(tw->routines().liveCount(), 0u);
    tw.frames(2);
    EXPECT_EQ(steps, 0);
}

TEST_F(RoutineTest, RoutineStartedByAnotherRunsAndWaitsOnItsOwn) {
    std::vector<std::string> out;
    host->startRoutine(startsChild(*host, out));
    EXPECT_THAT(out, ElementsAre("parent:1", "child:1", "parent:after start"));
    tw.frames(1);  // the child began to wait first, so it goes first
    EXPECT_THAT(out, ElementsAre("parent:1", "child:1", "parent:after start", "child:2", "parent:2"));
    tw.frames(1);
    EXPECT_EQ(out.back(), "parent:3");
    EXPECT_EQ(tw->routines().liveCount(), 0u);
}

TEST_F(RoutineTest, RoutineStartedByAnotherKeepsItsOwnKindOfWait) {
    std::vector<std::string> out;
    host->startRoutine(startsATimedChild(*host, out));
    // The 0.03 s frame fits one 0.02 s physics step, which wakes the parent alone. The child,
    // though started within the parent's step, must wait for game time: three more frames bring it
    // to 0.12 s, past its 0.1.
    tw.frames(1, 0.03);  // one physics step, 0.03 s of the child's 0.1
    EXPECT_THAT(out, ElementsAre("child:begin", "parent:after a step"));
    tw.frames(3, 0.03);
    EXPECT_THAT(out, ElementsAre("child:begin", "parent:after a step", "child:end"));
    EXPECT_EQ(tw->routines().liveCount(), 0u);
}

TEST_F(RoutineTest, RoutineStoppedByOneItStartedEndsWhenItsStepEnds) {
    std::vector<std::string> out;
    RoutineHandle starter;
    starter = host->startRoutine(startsItsStopper(*host, starter, out));
    // On the first frame the starter wakes and starts its stopper, which stops it and waits; the
    // starter then finishes its step. The second frame wakes only the stopper, so "starter:next
    // step" never appears.
    tw.frames(3);
    EXPECT_THAT(out, ElementsAre("stopper:1", "starter:rest of step", "stopper:2"));
    EXPECT_FALSE(tw->routines().isRunning(starter));
    EXPECT_EQ(tw->routines().liveCount(), 0u);
}

TEST_F(RoutineTest, ExceptionInANestedRoutineEndsItsCallerAndOneInAStartedRoutineDoesNot) {
    std::vector<std::string> nested, started;
    host->startRoutine(awaitsThrower(nested));
    host->startRoutine(startsThrower(*host, started));
    tw.frames(2);
    EXPECT_THAT(nested, ElementsAre("outer:1"));
    EXPECT_THAT(started, ElementsAre("outer:goes on", "outer:2"));
    EXPECT_EQ(tw->routines().liveCount(), 0u);
    int errors = 0;
    for (const auto& line : tw.log.lines)
        if (line.level == LogLevel::Error && line.text.find("inner broke") != std::string::npos) ++errors;
    // One error comes from each case: the awaited exception passes through the caller and ends it,
    // while the started one ends only the routine that threw.
    EXPECT_EQ(errors, 2);
}

TEST_F(RoutineTest, ManyRoutinesResumeOncePerFrameInTheOrderTheyBeganToWait) {
    constexpr int kCount = 300;
    std::vector<int> out;
    std::vector<RoutineHandle> handles;
    for (int i = 0; i < kCount; ++i) handles.push_back(host->startRoutine(recordsEachFrame(i, out)));
    std::vector<int> expected;
    for (int i = 0; i < kCount; ++i) expected.push_back(i);
    tw.frames(1);
    EXPECT_EQ(out, expected);
    // Takes out 100 of the 300, spread over the whole queue, to show that closing the gaps doesn't
    // change the order of the rest.
    for (int i = 0; i < kCount; i += 3) host->stopRoutine(handles[i]);
    out.clear();
    tw.frames(1);
    std::erase_if(expected, [](int id) { return id % 3 == 0; });
    EXPECT_EQ(out, expected);
}

TEST(RoutineSlotReuse, ARoutineInTheSlotOfAStoppedOneIsNotWokenByTheOldWait) {
    for (WaitKind kind : {WaitKind::Frame, WaitKind::PhysicsStep, WaitKind::GameTime, WaitKind::RealTime}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // A fresh world for each kind of wait, so that no slots or waits are left from the round
        // before.
        TestWorld tw;
        Host* host = tw->createObject("Host")->addComponent<Host>();
        int oldSteps = 0;
        const RoutineHandle old = host->startRoutine(waitsOnceThenCounts(kind, oldSteps));
        host->stopRoutine(old);
        std::vector<int> steps;
        const RoutineHandle reused = host->startRoutine(countFrames(steps, 100));
        // Without the same slot the checks below would prove nothing. The old handle must still
        // read as not running, so a handle can't be judged by its slot alone.
        ASSERT_EQ(reused.slot, old.slot);
        EXPECT_FALSE(tw->routines().isRunning(old));
        tw.frames(2, 0.05);
        EXPECT_EQ(oldSteps, 0);
        // If the old wait woke the new routine as well, there would be more than 3 steps.
        EXPECT_EQ(steps.size(), 3u);  // its first step and one per frame
    }
}

TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
    host->gameObject().setActive(false);
    std::vector<int> steps;
    // The refused start gives a handle that tests false, and the empty vector shows that creating
    // a Routine doesn't run its body.
    EXPECT_FALSE(host->startRoutine(countFrames(steps, 3)));
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(tw.log.lines.back().level, LogLevel::Warning);
}

}  // namespace

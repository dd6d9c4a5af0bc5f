// Tween timing, easing, loops, delays, killing and the two clocks.
#include "platform/render.h"
#include "platform/tween.h"
#include "platform/ui.h"

#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace fg;
using namespace fg::test;

namespace {

// Drives tweens frame by frame and checks the values they write, the frame on which they end and
// the callbacks they run. Most tests use a fixture that adds a Tweens system to a fresh world;
// they start a tween through Tweens::of, adjust it by chained setters, then advance time with
// tw.frames(count, seconds). Expected positions come from easeValue or from linear motion, so they
// can be worked out by hand. Handles and kill calls then cover early ends, destroyed targets and a
// system that is gone.
constexpr float kPi = std::numbers::pi_v<float>;

// The colour and fade tweens take the engine's coloured components directly.
static_assert(ColorTarget<SpriteRenderer> && ColorTarget<Image> && ColorTarget<Text>);

// A component with a colour, standing in for sprites, images and labels.
class Tint : public Component {
public:
    // Starts as opaque white, so a fade to 0 runs alpha from 1 downwards.
    glm::vec4 value{1.0f};
    glm::vec4 color() const { return value; }
    void setColor(const glm::vec4& c) { value = c; }
};

// Starts a tween in its first frame step.
class StartsTween : public Component {
public:
    void onUpdate() override {
        // The flag limits this to one tween; without it each update would start another move on
        // the same transform.
        if (!made) Tweens::of(world()).moveX(transform(), 10.0f, 1.0f).setEase(Ease::Linear);
        made = true;
    }
    bool made = false;
};

// Gives each test its own world with a Tweens system and one object at the origin. The world takes
// ownership of the system, so the raw pointers are valid only as long as tw, and object only until
// a test destroys it.
struct TweenTest : ::testing::Test {
    TestWorld tw;
    Tweens* tweens = nullptr;
    GameObject* object = nullptr;

    void SetUp() override {
        // addSystem returns a more general reference, so the cast recovers the concrete type for
        // calls such as activeCount and kill.
        tweens = static_cast<Tweens*>(&tw->addSystem(std::make_unique<Tweens>(*tw)));
        object = tw->createObject("Thing");
    }
    Transform& transform() { return object->transform(); }
    float y() { return transform().position().y; }
};

// Compares easeValue with closed formulas written out here independently. The exponential case
// needs its own branch at t = 1, because 1 - 2^-10 is about 0.999 and would miss the end value.
TEST(Ease, MatchesReferenceCurves) {
    struct Case {
        Ease ease;
        float (*reference)(float);
    };
    const Case cases[] = {
        {Ease::Linear, [](float t) { return t; }},
        {Ease::InOutSine, [](float t) { return 0.5f - 0.5f * std::cos(kPi * t); }},
        {Ease::OutQuad, [](float t) { return t * (2.0f - t); }},
        {Ease::InQuad, [](float t) { return t * t; }},
        {Ease::InOutCubic, [](float t) { return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t); }},
        {Ease::OutSine, [](float t) { return std::sin(kPi * t / 2); }},
        {Ease::OutExpo, [](float t) { return t >= 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t); }},
    };
    for (const Case& c : cases)
        for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.7f, 0.9f, 1.0f})
            EXPECT_NEAR(easeValue(c.ease, t), c.reference(t), 1e-5f) << "ease " << static_cast<int>(c.ease) << " t " << t;
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(Ease, EveryShapeStartsAtZeroEndsAtOneAndClampsItsInput) {
    // Walks the enum by number from 0 up to InOutBounce, so a shape numbered after it would not be
    // covered unless this bound moves.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(easeValue(ease, 0.0f), 0.0f, 1e-5f) << e;
        EXPECT_NEAR(easeValue(ease, 1.0f), 1.0f, 1e-5f) << e;
        EXPECT_NEAR(easeValue(ease, -2.0f), 0.0f, 1e-5f) << e;
        EXPECT_NEAR(easeValue(ease, 3.0f), 1.0f, 1e-5f) << e;
    }
    // Only the input is clamped; the result may leave the range 0 to 1 between the ends.
    EXPECT_GT(easeValue(Ease::OutBack, 0.7f), 1.0f);  // the overshoot of Back
}

TEST_F(TweenTest, DefaultEaseAdvancesEachFrameAndCompletesOnTheLastFrame) {
    transform().setPosition({1.0f, 2.0f, 3.0f});
    int completions = 0;
    Tweens::of(*tw).moveY(transform(), 12.0f, 1.0f).onComplete([&] { ++completions; });
    tw.frames(3, 0.1);
    // At 0.3 s the default ease gives 0.3 * (2 - 0.3) = 0.51, so y is 2 + 5.1 = 7.1.
    EXPECT_NEAR(y(), 2.0f + 10.0f * easeValue(Ease::OutQuad, 0.3f), 1e-4f);
    EXPECT_FLOAT_EQ(transform().position().x, 1.0f);
    tw.frames(6, 0.1);
    EXPECT_EQ(completions, 0);
    // The tenth step reaches 1 s. Rounding in the summed steps of 0.1 must not push the end to an
    // eleventh frame.
    tw.frames(1, 0.1);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(y(), 12.0f);
    tw.frames(5, 0.1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens->activeCount(), 0);
}

TEST_F(TweenTest, SixtyFramesPerSecondEndOnTheExpectedFrame) {
    int frame = 0, doneAt = -1;
    // The callback captures the loop counter by reference, so doneAt records the frame in
    // progress; it stays -1 if the tween never completes.
    Tweens::of(*tw).moveX(transform(), 1.0f, 0.3f).onComplete([&] { doneAt = frame; });
    for (frame = 1; frame <= 30; ++frame) tw.frames(1);
    // 0.3 s at 60 frames per second is 18 frames.
    EXPECT_EQ(doneAt, 18);
}

// The component starts its tween inside the first frame, which must leave x at 0. The second frame
// then advances it by one full step, 10 * 0.25 = 2.5.
TEST_F(TweenTest, TweenMadeDuringAFrameFirstAdvancesInTheNextFrame) {
    object->addComponent<StartsTween>();
    tw.frames(1, 0.25);
    EXPECT_FLOAT_EQ(transform().position().x, 0.0f);
    tw.frames(1, 0.25);
    EXPECT_FLOAT_EQ(transform().position().x, 2.5f);
}

TEST_F(TweenTest, EndlessYoyoGoesBackAndForthUntilKilledWithoutCompleting) {
    transform().setPosition({0.0f, 1.0f, 0.0f});
    bool completed = false;
    TweenHandle bob = Tweens::of(*tw)
                          .moveY(transform(), 0.9f, 0.3f)
                          .setEase(Ease::InOutSine)
                          .setLoops(-1, LoopType::Yoyo)
                          .onComplete([&] { completed = true; });
    // Models the motion separately from the tween: one there-and-back takes 0.6 s, and the second
    // half runs u from 1 back to 0. At 0.45 s u is 0.5, so y is 0.95.
    auto expected = [](double t) {
        const double loop = std::fmod(t, 0.6);
        const float u = static_cast<float>(loop < 0.3 ? loop / 0.3 : (0.6 - loop) / 0.3);
        return 1.0f - 0.1f * easeValue(Ease::InOutSine, u);
    };
    for (int frame = 1; frame <= 40; ++frame) {
        tw.frames(1, 0.05);
        ASSERT_NEAR(y(), expected(frame * 0.05), 1e-4f) << "frame " << frame;
    }
    EXPECT_TRUE(bob.isActive());
    const float stoppedAt = y();
    bob.kill();
    EXPECT_FALSE(bob.isActive());
    tw.frames(5, 0.05);
    // A plain kill leaves the target where it was, neither jumping to the end nor returning to the
    // start.
    EXPECT_FLOAT_EQ(y(), stoppedAt);
    EXPECT_FALSE(completed);
}

// Runs each case for exactly 4 * loops frames of 0.25 s: 5 to reach 1.25 s, 4 * loops - 6 to stop
// one frame short, then 1 to end. With two plays that is 5 + 2 + 1 = 8. A yoyo with an even count
// ends at its start value, with an odd count at its target.
TEST_F(TweenTest, FiniteLoopsEndAtTheValueOfTheirLastPlay) {
    struct Case {
        LoopType type;
        int loops;
        float midwayAt1Point25;  // value a quarter into the second play
        float end;
    };
    const Case cases[] = {
        {LoopType::Restart, 2, 2.5f, 10.0f},
        {LoopType::Yoyo, 2, 7.5f, 0.0f},
        {LoopType::Yoyo, 3, 7.5f, 10.0f},
    };
    for (const Case& c : cases) {
        // The start value is read from the target, so each case must begin at 0 again; the tween
        // of the case before has already ended.
        transform().setPosition({0.0f, 0.0f, 0.0f});
        int completions = 0;
        Tweens::of(*tw).moveX(transform(), 10.0f, 1.0f).setEase(Ease::Linear).setLoops(c.loops, c.type).onComplete([&] {
            ++completions;
        });
        tw.frames(5, 0.25);
        EXPECT_NEAR(transform().position().x, c.midwayAt1Point25, 1e-4f) << c.loops;
        tw.frames(4 * c.loops - 6, 0.25);
        EXPECT_EQ(completions, 0) << c.loops;
        tw.frames(1, 0.25);
        EXPECT_EQ(completions, 1) << c.loops;
        EXPECT_FLOAT_EQ(transform().position().x, c.end) << c.loops;
    }
}

// The start value is taken when the delay runs out, not when the tween is made, so a move during
// the wait becomes the new origin.
TEST_F(TweenTest, DelayWaitsThenReadsTheStartValue) {
    Tweens::of(*tw).moveX(transform(), 10.0f, 1.0f).setEase(Ease::Linear).setDelay(0.5f);
    tw.frames(2, 0.2);
    EXPECT_FLOAT_EQ(transform().position().x, 0.0f);
    transform().setPosition({4.0f, 0.0f, 0.0f});  // moved during the delay
    tw.frames(1, 0.2);                             // 0.1 s past the delay
    // The third frame ends at 0.6 s. The 0.1 s beyond the delay counts towards the motion, so x is
    // already 4.6 instead of waiting for the next frame.
    EXPECT_NEAR(transform().position().x, 4.0f + 6.0f * 0.1f, 1e-4f);
    tw.frames(4, 0.2);
    EXPECT_NEAR(transform().position().x, 4.0f + 6.0f * 0.9f, 1e-4f);
}

// The three callbacks add 1, 10 and 100, so the total shows which of them ran. The final 101 means
// the first and the last ran once each and the killed one did not run.
TEST_F(TweenTest, DelayedCallRunsOnceUnlessKilledAndKillWithCompleteRunsItNow) {
    int calls = 0;
    TweenHandle call = Tweens::of(*tw).delayedCall(0.8f, [&] { ++calls; });
    tw.frames(7, 0.1);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(call.isActive());
    tw.frames(1, 0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(call.isActive());
    tw.frames(10, 0.1);
    EXPECT_EQ(calls, 1);

    TweenHandle killed = Tweens::of(*tw).delayedCall(0.2f, [&] { calls += 10; });
    killed.kill();
    tw.frames(5, 0.1);
    EXPECT_EQ(calls, 1);

    TweenHandle completed = Tweens::of(*tw).delayedCall(5.0f, [&] { calls += 100; });
    // Passing true ends the call early and runs its callback inside kill, with no frame needed in
    // between.
    completed.kill(true);
    EXPECT_EQ(calls, 101);
    completed.kill(true);  // a handle of an ended tween does nothing
    EXPECT_EQ(calls, 101);
}

// Pairs each real-time tween with one on game time. At time scale 0 the pair marked
// setUpdate(true) advances by 0.5 s while the other stands still, then picks up from zero once the
// scale is back at 1.
TEST_F(TweenTest, RealTimeTweensRunWhileTheTimeScaleIsZero) {
    GameObject* other = tw->createObject("Other");
    int realCalls = 0, gameCalls = 0;
    Tweens::of(*tw).moveX(transform(), 10.0f, 1.0f).setEase(Ease::Linear);
    Tweens::of(*tw).moveX(other->transform(), 10.0f, 1.0f).setEase(Ease::Linear).setUpdate(true);
    Tweens::of(*tw).delayedCall(0.3f, [&] { ++realCalls; }).setUpdate(true);
    Tweens::of(*tw).delayedCall(0.3f, [&] { ++gameCalls; });
    tw->setTimeScale(0.0f);
    tw.frames(5, 0.1);
    EXPECT_FLOAT_EQ(transform().position().x, 0.0f);
    EXPECT_NEAR(other->transform().position().x, 5.0f, 1e-4f);
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(gameCalls, 0);
    tw->setTimeScale(1.0f);
    tw.frames(3, 0.1);
    EXPECT_NEAR(transform().position().x, 3.0f, 1e-4f);
    EXPECT_EQ(gameCalls, 1);
}

// Puts two components with colours on one object, so kill must match the component itself and not
// its object. The returned number counts the tweens that were stopped.
TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    Tint* label = object->addComponent<Tint>();
    Tint* image = object->addComponent<Tint>();
    bool fadeDone = false;
    Tweens::of(*tw).fade(*label, 0.0f, 1.0f).setEase(Ease::Linear).onComplete([&] { fadeDone = true; });
    Tweens::of(*tw).color(*image, {0.0f, 1.0f, 0.0f, 1.0f}, 1.0f).setEase(Ease::Linear);
    Tweens::of(*tw).moveX(transform(), 10.0f, 1.0f).setEase(Ease::Linear);
    tw.frames(5, 0.1);
    EXPECT_TRUE(tweens->isTweening(*label));
    EXPECT_EQ(tweens->kill(*label), 1);
    EXPECT_FALSE(tweens->isTweening(*label));
    tw.frames(2, 0.1);
    // Alpha stays at its 0.5 s value, while red on the other component goes on to 1 - 0.7 = 0.3.
    EXPECT_NEAR(label->value.a, 0.5f, 1e-4f);
    EXPECT_FALSE(fadeDone);
    EXPECT_NEAR(image->value.r, 0.3f, 1e-4f);
    EXPECT_NEAR(transform().position().x, 7.0f, 1e-4f);

    // Killing with completion writes the final colour at once, at 0.7 s of a 1 s tween.
    EXPECT_EQ(tweens->kill(*image, true), 1);
    EXPECT_EQ(image->value, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(tweens->kill(transform()), 1);
    EXPECT_EQ(tweens->activeCount(), 0);
}

TEST_F(TweenTest, FadeChangesOnlyAlphaAndKeepsColourChangesMadeMeanwhile) {
    Tint* label = object->addComponent<Tint>();
    label->value = {0.2f, 0.4f, 0.6f, 1.0f};
    Tweens::of(*tw).fade(*label, 0.0f, 1.0f).setEase(Ease::Linear);
    tw.frames(2, 0.25);
    // Changed from outside at 0.5 s. The next step must read the current colour and replace only
    // alpha; writing back a colour stored at the start would return red to 0.2.
    label->value.r = 0.9f;
    tw.frames(1, 0.25);
    EXPECT_NEAR(label->value.r, 0.9f, 1e-6f);
    EXPECT_NEAR(label->value.g, 0.4f, 1e-6f);
    EXPECT_NEAR(label->value.a, 0.25f, 1e-4f);
}

// Covers three ways to lose the reason to run: a destroyed component, a destroyed transform, and a
// linked object for a call that has no target of its own. Each must end without its callback and
// without a log line.
TEST_F(TweenTest, DestroyedTargetOrLinkStopsTheTweenSilently) {
    Tint* label = object->addComponent<Tint>();
    GameObject* owner = tw->createObject("Owner");
    int callbacks = 0;
    Tweens::of(*tw).fade(*label, 0.0f, 1.0f).onComplete([&] { ++callbacks; });
    Tweens::of(*tw).moveY(transform(), 5.0f, 1.0f).onComplete([&] { ++callbacks; });
    TweenHandle linked = Tweens::of(*tw).delayedCall(0.5f, [&] { ++callbacks; }).setLink(*owner);
    tw.frames(2, 0.1);
    tw->destroy(object);
    tw->destroy(owner);
    // One more frame gives the system the chance to drop the tweens; the linked call was due only
    // at 0.5 s, so it ends here at 0.3 s because of its link.
    tw.frames(1, 0.1);
    EXPECT_FALSE(linked.isActive());
    tw.frames(20, 0.1);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(tweens->activeCount(), 0);
    EXPECT_TRUE(tw.log.lines.empty());
}

// Starts a tween from inside another's completion callback, then has the second one kill itself
// from its own. The handle and the list live in the test body because both callbacks use them by
// reference in later frames.
TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    std::vector<std::string> order;
    TweenHandle second;
    Tweens::of(*tw).moveX(transform(), 1.0f, 0.2f).onComplete([&] {
        order.push_back("first done");
        second = Tweens::of(*tw).moveX(transform(), 2.0f, 0.2f).setEase(Ease::Linear).onComplete([&] {
            order.push_back("second done");
            second.kill(true);  // already ending: no second callback
        });
    });
    tw.frames(2, 0.1);
    EXPECT_EQ(order, std::vector<std::string>{"first done"});
    // The second tween exists by now but has not moved anything, as it was made during this frame.
    // It then goes from 1 to 2 in two steps of 0.5.
    EXPECT_FLOAT_EQ(transform().position().x, 1.0f);
    tw.frames(1, 0.1);
    EXPECT_NEAR(transform().position().x, 1.5f, 1e-4f);
    tw.frames(1, 0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"first done", "second done"}));
    EXPECT_FLOAT_EQ(transform().position().x, 2.0f);
}

// The throwing call is made first and is due in the same frame as the move's first step. The
// exception must be caught per tween, so that x still reaches 0.5 in that frame.
TEST_F(TweenTest, ThrowingCallbackIsLoggedAndOtherTweensGoOn) {
    Tweens::of(*tw).delayedCall(0.1f, [] { throw std::runtime_error("bad call"); });
    Tweens::of(*tw).moveX(transform(), 1.0f, 0.2f).setEase(Ease::Linear);
    tw.frames(1, 0.1);
    EXPECT_TRUE(tw.log.contains(LogLevel::Error, "Tween delayed call failed: bad call"));
    EXPECT_NEAR(transform().position().x, 0.5f, 1e-4f);
}

// Tweens plain variables through a getter and a setter, for a float and a vector. The first uses a
// curve over 0 to 1 as its ease: at 0.25 s it gives 2 + 2 * 0.15625 = 2.3125.
TEST_F(TweenTest, GenericValueTweensWithACurveEase) {
    float value = 2.0f;
    glm::vec3 v(0.0f);
    Tweens::of(*tw)
        .to([&] { return value; }, [&](float x) { value = x; }, 4.0f, 1.0f)
        .setEase(AnimationCurve::easeInOut(0.0f, 0.0f, 1.0f, 1.0f));
    Tweens::of(*tw).to([&] { return v; }, [&](glm::vec3 x) { v = x; }, glm::vec3(1.0f, 2.0f, 3.0f), 1.0f)
        .setEase(Ease::Linear);
    tw.frames(1, 0.25);
    EXPECT_NEAR(value, 2.0f + 2.0f * 0.15625f, 1e-5f);  // smoothstep(0.25)
    EXPECT_NEAR(v.z, 0.75f, 1e-5f);
    tw.frames(3, 0.25);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_EQ(v, glm::vec3(1.0f, 2.0f, 3.0f));
}

// Uses a bare world instead of the fixture, which would have added the system. The lookup must
// throw rather than return, and its message must mention addSystem.
TEST(TweensOf, AWorldWithoutTheSystemIsAnErrorNamingTheFix) {
    TestWorld tw;
    try {
        Tweens::of(*tw);
        FAIL() << "expected an error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("addSystem"), std::string::npos);
    }
}

// The inner block destroys the world and its system while the handle lives on. Afterwards the
// handle must report inactive, and kill and the setters must do nothing, so the last two calls
// pass simply by returning.
TEST(TweenHandleLifetime, HandleOutlivingItsSystemIsHarmless) {
    TweenHandle h;
    {
        TestWorld tw;
        auto& tweens = static_cast<Tweens&>(tw->addSystem(std::make_unique<Tweens>(*tw)));
        h = tweens.delayedCall(1.0f, [] {});
        EXPECT_TRUE(h.isActive());
    }
    EXPECT_FALSE(h.isActive());
    h.kill(true);
    h.setEase(Ease::Linear);
}

}  // namespace

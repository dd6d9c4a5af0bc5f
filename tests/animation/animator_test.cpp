// The engine's animator: sprite frames at the clip's rate, looping or held, keyed
// transforms and tints, speed, continuing and restarting a state; clips read from JSON.
#include "engine/render/render_wiring.h"
#include "platform/animator.h"
#include "platform/render.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace fg::test {
namespace {

// Plays clips on a hero whose child "Body" carries the sprite, then reads the pose back from that
// child. SetUp writes pictures, clips and a controller as JSON into a temporary assets folder and
// loads the controller through the world's assets, so the tests go through the same loading path
// as content. A test asks for a state, steps the world in ticks of 0.05 s and compares sprite
// name, rotation, tint, position or scale. The last two tests load faulty clips and check the
// error text instead.
class AnimatorTest : public ::testing::Test {
protected:
    // Declared before the world so that it is destroyed after it: the world is built on this
    // folder's path.
    TempDir assets;
    std::unique_ptr<TestWorld> tw;
    Animator* animator = nullptr;
    SpriteRenderer* body = nullptr;

    void SetUp() override {
        for (int i = 0; i < 4; ++i)
            assets.write("sprites/f" + std::to_string(i) + ".svg",
                         "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'/>");
        // Four frames at 10 a second make 0.4 s. No "loop" is given, and the tests rely on the
        // clip looping by default.
        assets.write("animations/walk.json", R"({"record": "AnimationClip", "frameRate": 10, "spritePath": "Body",
            "frames": ["sprites/f0.svg", "sprites/f1.svg", "sprites/f2.svg", "sprites/f3.svg"]})");
        // The two sprites cover only 0.2 s while the keys run to 0.5 s, so this clip also shows
        // which of the two sets the length.
        assets.write("animations/throw.json", R"({"record": "AnimationClip", "frameRate": 10, "loop": false,
            "spritePath": "Body", "frames": ["sprites/f0.svg", "sprites/f1.svg"],
            "tracks": [{"path": "Body", "property": "rotation", "curve": [[0, 0], [0.5, 30]]},
                       {"path": "Body", "property": "color.a", "curve": [[0, 1], [0.5, 0.5]]}]})");
        // No sprites here, only keys. scale.y has none at 1 s, so its value there has to be
        // interpolated.
        assets.write("animations/bob.json", R"({"record": "AnimationClip", "tracks": [
            {"path": "Body", "property": "position.y", "curve": [[0, 0], [1, 0.2], [2, 0]]},
            {"path": "Body", "property": "scale.y", "curve": [[0, 1], [2, 1.1]]}]})");
        assets.write("animations/hero.json",
                     R"({"record": "AnimatorController", "clips": ["animations/walk", "animations/throw", "animations/bob"]})");
        tw = std::make_unique<TestWorld>(assets.path());
        // Types and picture loaders have to be in place before the controller is loaded at the
        // end, because the JSON refers to record types by name and to SVG sprites.
        registerRenderTypes(tw->registry);
        registerAnimatorTypes(tw->registry);
        addPictureLoaders((*tw)->assets());
        GameObject* hero = (*tw)->createObject("Hero");
        // The object's name must match the "path" in the clips, which is looked up below the
        // object holding the animator.
        body = (*tw)->createObject("Body", &hero->transform())->addComponent<SpriteRenderer>();
        animator = hero->addComponent<Animator>();
        animator->setController((*tw)->assets().load<AnimatorController>("animations/hero"));
    }
    std::string frame() const { return body->sprite() ? body->sprite()->name() : "none"; }
    // Half of the 0.1 s that one sprite lasts at 10 a second, so a test can look both between two
    // sprite changes and right at one.
    void frames(int n) { tw->frames(n, 0.05); }
};

TEST_F(AnimatorTest, AClipLastsItsFramesOverItsRateOrItsLastKey) {
    const AnimatorController& c = *animator->controller();
    // walk: 4 frames / 10 = 0.4 s. throw: 2 / 10 = 0.2 s, but its last key is at 0.5 s and the
    // later end wins. bob: last key at 2 s.
    EXPECT_FLOAT_EQ(c.clip("walk")->duration(), 0.4f);
    EXPECT_FLOAT_EQ(c.clip("throw")->duration(), 0.5f);
    EXPECT_FLOAT_EQ(c.clip("bob")->duration(), 2.0f);
    EXPECT_EQ(c.clip("swim"), nullptr);
}

TEST_F(AnimatorTest, SpriteFramesFollowTheRateAndALoopWrapsAround) {
    animator->play("walk");
    // The first sprite shows as soon as play returns, before a frame has run.
    EXPECT_EQ(frame(), "f0");
    frames(1);  // 0.05 s
    EXPECT_EQ(frame(), "f0");
    frames(1);  // 0.1 s
    EXPECT_EQ(frame(), "f1");
    frames(6);  // 0.4 s: round again
    EXPECT_EQ(frame(), "f0");
    animator->play("walk");  // continues
    frames(2);
    EXPECT_EQ(frame(), "f1");
    // Rewinds at once: the sprite goes from f1 back to f0 with no frame in between.
    animator->playFromStart("walk");
    EXPECT_EQ(frame(), "f0");
}

TEST_F(AnimatorTest, AClipThatDoesNotLoopHoldsItsLastPoseWithKeyedRotationAndTint) {
    animator->play("throw");
    frames(5);  // 0.25 s: half way through the keys
    EXPECT_NEAR(body->transform().eulerZ(), 15.0f, 0.01f);
    EXPECT_NEAR(body->color().a, 0.75f, 1e-4f);
    // Now 1.25 s in. A looping clip would be at 0.25 s again and show 15 degrees, so the 30 below
    // proves that the end is held.
    frames(20);
    EXPECT_EQ(frame(), "f1");
    EXPECT_NEAR(body->transform().eulerZ(), 30.0f, 0.01f);
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndZeroFreezesIt) {
    animator->play("bob");
    animator->setSpeed(2.0f);
    frames(10);  // 0.5 s at double speed: 1 s into the clip
    EXPECT_NEAR(body->transform().localPosition().y, 0.2f, 1e-4f);
    EXPECT_NEAR(body->transform().localScale().y, 1.05f, 1e-4f);
    animator->setSpeed(0.0f);
    // Another 0.5 s passes. At any speed above zero y would have left its peak of 0.2 at the
    // middle key.
    frames(10);
    EXPECT_NEAR(body->transform().localPosition().y, 0.2f, 1e-4f);
}

TEST_F(AnimatorTest, AnUnknownStateIsWarnedOnceAndChangesNothing) {
    animator->play("walk");
    animator->play("swim");
    animator->play("swim");
    EXPECT_EQ(animator->currentState(), "walk");
    EXPECT_EQ(tw->log.count("Animator on 'Hero': no state named 'swim' in hero (AnimatorController)"), 1u);
}

TEST_F(AnimatorTest, BadClipContentNamesTheFileAndTheField) {
    assets.write("animations/bad.json",
                 R"({"record": "AnimationClip", "tracks": [{"path": "", "property": "size", "curve": []}]})");
    try {
        (*tw)->assets().load("animations/bad");
        // Reached only if the load did not throw.
        FAIL() << "bad clip loaded";
    } catch (const ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("bad.json"), std::string::npos) << what;
        EXPECT_NE(what.find("unknown property 'size'"), std::string::npos) << what;
    }
}

TEST_F(AnimatorTest, ClipsWhosePoseCouldLeaveTheFloatRangeAreRefusedAtLoad) {
    struct Case {
        const char* curve;
        const char* expected;  // empty: the clip loads
    };
    // Floats end near 3.4e38. Keys of 3e38 and -3e38 each fit, but their difference of 6e38 does
    // not, and the same holds for key times that far apart. 1e39 does not fit by itself, hence its
    // different message. From 1e30 to -1e30 the difference is only 2e30, which passes.
    const Case cases[] = {
        // Finite keys whose slope between them is beyond any float.
        {"[[0, 3e38], [1, -3e38]]", "field 'tracks[1].curve': the curve can reach values beyond the float range "
                                    "between the keys at times 0 and 1"},
        {R"([{"time": 0, "value": 3e38}, {"time": 1, "value": -3e38}])", "between the keys at times 0 and 1"},
        // Tangents given by hand that overshoot between two modest keys.
        {"[[0, 0, 0, 3e38], [0.5, 1, 3e38, 0]]", "between the keys at times 0 and 0.5"},
        {"[[-3e38, 0], [3e38, 1]]", "between the keys at times -3e+38 and 3e+38"},
        {"[[0, 1], [1, 1e39]]", "field 'tracks[1].curve': expected a finite number within the float range, got 1e+39"},
        // Large but bounded poses still load.
        {"[[0, 1e30], [1, -1e30]]", ""},
        {"[[0, 1.7e38]]", ""},
    };
    // Gives each case a file of its own, so no case can be answered with the result of an earlier
    // load.
    int file = 0;
    for (const Case& c : cases) {
        const std::string name = "animations/huge" + std::to_string(file++);
        // A valid track comes first, which puts the case's curve at index 1, the "tracks[1]" in
        // the expected messages.
        assets.write(name + ".json", std::string(R"({"record": "AnimationClip", "tracks": [
            {"path": "Body", "property": "position.x", "curve": [[0, 0]]},
            {"path": "Body", "property": "rotation", "curve": )") + c.curve + "}]}");
        std::string error;
        try {
            (*tw)->assets().load(name);
        } catch (const ContentError& e) {
            error = e.what();
        }
        // Wrapped in a string to test the text; comparing the bare pointer with "" would compare
        // addresses.
        if (std::string(c.expected).empty()) {
            EXPECT_EQ(error, "") << c.curve;
            continue;
        }
        EXPECT_NE(error.find(name + ".json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace fg::test

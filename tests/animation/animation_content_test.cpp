// The state machine's editor data read from content: states, blocks with their clips and
// handler references, groups; and clear errors for bad data.
#include "animation/circle_test_animation_state_master.h"
#include "animation/concurrent_animation_handler.h"
#include "animation_world.h"

#include <gtest/gtest.h>

namespace fg::test {
namespace {

// Each test writes a small set of JSON assets to a temporary directory and loads a character from
// it, so the real content reader is exercised from file to component.
class AnimationContentTest : public ::testing::Test {
protected:
    TempDir assets;
    std::unique_ptr<TestWorld> tw;

    void SetUp() override {
        assets.write("animations/hop.json", R"({"record": "AnimationClip", "length": 0.5})");
        assets.write("animations/rest.json", R"({"record": "AnimationClip", "length": 1})");
        assets.write("animations/bouncer.json",
                     R"({"record": "AnimatorController", "clips": ["animations/hop", "animations/rest"]})");
        tw = std::make_unique<TestWorld>(assets.path());
        // The templates name their components by type, so both registrations come before any
        // load().
        registerAnimatorTypes(tw->registry);
        registerAnimationTypes(tw->registry);
    }
    // Takes the root's component list as raw JSON text. A "Groups" child is added every time, and
    // its one group points back at the root by the object name "Bouncer".
    GameObject* load(const std::string& components) {
        assets.write("templates/bouncer.json", R"({"object": {"name": "Bouncer", "components": [)" + components +
                                                   R"(], "children": [{"name": "Groups", "components": [
            {"type": "ConcurrentAnimationHandler", "concurrentAnimationGroups": [
              {"AnimationGroupName": "hop", "animations": [{"animationName": "hop", "animationHandler": "Bouncer"}]}]}]}]}})");
        return (*tw)->instantiate(*(*tw)->assets().load<Template>("templates/bouncer"), glm::vec3(0.0f),
                                  glm::quat(1, 0, 0, 0));
    }
};

TEST_F(AnimationContentTest, StatesBlocksAndGroupsReadWithTheirClipsAndHandlers) {
    GameObject* o = load(R"(
        {"type": "Animator", "controller": "animations/bouncer"},
        {"type": "EntityAnimationHandler"},
        {"type": "CircleTestAnimationStateMaster", "DefaultStateStack": [
          {"name": "Fall", "playCondition": {"name": "UpButtonPressed", "value": false},
           "blockExecutionOrder": [{"animation": "animations/hop", "animationHandler": "Bouncer/Groups",
                                    "playTillInterrupt": true, "interruptCondition": {"name": "UpButtonReleased"}}]},
          {"name": "Idle", "blockExecutionOrder": [{"animation": "animations/rest"}]}]})");
    auto* master = o->getComponent<CircleTestAnimationStateMaster>();
    ASSERT_TRUE(master);
    const AnimationState* fall = master->GetState("Fall");
    ASSERT_TRUE(fall);
    EXPECT_EQ(fall->playCondition.name, "UpButtonPressed");
    EXPECT_FALSE(fall->playCondition.value);
    // at() throws on an empty list, so a block that was not read fails the test instead of reading
    // out of bounds.
    const AnimationStateBlock& block = *fall->blockExecutionOrder.at(0);
    // The JSON gives the block no name; it answers with that of its clip, the last part of
    // "animations/hop".
    EXPECT_EQ(block.name(), "hop");
    EXPECT_TRUE(block.playTillInterrupt);
    EXPECT_TRUE(block.interruptCondition.value) << "a condition's value is true unless given";
    auto* groups = o->transform().find("Groups")->gameObject().getComponent<ConcurrentAnimationHandler>();
    // The path "Bouncer/Groups" has to resolve to the handler component on the child, not to the
    // one on the root.
    EXPECT_EQ(block.animationHandler.get(), groups);
    // The 0.5 comes the long way round: the group asks the root's handler, which finds the clip
    // through the animator's controller.
    EXPECT_FLOAT_EQ(groups->getAnimationLength("hop"), 0.5f);
    tw->frames(2);
    EXPECT_EQ(master->GetCurrentState()->name, "Fall") << "the up arrow is not held, which Fall asks for";
}

// "blocks" is not a member of a state. The message must hold the file, the path down to the list
// index, and a member name that would have been accepted.
TEST_F(AnimationContentTest, AnUnknownMemberNamesTheFileTheFieldAndWhatARecordHas) {
    try {
        load(R"({"type": "CircleTestAnimationStateMaster", "DefaultStateStack": [{"name": "Idle", "blocks": []}]})");
        // Reached only when loading raised nothing. An exception of an unrelated type isn't caught
        // below and fails the test too.
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("bouncer.json"), std::string::npos) << what;
        EXPECT_NE(what.find("DefaultStateStack[0].blocks"), std::string::npos) << what;
        EXPECT_NE(what.find("blockExecutionOrder"), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace fg::test

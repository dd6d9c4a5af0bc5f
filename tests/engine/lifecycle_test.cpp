// Order of the lifecycle notifications, deferred destruction, scenes and exceptions.
#include "support/recorder.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace fg;
using namespace fg::test;
using ::testing::ElementsAre;

namespace {

// Steps a small world frame by frame and compares the notifications its components receive with an
// expected list. Recorder components append entries such as "A:update" to one journal through a
// shared static pointer, which the fixture sets before it builds the world and clears after
// destroying it. Tests load a scene, often run a frame to get the start notifications out of the
// way, clear the journal, act, and then compare the whole list, so a stray entry fails as surely
// as a missing one. Thrower supplies the failing notifications for the exception test.
class Thrower : public Component {
public:
    int updates = 0;
    void onStart() override { throw std::runtime_error("start failed"); }
    void onUpdate() override {
        ++updates;
        throw std::runtime_error("boom");
    }
};

struct LifecycleTest : ::testing::Test {
    TempDir dir;
    Journal journal;
    std::unique_ptr<TestWorld> tw;

    void SetUp() override {
        Recorder::sharedJournal = &journal;
        dir.write("scenes/build.json",
                  R"({"scenes": [{"name": "One", "file": "scenes/one"}, {"name": "Two", "file": "scenes/two"}]})");
        // A is root 0 and B is root 1, which the tests index directly; C is B's inactive child.
        dir.write("scenes/one.json", R"({"scene": "One", "objects": [
            {"name": "A", "components": [{"type": "Recorder", "label": "A"}]},
            {"name": "B", "components": [{"type": "Recorder", "label": "B"}],
             "children": [{"name": "C", "active": false, "components": [{"type": "Recorder", "label": "C"}]}]}]})");
        dir.write("scenes/two.json", R"({"scene": "Two", "objects": [
            {"name": "D", "components": [{"type": "Recorder", "label": "D"}]}]})");
        tw = std::make_unique<TestWorld>(dir.path());
        // Scene files name the type "Recorder" and its label, so both must be registered before a
        // scene is loaded.
        tw->registry.component<Recorder>("Recorder").field("label", &Recorder::label);
        (*tw)->loadBuildList();
    }
    void TearDown() override {
        // The world goes while the journal pointer is still set, so a notification sent during its
        // destruction has a target.
        tw.reset();
        Recorder::sharedJournal = nullptr;
    }
    World& world() { return **tw; }
};

TEST_F(LifecycleTest, SceneCreatesEveryObjectBeforeAnyActivationAndStartsBeforeTheFirstUpdate) {
    world().loadSceneNow("One");
    // Both creations come before the first activation. C is absent because it is inactive, and
    // nothing starts until a frame runs.
    EXPECT_THAT(journal, ElementsAre("A:create", "B:create", "A:activate", "B:activate"));
    journal.clear();
    tw->frames(2);
    EXPECT_THAT(journal, ElementsAre("A:start", "B:start", "A:update", "B:update", "A:update", "B:update"));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedAndStartedOnFirstActivation) {
    world().loadSceneNow("One");
    tw->frames(1);
    journal.clear();
    // find() skips inactive objects, so C is reached through its parent.
    GameObject* c = world().rootTransforms()[1]->child(0)->gameObject().getComponent<Recorder>() ? &world().rootTransforms()[1]->child(0)->gameObject() : nullptr;
    ASSERT_NE(c, nullptr);
    c->setActive(true);
    EXPECT_THAT(journal, ElementsAre("C:create", "C:activate"));
    tw->frames(1);
    // The journal was not cleared, so the two entries from setActive come first; the start then
    // waits for the frame and precedes the updates.
    EXPECT_THAT(journal, ElementsAre("C:create", "C:activate", "C:start", "A:update", "B:update", "C:update"));
}

TEST_F(LifecycleTest, DeactivatingAParentDeactivatesChildrenAndDisablingAComponentStopsItsUpdates) {
    world().loadSceneNow("One");
    tw->frames(1);
    GameObject& b = world().rootTransforms()[1]->gameObject();
    b.transform().child(0)->gameObject().setActive(true);
    journal.clear();
    b.setActive(false);
    EXPECT_THAT(journal, ElementsAre("B:deactivate", "C:deactivate"));
    journal.clear();
    world().rootTransforms()[0]->gameObject().getComponent<Recorder>()->setEnabled(false);
    tw->frames(1);
    // A's component is disabled, and B and C are inactive, so no update is left for this frame.
    EXPECT_THAT(journal, ElementsAre("A:deactivate"));
}

TEST_F(LifecycleTest, ObjectCreatedMidFrameStartsInTheNextFrameStartPhase) {
    world().loadSceneNow("One");
    tw->frames(1);
    Recorder* a = world().rootTransforms()[0]->gameObject().getComponent<Recorder>();
    bool spawned = false;
    a->onUpdateDo = [&](Recorder& self) {
        // Without this flag A would create another N in the second frame.
        if (spawned) return;
        spawned = true;
        GameObject* n = self.world().createObject("N");
        // The label is set after addComponent returns, yet the journal is expected to read
        // "N:create", so the notification has to come after this assignment and still before B's
        // update.
        n->addComponent<Recorder>()->label = "N";
    };
    journal.clear();
    tw->frames(2);
    EXPECT_THAT(journal, ElementsAre("A:update", "N:create", "N:activate", "B:update",  // N waits for its start
                                     "N:start", "A:update", "B:update", "N:update"));
}

TEST_F(LifecycleTest, DestructionIsCarriedOutAtTheEndOfTheFrameAndHandlesThenReadEmpty) {
    world().loadSceneNow("One");
    tw->frames(1);
    GameObject& b = world().rootTransforms()[1]->gameObject();
    Ref<GameObject> handle(&b);
    Ref<Recorder> child(b.transform().child(0)->gameObject().getComponent<Recorder>());
    journal.clear();
    world().destroy(&b);
    EXPECT_TRUE(handle);  // still there until the frame ends
    tw->frames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(child);
    // C was never active, so it was never created and gets no destroy notification.
    EXPECT_THAT(journal, ElementsAre("A:update", "B:update", "B:deactivate", "B:destroy"));
    EXPECT_EQ(world().find("B"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestructionCountsGameTime) {
    world().loadSceneNow("One");
    GameObject* a = world().find("A");
    Ref<GameObject> handle(a);
    world().destroy(a, 0.5f);
    tw->frames(20, 0.02);  // 0.4 s
    EXPECT_TRUE(handle);
    world().setTimeScale(0.0f);
    tw->frames(20, 0.02);  // game time stands still
    EXPECT_TRUE(handle);
    world().setTimeScale(1.0f);
    // 0.4 s had counted before the pause; six more frames make 0.52 s, one frame past the 0.5 s
    // limit, so rounding in the sum does not decide the result.
    tw->frames(6, 0.02);
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, SceneLoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsSurvivors) {
    world().loadSceneNow("One");
    tw->frames(1);
    world().markToSurvive(world().find("B"));
    journal.clear();
    world().loadScene("Two");
    EXPECT_EQ(world().activeSceneName(), "One");
    tw->frames(1);
    EXPECT_EQ(world().activeSceneName(), "Two");
    // A and B both finish the frame before the swap. B survives without a deactivate or destroy,
    // while D is created and activated at once but starts in the next frame.
    EXPECT_THAT(journal, ElementsAre("A:update", "B:update", "A:deactivate", "A:destroy", "D:create", "D:activate"));
    EXPECT_NE(world().find("B"), nullptr);
    EXPECT_EQ(world().find("A"), nullptr);
    journal.clear();
    tw->frames(1);
    EXPECT_THAT(journal, ElementsAre("D:start", "B:update", "D:update"));
}

TEST_F(LifecycleTest, SceneLoadByIndexAndUnknownNamesAreReported) {
    world().loadSceneNow(1);
    EXPECT_EQ(world().activeSceneName(), "Two");
    world().loadScene("Nowhere");
    // The build list holds indices 0 and 1, so 7 is out of range; both requests log an error and
    // leave the scene as it was.
    world().loadScene(7);
    tw->frames(1);
    EXPECT_EQ(world().activeSceneName(), "Two");
    EXPECT_TRUE(tw->log.contains(LogLevel::Error, "Scene 'Nowhere' is not in the build list"));
    EXPECT_TRUE(tw->log.contains(LogLevel::Error, "Scene index 7 is outside the build list"));
}

TEST_F(LifecycleTest, ExceptionInANotificationIsLoggedAndEndsOnlyThatNotification) {
    world().loadSceneNow("One");
    GameObject* o = world().createObject("T");
    Thrower* t = o->addComponent<Thrower>();
    tw->frames(2);
    EXPECT_EQ(t->updates, 2);  // later frames still run
    EXPECT_TRUE(t->started());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "A:update"), 2);
    ASSERT_FALSE(tw->log.lines.empty());
    // Start runs before update, so its error is the first line; anything logged earlier, say by
    // the scene load, would break this check.
    EXPECT_NE(tw->log.lines.front().text.find("onStart on 'T' threw: start failed"), std::string::npos);
    EXPECT_TRUE(std::any_of(tw->log.lines.begin(), tw->log.lines.end(),
                            [](const LogLine& l) { return l.level == LogLevel::Error && l.text.find("onUpdate") != std::string::npos; }));
}

TEST_F(LifecycleTest, FindsActiveObjectsByNameTagAndTypeAndInactiveOnRequest) {
    world().loadSceneNow("One");
    GameObject* a = world().find("A");
    a->setTag("Player");
    EXPECT_EQ(world().findWithTag("Player"), a);
    EXPECT_EQ(world().find("B/C"), nullptr);  // C is inactive
    EXPECT_EQ(world().findObjectsOfType<Recorder>().size(), 2u);
    EXPECT_EQ(world().findObjectsOfType<Recorder>(true).size(), 3u);
    GameObject* b = world().find("B");
    // B itself is included: one active Recorder, or two with C.
    EXPECT_EQ(b->getComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(b->getComponentsInChildren<Recorder>(true).size(), 2u);
    a->setActive(false);
    EXPECT_EQ(world().findWithTag("Player"), nullptr);
    EXPECT_EQ(world().find("A"), nullptr);
}

}  // namespace

// The launcher's states: entry and exit actions, the hook it fires with the rod's and
// hook's values, the end of a dive (time or full list) with its saves, and the return
// within 0.3 units of the firing point.
#include "boat/camera_manager.h"
#include "fishing/hook_attacking.h"
#include "fishing/hook_launcher.h"
#include "fishing/hook_movement.h"
#include "fishing/hook_trail_manager.h"
#include "fishing_world.h"
#include "services/event_center.h"
#include "state/player_inventory.h"
#include "state/game_prefs.h"
#include "state/player_stats.h"
#include "support/commit_log_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace fishing_test;
using State = HookLauncher::HookLauncherState;

namespace {

// Stands in for the in-game panel.
class Panel : public FishingButtonPanel {
public:
    // Plain call counts, so a test can check how often the launcher called the panel. Locking is
    // expected once per diving frame, and unlocking once per dive.
    int locks = 0, unlocks = 0;
    void DisbaleFishingButton() override { ++locks; }
    void EnableFishingButton() override { ++unlocks; }
};

// Target for the delegates. They are bound to a counter's address, so a counter has to stay alive
// and in place for as long as a listener is registered on it.
struct Counter {
    int hits = 0;
    void hit() { ++hits; }
};

// Builds a full scene around one launcher: stats, inventory, camera rig, boat, firing point and
// panel. Each test gets a fresh fixture, so hit counts start at zero. Tests step the world by
// hand; 0.125 s frames are used where the rod's 1 s limit matters, because 0.125 is exact in
// binary and eight of them make exactly 1.
struct LauncherTest : ::testing::Test {
    fg::test::TempDir dir;
    std::unique_ptr<FishingWorld> fw;
    HookLauncher* launcher = nullptr;
    Panel* panel = nullptr;
    PlayerStats* stats = nullptr;
    PlayerInventory* inventory = nullptr;
    CameraManager* camera = nullptr;
    fg::GameObject* boat = nullptr;
    fg::GameObject* firingPoint = nullptr;
    fg::GameObject* player = nullptr;
    std::shared_ptr<HookItem> hookItem = std::make_shared<HookItem>();
    std::shared_ptr<RodItem> rod = std::make_shared<RodItem>();
    Counter hidden, idleEvents, firingEvents, retractEvents;

    // The asset files are written before the world is built on that folder, and the world exists
    // before the template is loaded through it.
    void SetUp() override {
        writeLayerNames(dir);
        dir.write("templates/hook.json", kHookTemplate);
        std::string broken = kHookTemplate;
        // 26 is the length of the searched text including its trailing comma, so the whole entry
        // goes and the JSON stays valid. If the template's text changes, find returns npos and
        // replace throws std::out_of_range; keep the two in step.
        broken.replace(broken.find(R"({"type": "HookAttacking"},)"), 26, "");
        dir.write("templates/broken_hook.json", broken);
        fw = std::make_unique<FishingWorld>(dir.path());
        hookItem->damage = 3;
        hookItem->hookProjectile = fw->world().assets().load<fg::Template>("templates/hook");
        rod->speed = 4;
        rod->retractionSpeed = 7;
        // Reached in the eighth 0.125 s frame: seven frames give 0.875 s, eight give 1 s.
        rod->maxDepthTime = 1;

        stats = fw->add<PlayerStats>(fw->object("PlayerStats"), [&](PlayerStats& s) { s.bao = true; });
        inventory = fw->add<PlayerInventory>(fw->object("PlayerInventory"), [](PlayerInventory& i) {
            i.bao = true;
            i.saveId = "Player";
            // Two added fish fill the list, which is how the tests end a dive before its time.
            i.maxFishInInventory = 2;
        });
        fg::GameObject* mainCamera = fw->object("Main Camera");
        mainCamera->setTag("MainCamera");
        fw->add<fg::Camera>(mainCamera);
        fw->add<fg::CameraBrain>(mainCamera);
        fg::GameObject* rig = fw->object("Camera Rig");
        fw->add<fg::VirtualCamera>(rig);
        fw->add<fg::CameraConfiner2D>(rig);
        camera = fw->add<CameraManager>(rig);

        boat = fw->object("Boat", {6, -7.5f});
        boat->setTag("PlayerBoat");
        firingPoint = fw->object("FiringPoint", {6, -9});
        player = fw->object("Player", {0, -7});
        // The launcher is a child of the boat, so the firing test's check that the hook has no
        // parent shows that it is not placed under the launcher or the boat.
        fg::GameObject* launcherObject = fw->tw->createObject("Launcher", &boat->transform());
        panel = fw->add<Panel>(fw->object("Panel"));
        // The references and listeners are set inside the configure step, so they are in place
        // before the launcher's creation notification runs.
        launcher = fw->add<HookLauncher>(launcherObject, [&](HookLauncher& l) {
            l.firingPoint = firingPoint;
            l.playerTransform = player;
            l.inGameButton = panel;
            l.enterIdleStateEvent.add(fg::Delegate<void()>::bind<&Counter::hit>(&idleEvents));
            l.enterFiringStateEvent.add(fg::Delegate<void()>::bind<&Counter::hit>(&firingEvents));
            l.enterRetractStateEvent.add(fg::Delegate<void()>::bind<&Counter::hit>(&retractEvents));
        });
        // The event center is reached through a shared instance rather than through the world, so
        // this listener has to be removed by hand in TearDown. Left behind, it would point at the
        // counter of a finished test.
        EventCenter::Instance().AddEventListener("隐藏钓鱼按钮", fg::Delegate<void()>::bind<&Counter::hit>(&hidden));
        fw->frames(1);
        stats->currentHook = hookItem;  // after the first start, whatever the store held
        stats->currentRod = rod;
    }
    // The listener is removed with the same name and the same delegate it was added with. The
    // world then goes while the counters and the temporary folder, which are fixture members,
    // still exist.
    void TearDown() override {
        EventCenter::Instance().RemoveEventListener("隐藏钓鱼按钮", fg::Delegate<void()>::bind<&Counter::hit>(&hidden));
        fw.reset();
    }
    fg::GameObject* hook() const { return launcher->hook(); }
    // The ASSERT guards the dereference below it, but on failure it leaves only this helper; the
    // calling test carries on.
    void expectCamera(const fg::GameObject* target, fg::CameraBlendStyle style) const {
        ASSERT_NE(camera->virtualCam()->follow(), nullptr);
        EXPECT_EQ(&camera->virtualCam()->follow()->gameObject(), target);
        EXPECT_EQ(camera->brain()->defaultBlendStyle(), style);
        EXPECT_FLOAT_EQ(camera->brain()->defaultBlendTime(), 1.0f);
    }
    // Enters Idle before Firing, so every call adds one idle entry. A dive that has come all the
    // way back therefore shows two idle events: this one and the return.
    void fire() {
        launcher->setLauncherState(State::Idle);
        launcher->setLauncherState(State::Firing);
    }
    // Gives the index of the first line equal to the whole text, or the number of lines when none
    // matches.
    std::size_t logIndex(const std::string& text) const {
        const auto& lines = fw->tw.log.lines;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text == text) return i;
        return lines.size();
    }
};

TEST_F(LauncherTest, StartsInactiveAndEachIdleEntryRunsTheIdleEventAndMovesTheCamera) {
    EXPECT_EQ(launcher->launcherState(), State::Inactive);
    EXPECT_EQ(idleEvents.hits, 0);
    launcher->setLauncherState(State::Idle);
    EXPECT_EQ(idleEvents.hits, 1);
    expectCamera(player, fg::CameraBlendStyle::EaseInOut);
    // Moves the camera elsewhere with another style and a blend time of 0. Otherwise the check
    // after the second idle entry would pass on what the first entry had left.
    camera->ChangeCameraTarget(&boat->transform(), fg::CameraBlendStyle::Cut, 0.0f);
    launcher->setLauncherState(State::Idle);
    EXPECT_EQ(idleEvents.hits, 2) << "the same state again runs its entry again";
    expectCamera(player, fg::CameraBlendStyle::EaseInOut);
    fw->frames(5);
    EXPECT_EQ(panel->locks, 0);
    EXPECT_EQ(hook(), nullptr);
}

TEST_F(LauncherTest, FiringCreatesTheEquippedHookWithTheRodsSpeedsAndTheHooksDamage) {
    // A turned firing point tells a copied rotation from the default of zero. No frame runs
    // between firing and the checks, so the hook has not moved yet and its position can be
    // compared exactly.
    firingPoint->transform().setEulerZ(20.0f);
    fire();
    ASSERT_NE(hook(), nullptr);
    EXPECT_EQ(hook()->transform().position(), firingPoint->transform().position());
    EXPECT_NEAR(hook()->transform().eulerZ(), 20.0f, 1e-4f);
    EXPECT_EQ(hook()->transform().parent(), nullptr) << "at the top of the scene";
    EXPECT_FLOAT_EQ(hook()->getComponent<HookMovement>()->moveSpeed, 4.0f);
    EXPECT_FLOAT_EQ(hook()->getComponent<HookMovement>()->retractionSpeed, 7.0f);
    EXPECT_EQ(hook()->getComponent<HookAttacking>()->damage, 3);
    EXPECT_FALSE(hook()->getComponent<HookAttacking>()->isRetracting);
    EXPECT_FLOAT_EQ(launcher->currentDepth, 0.0f);
    EXPECT_EQ(firingEvents.hits, 1);
    EXPECT_TRUE(fw->tw.log.contains("hook spawn"));
    expectCamera(hook(), fg::CameraBlendStyle::Linear);
}

TEST_F(LauncherTest, TheDiveEndsInTheFrameTheRodsTimeIsReachedAndSavesInventoryThenStats) {
    fire();
    fw->frames(7, 0.125);  // 0.875 s: still diving, the panel locked every frame
    EXPECT_EQ(launcher->launcherState(), State::Firing);
    EXPECT_EQ(panel->locks, 7);
    EXPECT_FALSE(fw->store.hasKey("Player.unscaledFish"));

    // A Ref tests false once its object is destroyed, so it can follow this hook across frames.
    fg::Ref<fg::GameObject> diving = hook();
    fw->frames(1, 0.125);  // 1 s
    EXPECT_EQ(launcher->launcherState(), State::Retracting);
    // Eight locks for eight frames: the frame that ends the dive still locks the panel, and the
    // single unlock belongs to that frame too.
    EXPECT_EQ(panel->locks, 8);
    EXPECT_EQ(panel->unlocks, 1);
    EXPECT_EQ(hidden.hits, 1);
    EXPECT_EQ(retractEvents.hits, 1);
    EXPECT_TRUE(diving->getComponent<HookMovement>()->retracting());
    EXPECT_TRUE(diving->getComponent<HookAttacking>()->isRetracting);
    EXPECT_FALSE(diving->getComponentInChildren<fg::TrailRenderer>()->enabled());
    EXPECT_TRUE(fw->store.hasKey("Player.unscaledFish"));
    EXPECT_TRUE(fw->store.hasKey("CurrentRod"));
    EXPECT_LT(logIndex("保存数据1"), logIndex("保存数据2")) << "inventory first, then stats";
}

TEST_F(LauncherTest, TheCatchAndTheMoneyOfADiveReachTheDiskInOneCommit) {
    fg::test::CommitLogStore commitLog;
    // Binds the preferences to the logging store for the rest of this test. It is declared after
    // the store, so it is destroyed first and the binding never outlasts what it refers to.
    ScopedGamePrefs logged(commitLog, &fw->world());
    fire();
    fw->frames(8, 0.125);
    ASSERT_EQ(launcher->launcherState(), State::Retracting);
    // Exactly one commit means that firing commits nothing and that the inventory and stats saves
    // share one write. The size is asserted because the next line indexes the list.
    ASSERT_EQ(commitLog.commits.size(), 1u);
    EXPECT_THAT(commitLog.commits[0], ::testing::IsSupersetOf({"Player.unscaledFish", "Player.scaledFish", "Money", "CurrentRod"}))
        << "a kill after the dive keeps the catch and the money, or neither";
}

TEST_F(LauncherTest, AHookThatNeverLeftComesBackInTheFrameTheDiveEnds) {
    // The launcher copies this speed into the hook when it fires, so it has to be set before
    // fire(). At distance 0 the hook is already inside the 0.3 return radius when the dive ends.
    rod->speed = 0;  // the hook stays at the firing point
    fire();
    fg::Ref<fg::GameObject> diving = hook();
    fw->frames(8, 0.125);
    EXPECT_EQ(launcher->launcherState(), State::Idle) << "the first reel-in step ran in the same frame";
    EXPECT_FALSE(diving);
    EXPECT_EQ(idleEvents.hits, 2);
    expectCamera(player, fg::CameraBlendStyle::EaseInOut);
}

TEST_F(LauncherTest, AFullUnscaledListEndsTheDiveAtTheNextUpdate) {
    // Puts the time limit out of reach, so only the full list can end this dive.
    rod->maxDepthTime = 100;
    fire();
    // Ten frames of 0.02 s at the rod's speed of 4 make 0.8 units, outside the 0.3 return radius.
    // Any closer than 0.3 and the state after the dive would be Idle instead of Retracting.
    fw->frames(10);  // 0.8 units down: not back at once when the reel-in starts
    inventory->AddUnScaledFish(std::make_shared<FishItem>());
    inventory->AddUnScaledFish(std::make_shared<FishItem>());
    EXPECT_EQ(launcher->launcherState(), State::Firing);
    fw->frames(1);
    EXPECT_EQ(launcher->launcherState(), State::Retracting);
    EXPECT_EQ(fw->tw.log.count("保存数据1"), 1u);
}

TEST_F(LauncherTest, WithoutARodOrAHookItDoesNotFireAndStaysIdle) {
    // The first pass has a hook but no rod, the second a rod but no hook, so each missing item is
    // tested alone.
    for (bool withRod : {false, true}) {
        SCOPED_TRACE(withRod ? "no hook" : "no rod");
        stats->currentRod = withRod ? rod : nullptr;
        stats->currentHook = withRod ? nullptr : hookItem;
        launcher->setLauncherState(State::Idle);
        // The throw has to come before any effect of firing: the state stays Idle, no hook is made
        // and the firing event does not run.
        EXPECT_THROW(launcher->setLauncherState(State::Firing), std::logic_error);
        EXPECT_EQ(launcher->launcherState(), State::Idle);
        EXPECT_EQ(hook(), nullptr);
        EXPECT_NO_THROW(fw->frames(3)) << "an idle launcher has nothing to throw about each frame";
        EXPECT_EQ(firingEvents.hits, 0);
    }
}

TEST_F(LauncherTest, FullListAndTimeTogetherEndTheDiveOnce) {
    fire();
    // Stops at 0.875 s. With the list filled here, the next frame finds both ending conditions
    // true at once, yet the exit actions and both saves may run only once.
    fw->frames(7, 0.125);
    inventory->AddUnScaledFish(std::make_shared<FishItem>());
    inventory->AddUnScaledFish(std::make_shared<FishItem>());
    fw->frames(1, 0.125);
    EXPECT_EQ(launcher->launcherState(), State::Retracting);
    EXPECT_EQ(hidden.hits, 1);
    EXPECT_EQ(retractEvents.hits, 1);
    EXPECT_EQ(fw->tw.log.count("保存数据1"), 1u);
    EXPECT_EQ(fw->tw.log.count("保存数据2"), 1u);
}

TEST_F(LauncherTest, TheHookIsBackWithinThreeTenthsOfTheFiringPoint) {
    // At the usual x of 6, 6 + 0.3f rounds to about 6.3000002, which lies slightly more than 0.3f
    // away and would miss the limit.
    firingPoint->transform().setPosition({0, -9, 0});  // at x 0, so 0.3 away is exactly 0.3f
    fire();
    fw->frames(8, 0.125);
    ASSERT_EQ(launcher->launcherState(), State::Retracting);
    fg::Ref<fg::GameObject> back = hook();
    back->getComponent<HookMovement>()->retractionSpeed = 0.0f;  // hold it where it is put
    const glm::vec3 fp = firingPoint->transform().position();

    // Just outside: 0.31 in the plane keeps the hook reeling. The z offset of 5 stays in both
    // placements, so a distance that counted z could never come within 0.3.
    back->transform().setPosition(fp + glm::vec3(0.31f, 0, 5));  // z does not count
    fw->frames(2);
    EXPECT_EQ(launcher->launcherState(), State::Retracting);
    EXPECT_TRUE(back);

    // Exactly 0.3 already counts as back, so the limit is inclusive.
    back->transform().setPosition(fp + glm::vec3(0.3f, 0, 5));
    fw->frames(1);
    EXPECT_EQ(launcher->launcherState(), State::Idle);
    EXPECT_FALSE(back) << "destroyed in that frame";
    EXPECT_EQ(idleEvents.hits, 2);
    expectCamera(player, fg::CameraBlendStyle::EaseInOut);
}

TEST_F(LauncherTest, AHookTemplateWithoutOneOfItsComponentsIsReportedAndGetsNoValues) {
    // This template still has HookMovement and lacks only HookAttacking. One missing component is
    // enough to hold back all the values: the speed stays at 5 rather than the rod's 4, while the
    // hook is still created and the launch goes on.
    hookItem->hookProjectile = fw->world().assets().load<fg::Template>("templates/broken_hook");
    fire();
    EXPECT_TRUE(fw->tw.log.contains(fg::LogLevel::Error, "Launcher could not find a HookAttacking component in the current hook"));
    ASSERT_NE(hook(), nullptr);
    EXPECT_FLOAT_EQ(hook()->getComponent<HookMovement>()->moveSpeed, 5.0f) << "the rod's speed was not copied";
    EXPECT_TRUE(fw->tw.log.contains("hook spawn"));
}

TEST_F(LauncherTest, StateNamesForTheDump) {
    // EXPECT_STREQ compares the characters; EXPECT_EQ on C strings would compare addresses.
    EXPECT_STREQ(launcherStateName(State::Inactive), "Inactive");
    EXPECT_STREQ(launcherStateName(State::Idle), "Idle");
    EXPECT_STREQ(launcherStateName(State::Firing), "Firing");
    EXPECT_STREQ(launcherStateName(State::Retracting), "Retracting");
}

}  // namespace

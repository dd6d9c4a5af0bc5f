// The real boat content: the hook steered hard into either side of the sea stays inside
// the walls and in view, and the fish stay in the sea and keep the shallows by the boat
// stocked for minutes.
#include "app/game_session.h"
#include "boat/interations_handler.h"
#include "boat/player_movement.h"
#include "engine/ui/ui_system.h"
#include "fishing/hook_launcher.h"
#include "platform/camera_system.h"
#include "state/player_inventory.h"
#include "state/player_stats.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>

namespace {

using State = HookLauncher::HookLauncherState;
// Waits are counted in frames of this length: run(0.5) is 30 frames and run(kDt) is exactly one.
constexpr double kDt = 1.0 / 60.0;

// Loads the game headless and steers it through three fields that the input pump reads each frame.
// held lasts until a test changes it, while pressE and click are used up by the first frame that
// sees them.
struct SeaBoundsTest : ::testing::Test {
    fg::test::TempDir save;
    fg::app::Options options;
    std::optional<fg::app::GameSession> session;
    std::set<fg::Key> held;
    bool pressE = false;
    std::string click;

    void SetUp() override {
        options.headless = true;
        options.saveDir = save.path().string();
        options.adsEnabled = false;
        session.emplace(options, fg::app::RunMode::Headless);
        std::string error;
        ASSERT_TRUE(session->loadFirstScene(error)) << error;
        session->detachConsole();
        world().setInputPump(fg::withUiInput(world(), [this](fg::Input& input) {
            // All three keys are written every frame, up as well as down, so emptying held is
            // enough to release them.
            for (fg::Key k : {fg::Key::A, fg::Key::D, fg::Key::E})
                input.setKey(k, held.count(k) > 0 || (k == fg::Key::E && pressE));
            // Cleared once it has been read, so a run of many frames still gives a single press of
            // E.
            pressE = false;
            if (!click.empty()) world().system<fg::UiSystem>()->clickAt(click);
            click.clear();
        }));
    }
    void TearDown() override {
        // session is empty if its construction threw, and then there is no world to shut down.
        if (session) world().shutdown();
    }

    fg::World& world() { return session->world(); }
    void run(double seconds) {
        // Rounding matters because 1/60 has no exact binary form: cutting the quotient down could
        // lose a frame.
        for (int i = 0; i < std::lround(seconds / kDt); ++i) world().runFrame(kDt);
    }
    // Looks the player up afresh and answers false while there is no player or no interactions
    // handler, so it can be polled before either exists.
    bool inFishingZone() {
        const PlayerMovement* player = world().findObjectOfType<PlayerMovement>();
        return player && player->interactions() && player->interactions()->lastInteraction == "Fishing Trigger";
    }
    // Start from the menu and walk right to the fishing zone.
    void toTheFishingZone() {
        run(0.5);
        click = "Main Menu/Panel/Start Button";
        run(0.5);
        held = {fg::Key::D};
        // Checks after every frame so the walk stops at the first one inside the zone. The limit
        // of 600 frames, 10 seconds, turns a walk that never arrives into a failure instead of a
        // hang.
        for (int i = 0; i < 600 && !inFishingZone(); ++i) run(kDt);
        held.clear();
        ASSERT_TRUE(inFishingZone());
    }
    // Finds the launcher anew on each call, so no pointer is kept between frames. It may be called
    // only while the world holds a HookLauncher.
    HookLauncher& launcher() { return *world().findObjectOfType<HookLauncher>(); }
};

TEST_F(SeaBoundsTest, AHookSteeredIntoEitherSideStaysInsideTheWallsAndInView) {
    toTheFishingZone();
    // The Basic Rod's short line ends the sweep among the shallow rocks: the walls are
    // reached on the deepest rod's line.
    auto deepLine = std::make_shared<RodItem>(*PlayerStats::Instance->currentRod);
    deepLine->lineLength = 52;
    PlayerStats::Instance->EquipRodUpgrade(deepLine);
    const fg::CameraBrain* brain = world().findObjectOfType<fg::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    struct Dive {
        fg::Key key;
        double steerSeconds;  // the path turns at most 60 degrees aside, whatever is held
        float wallX;
    };
    // Held all the dive, A and D carry the hook to the wall on their side, where (in deep
    // water) it stops in front of it as in front of any rock, until turned away.
    for (const Dive& dive : {Dive{fg::Key::A, 100.0, -19.6f}, Dive{fg::Key::D, 100.0, 19.6f}}) {
        SCOPED_TRACE(::testing::Message() << fg::keyName(dive.key) << " for " << dive.steerSeconds << " s");
        pressE = true;
        run(kDt);
        ASSERT_EQ(launcher().launcherState(), State::Firing);
        float reached = 0.0f;
        for (int frame = 0; launcher().launcherState() == State::Firing; ++frame) {
            held = frame * kDt < dive.steerSeconds ? std::set<fg::Key>{dive.key} : std::set<fg::Key>{};
            run(kDt);
            const fg::GameObject* hook = launcher().hook();
            if (!hook) continue;
            const glm::vec2 p(hook->transform().position());
            ASSERT_LE(std::abs(p.x), 19.7f) << "frame " << frame << " y " << p.y;
            if (std::abs(p.x - dive.wallX) < 1.0f) reached = 1.0f;
            const fg::CameraShot& shot = brain->output();
            const glm::vec2 off = glm::abs(p - shot.position);
            // After the camera's one-second blend onto the hook, the hook is always in view.
            if (frame > 60) {
                ASSERT_LT(off.x, shot.orthographicSize * 16.0f / 9.0f) << "frame " << frame;
                ASSERT_LT(off.y, shot.orthographicSize) << "frame " << frame;
            }
        }
        held.clear();
        EXPECT_EQ(reached, 1.0f) << "the dive was meant to reach the wall";
        for (int i = 0; i < 600 && launcher().launcherState() != State::Idle; ++i) run(kDt);
        ASSERT_EQ(launcher().launcherState(), State::Idle);
        // As if the catch had been scaled: a full bag would end the next dive at once.
        while (PlayerInventory::Instance->UnscaledHasFish()) PlayerInventory::Instance->getNextUnScaledFish();
        run(0.5);
    }
}

TEST_F(SeaBoundsTest, FishStayInTheSeaAndTheShallowsByTheBoatStayStocked) {
    int nearBoatAtTheEnd = 0;
    for (int second = 0; second < 240; ++second) {
        run(1.0);
        for (fg::GameObject* fish : world().findAllWithTag("Fish")) {
            const glm::vec2 p(fish->transform().position());
            ASSERT_LE(std::abs(p.x), 19.0f) << fish->name() << " at " << second << " s";
            ASSERT_LE(p.y, -10.3f) << fish->name() << " at " << second << " s";
            ASSERT_GE(p.y, -60.5f) << fish->name() << " at " << second << " s";
            if (second == 239 && std::abs(p.x - 6.0f) <= 8.0f && p.y >= -18.0f) ++nearBoatAtTheEnd;
        }
    }
    // 14 shallow fish over the sea's 38 units of width: about 5 in the 16 by the boat.
    EXPECT_GE(nearBoatAtTheEnd, 3);
}

}  // namespace

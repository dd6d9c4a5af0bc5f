// The hook's trail lasts the rod's dive time plus the buffer; the retraction switches the
// trail off and draws the line from the firing point to the hook point every frame.
#include "fishing/hook_trail_manager.h"
#include "fishing_world.h"
#include "state/player_stats.h"

#include <gtest/gtest.h>

using namespace fishing_test;

namespace {

// Instantiates the hook directly, without a launcher, so the trail manager's own effect on the
// renderers is what gets tested.
struct HookTrailTest : ::testing::Test {
    fg::test::TempDir dir;
    std::unique_ptr<FishingWorld> fw;
    fg::GameObject* hook = nullptr;
    HookTrailManager* trail = nullptr;

    void SetUp() override {
        // The line starts disabled and with points no test position produces, so switching it on
        // and overwriting its points are both observable. The hookPoint path starts with the root
        // object's own name.
        dir.write("templates/hook.json", R"({"object": {"name": "Hook", "components": [
            {"type": "HookTrailManager", "hookPoint": "Hook/Point", "width": 0.25}],
          "children": [{"name": "Point", "position": [0, 0.4]},
                       {"name": "Trail", "components": [{"type": "TrailRenderer"}]},
                       {"name": "Line", "components": [{"type": "LineRenderer", "enabled": false,
                                                        "points": [[1, 1], [2, 2]]}]}]}})");
        fw = std::make_unique<FishingWorld>(dir.path());
        PlayerStats* stats = fw->add<PlayerStats>(fw->object("PlayerStats"));
        // PlayerStats has to start before the rod is assigned, because its start may replace the
        // equipped items with what the store holds.
        fw->frames(1);
        stats->currentRod = std::make_shared<RodItem>();
        stats->currentRod->maxDepthTime = 10;
        hook = fw->world().instantiate(*fw->world().assets().load<fg::Template>("templates/hook"), {0, -12, 0},
                                       glm::quat(1, 0, 0, 0));
        trail = hook->getComponent<HookTrailManager>();
    }
    fg::TrailRenderer* trailRenderer() const { return hook->getComponentInChildren<fg::TrailRenderer>(); }
    fg::LineRenderer* line() const { return hook->getComponentInChildren<fg::LineRenderer>(); }
};

TEST_F(HookTrailTest, TheTrailOutlastsTheRodsDiveTimeByTheBufferAndTheLineIsOnFromTheStart) {
    fw->frames(1);
    // The rod's 10 s plus a buffer of 3 s.
    EXPECT_FLOAT_EQ(trailRenderer()->time(), 13.0f);
    EXPECT_FLOAT_EQ(trailRenderer()->startWidth(), 0.25f);
    EXPECT_FLOAT_EQ(trailRenderer()->endWidth(), 0.25f);
    EXPECT_TRUE(line()->enabled());
    EXPECT_FLOAT_EQ(line()->startWidth(), 0.25f);
    EXPECT_EQ(line()->position(0), glm::vec3(1, 1, 0)) << "the template's points until the reel-in";
}

TEST_F(HookTrailTest, RetractionSwapsTheTrailForALineFromTheStartPointToTheHookPoint) {
    fg::GameObject* firingPoint = fw->object("FiringPoint", {6, -8});
    fw->frames(1);
    // The trail goes off inside this call, before any frame runs; the line's points follow with
    // the next frame.
    trail->enableRetractionLine(&firingPoint->transform());
    EXPECT_FALSE(trailRenderer()->enabled());
    // Two heights show that the end point is recomputed each frame. The hook point sits 0.4 above
    // the hook, so y -11 gives -10.6 and y -10 gives -9.6, while the start stays at the firing
    // point.
    for (float y : {-11.0f, -10.0f}) {
        hook->transform().setPosition({1, y, 0});
        fw->frames(1);
        EXPECT_EQ(line()->position(0), glm::vec3(6, -8, 0));
        EXPECT_EQ(line()->position(1), glm::vec3(1, y + 0.4f, 0));
    }
}

}  // namespace

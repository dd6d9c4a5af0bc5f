// The spawner: the cap, the one-update lag before a freed place is used, spawn points
// inside the box at z 0, and an empty template list.
#include "fishing/scene_object_spawner.h"
#include "fishing_world.h"

#include <gtest/gtest.h>

using namespace fishing_test;

namespace {

// Each test builds its own spawner through make(), since cap, interval and templates have to be
// set before the component's creation notification.
struct SpawnerTest : ::testing::Test {
    fg::test::TempDir dir;
    std::unique_ptr<FishingWorld> fw;
    SceneObjectSpawner* spawner = nullptr;

    void SetUp() override {
        // The 30 degree rotation makes it visible that a spawned object does not keep its
        // template's rotation.
        dir.write("templates/dot.json", R"({"object": {"name": "Dot", "rotation": 30}})");
        dir.write("templates/dash.json", R"({"object": {"name": "Dash"}})");
        fw = std::make_unique<FishingWorld>(dir.path());
    }
    SceneObjectSpawner* make(int maximum, float interval, std::vector<std::string> templates) {
        // Centre (5, -10) and size 4 by 2 give the range the tests check: x from 3 to 7, y from
        // -11 to -9.
        fg::GameObject* area = fw->object("Area", {5, -10});
        fw->add<fg::BoxCollider2D>(area, [](fg::BoxCollider2D& b) {
            b.setIsTrigger(true);
            b.setSize({4, 2});
        });
        return fw->add<SceneObjectSpawner>(area, [&](SceneObjectSpawner& s) {
            s.maximumInstance = maximum;
            s.spawnInterval = interval;
            for (const std::string& t : templates) s.objectsToSpawn.push_back(fw->world().assets().load<fg::Template>(t));
        });
    }
    // An object marked for destruction can still be in the world's list until the frame ends, so
    // it is left out here.
    std::size_t live(const char* name) const {
        std::size_t n = 0;
        for (fg::GameObject* o : fw->world().objects())
            if (o->name() == name && !o->destroyRequested()) ++n;
        return n;
    }
};

TEST_F(SpawnerTest, FillsUpToTheCapAndUsesAFreedPlaceOneUpdateAfterNoticingIt) {
    spawner = make(3, 0.1f, {"templates/dot"});
    // Four frames are 0.08 s, short of the 0.1 s interval; two more make 0.12 s.
    fw->frames(4);
    EXPECT_EQ(live("Dot"), 0u) << "the first spawn is due after one interval";
    fw->frames(2);
    EXPECT_EQ(live("Dot"), 1u);
    // Another 0.8 s is time for far more than the two missing objects, so the count of 3 shows the
    // cap at work.
    fw->frames(40);
    ASSERT_EQ(live("Dot"), 3u);
    ASSERT_EQ(spawner->instanceCount(), 3);

    // Frame N: destroyed at its end. N + 1: the spawn test still sees 3, then the count
    // drops to 2. N + 2: the timer long run out, a new one at once.
    fw->world().destroy(spawner->spawned().front().get());
    fw->frames(1);
    EXPECT_EQ(spawner->instanceCount(), 3);
    fw->frames(1);
    EXPECT_EQ(spawner->instanceCount(), 2);
    EXPECT_EQ(live("Dot"), 2u);
    fw->frames(1);
    EXPECT_EQ(live("Dot"), 3u);
    EXPECT_EQ(spawner->instanceCount(), 3);
}

TEST_F(SpawnerTest, SpawnsUnrotatedAtZZeroInsideTheBoxFromEveryTemplate) {
    // Interval 0 removes the wait between spawns, and a cap of 400 is not reached in 300 frames at
    // one spawn a frame. That would give about 150 of each template, so the bound of 100 leaves
    // room for random choice.
    spawner = make(400, 0.0f, {"templates/dot", "templates/dash"});
    fw->frames(300);
    EXPECT_GT(live("Dot"), 100u);
    EXPECT_GT(live("Dash"), 100u);
    for (const fg::Ref<fg::GameObject>& o : spawner->spawned()) {
        const glm::vec3 p = o->transform().position();
        EXPECT_GE(p.x, 3.0f);
        EXPECT_LE(p.x, 7.0f);
        EXPECT_GE(p.y, -11.0f);
        EXPECT_LE(p.y, -9.0f);
        EXPECT_EQ(p.z, 0.0f);
        EXPECT_EQ(o->transform().rotation(), glm::quat(1, 0, 0, 0)) << "the template's own rotation is replaced";
    }
    // Samples the point function directly, so the bounds are checked on more points without
    // creating objects.
    for (int i = 0; i < 200; ++i) {
        const glm::vec2 p = spawner->GetRandomPointInCollider();
        EXPECT_TRUE(p.x >= 3.0f && p.x <= 7.0f && p.y >= -11.0f && p.y <= -9.0f) << p.x << ", " << p.y;
    }
}

TEST_F(SpawnerTest, AnEmptyListSpawnsNothing) {
    spawner = make(5, 0.1f, {});
    // 1 s covers ten intervals, so spawns come due repeatedly; the empty log shows that an empty
    // list is not reported as an error.
    fw->frames(50);
    EXPECT_EQ(spawner->instanceCount(), 0);
    EXPECT_TRUE(fw->tw.log.lines.empty());
}

}  // namespace

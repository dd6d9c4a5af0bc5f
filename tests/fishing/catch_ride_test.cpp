// A fish caught on the hook rides up with it: the inventory has it from the frame after the
// killing blow, as always, but the body hangs on the hook, out of play, until the hook is
// gone; a fish that survives a strike jerks away; a hook breaking the surface with a catch
// splashes there.
#include "fishing/fish_health.h"
#include "fishing/fish_movement.h"
#include "fishing/hook_attacking.h"
#include "fishing/hooked_fish.h"
#include "fishing/splash_burst.h"
#include "fishing_world.h"
#include "state/player_inventory.h"

#include <gtest/gtest.h>

using namespace fishing_test;

namespace {

// Each test gets a fresh world with one hook and an empty inventory, then makes fish that wait
// apart from the hook until enter() puts them on it. From there the strike, the catch and the
// carrying run through the components themselves, and the tests read the outcome from the
// inventory, the hook and the fish's body.
struct CatchRideTest : ::testing::Test {
    fg::test::TempDir dir;
    std::unique_ptr<FishingWorld> fw;
    PlayerInventory* inventory = nullptr;
    HookAttacking* hook = nullptr;
    std::shared_ptr<FishItem> sardine = std::make_shared<FishItem>();
    float x = 20.0f;  // fish wait off to the side, each at its own place

    void SetUp() override {
        writeLayerNames(dir);
        dir.write("templates/splash.json", R"({"object": {"name": "Splash", "components": [
            {"type": "SpriteRenderer"}, {"type": "SplashBurst", "lifetime": 0.2}]}})");
        fw = std::make_unique<FishingWorld>(dir.path());
        sardine->fishName = "Sardine";
        sardine->value = 8;
        inventory = fw->add<PlayerInventory>(fw->object("PlayerInventory"));
        fg::GameObject* h = fw->object("Hook", {0, -20}, kHookLayer);
        // Kinematic, so the hook stays where a test puts it and no gravity pulls it down between
        // frames.
        fw->add<fg::Rigidbody2D>(h, [](fg::Rigidbody2D& b) { b.setBodyType(fg::RigidbodyType2D::Kinematic); });
        fw->add<fg::CircleCollider2D>(h, [](fg::CircleCollider2D& c) {
            c.setIsTrigger(true);
            c.setRadius(0.5f);
        });
        hook = fw->add<HookAttacking>(h, [&](HookAttacking& a) {
            // One point a strike: a fish(1) dies at the first, a fish(3) is left with 2. With no
            // cooldown, two fish entered one right after the other can both be struck.
            a.damage = 1;
            a.attackCoolDown = 0.0f;
            a.surfaceSplash = fw->world().assets().load<fg::Template>("templates/splash");
        });
        // Lets the components start before the test body uses them.
        fw->frames(1);
    }
    // The first fish waits at x 20, the next at 25, and so on. The hook is at x 0 with a radius of
    // 0.5 and a fish's is 0.3, so none touches it before enter().
    FishHealth* fish(int maxHealth) {
        fg::GameObject* o = fw->object("Fish", {x, -20}, kFishLayer);
        x += 5.0f;
        o->setTag("Fish");
        fw->add<fg::SpriteRenderer>(o);
        fw->add<fg::CircleCollider2D>(o, [](fg::CircleCollider2D& c) {
            c.setIsTrigger(true);
            c.setRadius(0.3f);
        });
        fw->add<FishMovement>(o, [](FishMovement& m) {
            m.moveSpeed = 1.0f;
            // Far longer than a test runs, so no new random heading comes up on the way.
            m.directionIntervalTime = 1000.0f;
            m.hookLayer = fg::LayerMask::of(kHookLayer);
        });
        return fw->add<FishHealth>(o, [&](FishHealth& h) {
            h.setMaxHealth(maxHealth);
            h.FishItem = sardine;
        });
    }
    glm::vec2 hookAt() const { return glm::vec2(hook->transform().position()); }
    // Puts the fish right on the hook and runs the two frames a catch takes. With only one, the
    // damage would be dealt but the fish would not yet have acted on it. If the fish is destroyed
    // in the second frame, `f` must not be used afterwards.
    void enter(FishHealth* f) {
        f->transform().setPosition({hookAt().x, hookAt().y, 0});
        fw->frames(1);  // the strike, in the physics step
        fw->frames(1);  // the fish's update sees its health
    }
    // Counts the splashes alive now, not those ever made: each lasts 0.2 s, or 10 frames of 0.02
    // s.
    int splashes() { return static_cast<int>(fw->world().findObjectsOfType<SplashBurst>().size()); }
};

TEST_F(CatchRideTest, ACaughtFishHangsOnTheHookOutOfPlayUntilTheHookIsGone) {
    FishHealth* first = fish(1);
    FishHealth* second = fish(1);
    fw->frames(1);
    enter(first);
    enter(second);
    ASSERT_EQ(inventory->unscaledFish.size(), 2u) << "in the inventory at the same moment as ever";
    // Checked for both fish, since the second is caught while the hook already carries the first.
    for (FishHealth* f : {first, second}) {
        ASSERT_TRUE(f->onHook());
        fg::GameObject& body = f->gameObject();
        EXPECT_EQ(body.transform().parent(), &hook->transform());
        EXPECT_FALSE(body.compareTag("Fish")) << "no longer struck, aimed at or counted";
        EXPECT_FALSE(body.getComponent<fg::CircleCollider2D>()->enabled());
        EXPECT_FALSE(body.getComponent<FishMovement>()->enabled());
        EXPECT_NE(body.getComponent<HookedFish>(), nullptr);
    }
    EXPECT_EQ(hook->fishCarried(), 2);
    EXPECT_LT(first->transform().position().y, hookAt().y) << "hangs below the hook";
    EXPECT_GT(glm::distance(first->transform().position(), second->transform().position()), 0.2f) << "fanned out";

    // It shakes for a moment, then hangs where it was put and rides along.
    EXPECT_TRUE(first->gameObject().getComponent<HookedFish>()->shaking());
    // The offset is measured only after the shaking is over, as the shake would otherwise be part
    // of it.
    fw->frames(10);
    EXPECT_FALSE(first->gameObject().getComponent<HookedFish>()->shaking());
    const glm::vec3 offset = first->transform().position() - hook->transform().position();
    // A jump of 3 across and 5 up, still below the surface at y -9. A body that follows its parent
    // keeps the same offset after it.
    hook->transform().setPosition({3, -15, 0});
    fw->frames(1);
    EXPECT_LT(glm::distance(first->transform().position() - hook->transform().position(), offset), 1e-4f);

    // Struck again inside the hook's area or after: still caught once each.
    fw->frames(30);
    EXPECT_EQ(inventory->unscaledFish.size(), 2u);
    // The Ref turns false once the object is destroyed, where a plain pointer would dangle. The
    // body is the hook's child, so destroying the hook takes it along.
    fg::Ref<fg::GameObject> body = &first->gameObject();
    fw->world().destroy(&hook->gameObject());
    fw->frames(1);
    EXPECT_FALSE(body) << "gone with the hook";
}

TEST_F(CatchRideTest, AFishThatSurvivesAStrikeJerksAwayAndAFullListStillLosesTheFish) {
    FishHealth* tough = fish(3);
    fw->frames(1);
    enter(tough);
    EXPECT_EQ(tough->health(), 2);
    EXPECT_FALSE(tough->onHook());
    EXPECT_TRUE(tough->gameObject().getComponent<FishMovement>()->darting());

    // A limit of 0 makes the list full without adding any fish.
    inventory->maxFishInInventory = 0;
    FishHealth* lost = fish(1);
    // Taken before the strike, because `lost` itself is no longer valid once the fish has been
    // destroyed.
    fg::Ref<fg::GameObject> body = &lost->gameObject();
    fw->frames(1);
    enter(lost);
    EXPECT_FALSE(body) << "refused by the full list: destroyed, not carried";
    EXPECT_EQ(hook->fishCarried(), 0);
}

TEST_F(CatchRideTest, TheHookSplashesAsItBreaksTheSurfaceOnlyWithACatch) {
    // From -10 to -8 the hook crosses the surface at y -9, but it carries nothing.
    hook->transform().setPosition({0, -10, 0});
    fw->frames(1);
    hook->transform().setPosition({0, -8, 0});
    fw->frames(1);
    EXPECT_EQ(splashes(), 0) << "an empty hook comes up quietly";

    // Back down below the surface first, so that the next way up is a new crossing, this time with
    // a fish.
    hook->transform().setPosition({0, -20, 0});
    fw->frames(1);
    enter(fish(1));
    // Still half a unit under the surface: carrying a fish is not enough, the hook has to cross y
    // -9.
    hook->transform().setPosition({0, -9.5f, 0});
    fw->frames(1);
    EXPECT_EQ(splashes(), 0);
    // This step crosses it, from -9.5 to -8.9. The splash is expected at -9, not at the hook's own
    // height.
    hook->transform().setPosition({0, -8.9f, 0});
    fw->frames(1);
    ASSERT_EQ(splashes(), 1);
    EXPECT_FLOAT_EQ(fw->world().findObjectsOfType<SplashBurst>()[0]->transform().position().y, -9.0f) << "at the surface";
    hook->transform().setPosition({0, -8.5f, 0});
    // 15 frames are 0.3 s, past the splash's 0.2 s lifetime.
    fw->frames(15);
    EXPECT_EQ(splashes(), 0) << "the splash fades and is gone";
}

}  // namespace

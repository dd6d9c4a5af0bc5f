// A fish's health: each loss sounds and flashes, the catch adds an unscaled copy of the
// fish's record to the inventory one frame after the killing blow, and a full list loses
// the fish.
#include "fishing/fish_health.h"
#include "fishing_world.h"
#include "state/player_inventory.h"

#include <gtest/gtest.h>

using namespace fishing_test;

namespace {

// Damages fish in a small world and checks the three results of a blow: the health left, the red
// flash with its sound, and the catch. Damage lowers health at once, but death is handled in the
// fish's next update, so tests strike, step one frame and then look. The inventory and audio
// manager are created by the fixture before any fish. No test sets a flash color, so red here is
// the default of FishHealth.
const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kWhite{1.0f};

struct FishHealthTest : ::testing::Test {
    FishingWorld fw;
    PlayerInventory* inventory = nullptr;
    std::shared_ptr<FishItem> sardine = std::make_shared<FishItem>();
    std::shared_ptr<fg::AudioClip> hit = clipOf(0.1);
    AudioManager* audio = nullptr;

    void SetUp() override {
        sardine->fishName = "Sardine";
        sardine->value = 8;
        audio = fw.add<AudioManager>(fw.object("Audio"), [](AudioManager& a) { a.seaBGM = clipOf(4.0); });
        inventory = fw.add<PlayerInventory>(fw.object("PlayerInventory"));
        // Must run before a test fills unscaledFish by hand, so that the load at start is already
        // over.
        fw.frames(1);  // the inventory starts (and loads the empty store)
    }
    // The tint goes on the child sprite, so a test can tell the white left by a flash from the
    // color the fish began with.
    FishHealth* fish(int maxHealth, glm::vec4 tint = kWhite) {
        fg::GameObject* o = fw.object("Sardine", {3, -12}, kFishLayer);
        fw.add<fg::SpriteRenderer>(fw.object("Sprite"), [&](fg::SpriteRenderer& s) { s.setColor(tint); })
            ->transform()
            .setParent(&o->transform());
        return fw.add<FishHealth>(o, [&](FishHealth& h) {
            h.setMaxHealth(maxHealth);
            h.FishItem = sardine;
            h.hitSound = hit;
        });
    }
    fg::SpriteRenderer* sprite(FishHealth* f) { return f->gameObject().getComponentInChildren<fg::SpriteRenderer>(); }
    // Pooled sources playing at the fish's place: the hit sounds.
    int hitsSounding(glm::vec3 at) {
        int n = 0;
        // Pool entries may be null. The place is passed in by value because the fish itself is
        // gone by the last check.
        for (const auto& p : audio->players)
            if (p && p->isPlaying() && p->position() == at) ++n;
        return n;
    }
};

TEST_F(FishHealthTest, EachLossSoundsAndFlashesAndTheFishIsCaughtTheFrameAfterTheLastBlow) {
    FishHealth* f = fish(5, {0.2f, 0.4f, 1.0f, 1.0f});
    const glm::vec3 at = f->transform().position();
    // The reference turns false once the object is destroyed, so the test can ask about it without
    // touching the dead fish through f.
    fg::Ref<fg::GameObject> body = &f->gameObject();
    fw.frames(1);
    EXPECT_EQ(f->health(), 5);
    EXPECT_EQ(fw.tw.log.count("FLAHS"), 0u);

    struct Step {
        int health;
        std::size_t flashes;
    };
    // Blows of 2 take the health from 5 to 3 and then to 1, leaving the third to kill.
    for (const Step s : {Step{3, 1}, Step{1, 2}}) {
        f->dealDamage(2);
        fw.frames(1);
        EXPECT_EQ(f->health(), s.health);
        EXPECT_EQ(fw.tw.log.count("FLAHS"), s.flashes);
        EXPECT_EQ(sprite(f)->color(), kRed);
        EXPECT_EQ(hitsSounding(at), 1);
        // Six frames of 0.02 s are 0.12 s, longer than both the flash and the 0.1 s clip.
        fw.frames(6);  // past the 0.1 s flash and the hit sound
        EXPECT_EQ(sprite(f)->color(), kWhite) << "back to white, not to the earlier tint";
        fw.frames(10);
    }

    f->dealDamage(2);
    EXPECT_EQ(f->health(), -1) << "no floor";
    EXPECT_TRUE(inventory->unscaledFish.empty()) << "caught only in the fish's next update";
    fw.frames(1);
    ASSERT_EQ(inventory->unscaledFish.size(), 1u);
    const std::shared_ptr<FishItem>& caught = inventory->unscaledFish.front();
    // Compares pointers: a caught fish must be its own record, so a later change to it cannot
    // alter the shared one.
    EXPECT_NE(caught, sardine) << "a copy, not the record";
    EXPECT_EQ(caught->fishName, "Sardine");
    EXPECT_EQ(caught->value, 8);
    EXPECT_FALSE(caught->scaled);
    EXPECT_FALSE(body) << "destroyed at the end of that frame";
    EXPECT_EQ(fw.tw.log.count("FLAHS"), 3u) << "the killing blow also flashes";
    EXPECT_EQ(hitsSounding(at), 1) << "and sounds";
}

TEST_F(FishHealthTest, OverlappingFlashesEachEndWhite) {
    FishHealth* f = fish(9);
    fw.frames(1);
    f->dealDamage(1);
    fw.frames(3);
    f->dealDamage(1);
    fw.frames(1);
    EXPECT_EQ(sprite(f)->color(), kRed);
    // By now 7 frames, or 0.14 s, have passed since the first blow but only 4, or 0.08 s, since
    // the second.
    fw.frames(3);  // the first flash ends: white although the second still runs
    EXPECT_EQ(sprite(f)->color(), kWhite);
    fw.frames(3);
    EXPECT_EQ(sprite(f)->color(), kWhite);
    EXPECT_EQ(fw.tw.log.count("FLAHS"), 2u);
}

TEST_F(FishHealthTest, AFishCaughtIntoAFullListIsLostAllTheSame) {
    inventory->maxFishInInventory = 1;
    // One clone fills the shortened list, so the catch has no room.
    inventory->unscaledFish.push_back(sardine->Clone());
    FishHealth* f = fish(1);
    fg::Ref<fg::GameObject> body = &f->gameObject();
    fw.frames(1);
    f->dealDamage(1);
    fw.frames(1);
    EXPECT_FALSE(body);
    EXPECT_EQ(inventory->unscaledFish.size(), 1u);
    // Losing the fish is a normal outcome and must not be logged as an error.
    for (const fg::LogLine& line : fw.tw.log.lines) EXPECT_NE(line.level, fg::LogLevel::Error) << line.text;
}

TEST_F(FishHealthTest, PlainHealthDiesWithoutAnyCatch) {
    fg::GameObject* o = fw.object("Crate");
    Health* h = fw.add<Health>(o, [](Health& x) { x.setMaxHealth(2); });
    fg::Ref<fg::GameObject> ref = o;
    fw.frames(1);
    // Brings health to exactly 0, which already counts as dead; h must not be used after the next
    // frame.
    h->dealDamage(2);
    fw.frames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(inventory->unscaledFish.empty());
}

}  // namespace

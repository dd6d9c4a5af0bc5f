// The knife: which knife the scene makes and what it is given, following the pointer,
// freezing while the confirm dialog is open, its sounds and their cooldowns; the swipe
// speed meter and its held peak; the tuning display's counters and text.
#include "engine/render/render_system.h"
#include "scaling/display_mouse_speed.h"
#include "scaling/knife_manager.h"
#include "scaling/mouse_speed.h"
#include "scaling/tuning_display_toggle.h"
#include "scaling_world.h"
#include "state/player_stats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace scaling_test;

namespace {

// The tests find the made knife by its tag, so the tag here is as necessary as the KnifeMovement
// component they read from it.
constexpr const char* kKnifeTemplate = R"({"object": {"name": "Knife", "tag": "Knife", "components": [
    {"type": "Rigidbody2D", "bodyType": 1},
    {"type": "BoxCollider2D", "isTrigger": true, "size": [0.4, 1]},
    {"type": "KnifeMovement"}]}})";

// The template is loaded through the given world, so templates/knife.json must already be in that
// world's asset directory. No sounds are set on the record, which the count of "Knife is set: "
// lines in the first test relies on.
std::shared_ptr<Knife> knifeRecord(fg::World& world, std::int32_t damage, std::int32_t maxSpeed) {
    auto k = std::make_shared<Knife>();
    k->DisplayName = "item.knife.test";
    k->damage = damage;
    k->maxSpeed = maxSpeed;
    k->knife_prefab = world.assets().load<fg::Template>("templates/knife");
    return k;
}

// The directory is declared before the world, so it is destroyed after it. SetUp writes the
// template first and only then builds the world on that path.
struct KnifeManagerTest : ::testing::Test {
    fg::test::TempDir dir;
    std::unique_ptr<ScalingWorld> sw;
    void SetUp() override {
        dir.write("templates/knife.json", kKnifeTemplate);
        sw = std::make_unique<ScalingWorld>(dir.path());
    }
    // The default knife is assigned while the manager is being added, so it is in place before a
    // test runs the first frame.
    KnifeManager* place(std::shared_ptr<Knife> fallback) {
        return sw->add<KnifeManager>(sw->object("Knife Manager", {3, -2}), [&](KnifeManager& m) { m.defaultKnife = fallback; });
    }
};

TEST_F(KnifeManagerTest, TheEquippedKnifeIsMadeAtTheManagerInFrontOfTheFish) {
    PlayerStats* stats = sw->object("Stats")->addComponent<PlayerStats>();
    // Both records use the same template, so only the numbers tell them apart: 3 and 1400 belong
    // to the equipped knife, 1 and 900 to the default one that must lose.
    stats->currentKnife = knifeRecord(sw->world(), 3, 1400);
    KnifeManager* m = place(knifeRecord(sw->world(), 1, 900));
    sw->frames(1);
    EXPECT_EQ(m->currentKnife, stats->currentKnife);
    fg::GameObject* knife = sw->world().findWithTag("Knife");
    ASSERT_NE(knife, nullptr);
    KnifeMovement* movement = knife->getComponent<KnifeMovement>();
    EXPECT_EQ(movement->knife, stats->currentKnife);
    EXPECT_EQ(movement->GetKnifeDamage(), 3);
    EXPECT_EQ(movement->GetKnifeSpeed(), 1400);
    // The knife takes x and y from the manager at (3, -2), while its depth of -8 is set when it is
    // made. The comparison is exact, so a knife that had moved at all in this frame would fail it.
    EXPECT_EQ(knife->transform().position(), glm::vec3(3, -2, -8)) << "no camera: it stays where it was made";
    sw->frames(1);
    EXPECT_TRUE(sw->tw.log.contains("Knife is set: item.knife.test"));
    EXPECT_EQ(sw->tw.log.count("Knife is set: "), 1u) << "the record has no movement sound: an empty text form";
}

TEST_F(KnifeManagerTest, WithoutAnEquippedKnifeTheDefaultOneIsUsed) {
    const auto fallback = knifeRecord(sw->world(), 1, 900);
    KnifeManager* m = place(fallback);
    sw->frames(1);
    EXPECT_EQ(m->currentKnife, fallback);
    EXPECT_TRUE(sw->tw.log.contains(fg::LogLevel::Warning, "No knife found in player stats. Using default knife."));
    EXPECT_NE(sw->world().findWithTag("Knife"), nullptr);
}

TEST_F(KnifeManagerTest, AKnifeWithoutTemplateMakesNoKnife) {
    // A record built in memory and never named leaves the quotes in the expected error empty.
    auto bare = std::make_shared<Knife>();
    place(bare);
    sw->frames(1);
    EXPECT_TRUE(sw->tw.log.contains(fg::LogLevel::Error,
                                    "KnifeManager: the knife record '' has no knife template (knife_prefab)"));
    EXPECT_EQ(sw->world().findWithTag("Knife"), nullptr);
}

TEST(KnifeMovementTest, AKnifeWithoutRecordSaysSoTwice) {
    ScalingWorld sw;
    sw.object("Knife")->addComponent<KnifeMovement>();
    sw.frames(1);
    // The count is exact: one message more or less during the first frame fails the test.
    EXPECT_EQ(sw.tw.log.count("Knife is null!"), 2u);
}

// A knife under a camera sized 5 looking at the origin: 72 screen pixels per unit.
struct KnifeOnScreenTest : ::testing::Test {
    ScalingWorld sw;
    KnifeMovement* knife = nullptr;
    MouseSpeed* meter = nullptr;
    void SetUp() override {
        fg::GameObject* cam = sw.object("Main Camera");
        cam->transform().setPosition({0, 0, -10});
        cam->setTag("MainCamera");
        // An orthographic size is half the view height, so 10 units cover 720 pixels, which gives
        // the 72 pixels per unit that the expected positions are worked out from.
        cam->addComponent<fg::Camera>()->setOrthographicSize(5.0f);
        knife = sw.knife(1, 900);
        // The meter reads whatever a test writes into mouseSpeed, so the sound tests choose a
        // speed without having to move the pointer at that speed.
        meter = sw.fixedMeter(0.0f);
        sw.world().input().setPointer({640, 360});
        sw.frames(1);
    }
};

TEST_F(KnifeOnScreenTest, TheKnifeFollowsThePointerUnlessTheConfirmDialogIsOpen) {
    // From the screen centre (640, 360) this is 72 pixels right and 144 up: 72 / 72 = 1 unit in x
    // and 144 / 72 = 2 units in y. Screen y grows downwards and world y upwards, hence the
    // positive 2.
    sw.world().input().setPointer({712, 216});
    sw.frames(1);
    EXPECT_NEAR(knife->transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(knife->transform().position().y, 2.0f, 1e-4f);
    EXPECT_EQ(knife->transform().position().z, 0.0f);

    // A bare object with this name is enough to freeze the knife, so the name is what the knife
    // goes by. Renaming the dialog would break the freeze.
    fg::GameObject* dialog = sw.object("ConfirmUI(Clone)");
    sw.frames(200);  // past the first sound cooldown
    // The speed is far over the knife's limit of 900 and the pointer moves as well, so a knife
    // that ignored the dialog would both move and sound.
    meter->mouseSpeed = 5000.0f;
    sw.world().input().setPointer({100, 100});
    sw.frames(3);
    EXPECT_NEAR(knife->transform().position().x, 1.0f, 1e-4f) << "frozen";
    EXPECT_EQ(sw.audio->count(sw.swish), 0u) << "and silent";

    sw.world().destroy(dialog);
    sw.frames(2);
    // The pointer is still at x 100, so the knife catches up at once: (100 - 640) / 72 = -7.5. The
    // meter still reads 5000, and the cooldown keeps the two frames down to one sound.
    EXPECT_NEAR(knife->transform().position().x, -7.5f, 1e-3f);
    EXPECT_EQ(sw.audio->count(sw.swish), 1u);
}

TEST_F(KnifeOnScreenTest, TheMovementSoundPlaysAboveTheSpeedLimitAtMostOncePerCooldown) {
    sw.frames(130);  // 2.6 s: past the first cooldown
    // The limit is the 900 given to the knife in SetUp. The comparison is strict, so 900 is silent
    // and 901 sounds.
    meter->mouseSpeed = 900.0f;
    sw.frames(10);
    EXPECT_EQ(sw.audio->count(sw.swish), 0u) << "at the limit";
    meter->mouseSpeed = 901.0f;
    // The first sound comes as soon as the speed is over the limit. There is still just one after
    // 100 frames and a second by frame 140, so the cooldown must stay between about 2 and 2.8
    // seconds for these counts to hold.
    sw.frames(100);  // 2 s
    EXPECT_EQ(sw.audio->count(sw.swish), 1u);
    sw.frames(40);
    EXPECT_EQ(sw.audio->count(sw.swish), 2u);
}

TEST(KnifeScrapeTest, TheScrapeSoundRestsForItsCooldownAndIgnoresCrackedScales) {
    struct Case {
        float apart;
        std::size_t sounds;
    };
    // One second apart gives one sound and three seconds apart gives two, so the scrape cooldown
    // has to lie between those times.
    for (const Case c : {Case{1.0f, 1u}, Case{3.0f, 2u}}) {
        ScalingWorld sw;
        ScaleHealth* scale = sw.scale({0, 0});
        KnifeMovement* knife = sw.knife();
        sw.frames(150);  // 3 s: past the first cooldown
        // The scale has to outlast every contact of the case, because a popped scale takes no more
        // contacts and the second scrape could not be heard.
        scale->durability = 100;  // (no scene manager gave it any)
        sw.touch(knife, {-0.5f, 0});
        sw.frames(static_cast<int>(c.apart / kStep) - 2);
        sw.touch(knife, {-0.5f, 0});
        EXPECT_EQ(sw.audio->count(sw.scrape), c.sounds) << c.apart << " s apart";
        // The flag is set directly, without a crack. The 150 frames that follow let the cooldown
        // run out, so silence can only come from the scale being cracked.
        scale->isBroken = true;
        sw.frames(150);
        sw.touch(knife, {-0.5f, 0});
        EXPECT_EQ(sw.audio->count(sw.scrape), c.sounds) << "a cracked scale is silent";
    }
}

struct MouseSpeedTest : ::testing::Test {
    ScalingWorld sw;
    MouseSpeed* meter = nullptr;
    float x = 100.0f;
    void SetUp() override {
        sw.world().input().setPointer({x, 300});
        meter = sw.object("Meter")->addComponent<MouseSpeed>();
        // The frames run with the pointer at rest give the meter an earlier position, so the first
        // move is measured from there.
        sw.frames(2);
    }
    // Each move takes exactly one frame and changes only x, so the raw speed is the pixels divided
    // by 0.02 s: 2 pixels read as 100, 16 as 800.
    void move(float pixels) {
        x += pixels;
        sw.world().input().setPointer({x, 300});
        sw.frames(1);
    }
};

TEST_F(MouseSpeedTest, AFlickIsHeldForTwoTenthsOfASecondThenDropsToTheCurrentSpeed) {
    move(20.0f);
    EXPECT_NEAR(meter->GetMouseSpeed(), 1000.0f, 0.1f) << "20 px in 0.02 s";
    // Nine frames are 0.18 s, still within the hold. The two after them make 0.22 s, past its end,
    // and as the pointer has rested meanwhile the reading drops straight to 0.
    sw.frames(9);
    EXPECT_NEAR(meter->GetMouseSpeed(), 1000.0f, 0.1f) << "held";
    sw.frames(2);
    EXPECT_EQ(meter->GetMouseSpeed(), 0.0f);
}

TEST_F(MouseSpeedTest, ASpeedingUpPointerReportsEachNewPeakAtOnceAndItsDirection) {
    // The readings climb through 100, 200, 400 and 800. Each is above the peak being held, so it
    // must replace that peak at once and not wait for the hold to end.
    for (float step : {2.0f, 4.0f, 8.0f, 16.0f}) {
        move(step);
        EXPECT_NEAR(meter->GetMouseSpeed(), step / kStep, 0.1f);
        EXPECT_TRUE(meter->IsMovingLeftToRight());
    }
    // This move alone would read 50. The direction follows the latest move even while the speed
    // still shows the older peak.
    move(-1.0f);
    EXPECT_NEAR(meter->GetMouseSpeed(), 800.0f, 0.1f) << "the slower move is hidden by the held peak";
    EXPECT_FALSE(meter->IsMovingLeftToRight());
}

TEST(MouseSpeedScreenTest, AStrokeIsMeasuredInPixelsOfThe720PixelScreenWhateverTheScreen) {
    struct Case {
        glm::vec2 screen;
        float expected;  // the reading of a 20-pixel move in 0.02 s
    };
    // The raw 1000 is divided by the smaller of width / 1280 and height / 720. For 2532x1170 these
    // are 1.98 and 1.625, so the height decides and the reading is about 615. For 1280x1000 they
    // are 1 and 1.39, so the width decides and the reading stays 1000.
    for (const Case c : {Case{{1280, 720}, 1000.0f}, Case{{2560, 1440}, 500.0f},
                         Case{{2532, 1170}, 1000.0f * 720.0f / 1170.0f}, Case{{1280, 1000}, 1000.0f}}) {
        ScalingWorld sw;
        auto& render = static_cast<fg::RenderSystem&>(sw.tw->addSystem(std::make_unique<fg::RenderSystem>(*sw.tw)));
        render.setScreenSize(c.screen);
        sw.world().input().setPointer({100, 300});
        MouseSpeed* meter = sw.object("Meter")->addComponent<MouseSpeed>();
        sw.frames(2);
        sw.world().input().setPointer({120, 300});
        sw.frames(1);
        EXPECT_NEAR(meter->GetMouseSpeed(), c.expected, 0.5f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST(MouseSpeedJumpTest, APointerThatJumpsThereMeasuresNoSpeedButAMoveRightAfterDoes) {
    // Moved is a real stroke; PutDown is a press that begins somewhere else; CameIn is a pointer
    // that enters at a new place. All three shift the pointer by the same 300 pixels, so only the
    // way it got there differs.
    enum class Jump { Moved, PutDown, CameIn };
    struct Case {
        Jump how;
        float expected;  // the reading in the frame of a 300-pixel jump
    };
    for (const Case c : {Case{Jump::Moved, 15000.0f}, Case{Jump::PutDown, 0.0f}, Case{Jump::CameIn, 0.0f}}) {
        ScalingWorld sw;
        glm::vec2 pointer{100.0f, 300.0f};
        bool down = false, cameIn = false;
        // The pump captures the locals by reference, so changing them below changes the input of
        // the next frame.
        sw.world().setInputPump([&](fg::Input& in) {
            in.setPointer(pointer);
            in.setPointerDown(down);
            if (cameIn) in.setPointerEntered();
        });
        MouseSpeed* meter = sw.object("Meter")->addComponent<MouseSpeed>();
        sw.frames(2);
        pointer.x += 300.0f;
        down = c.how == Jump::PutDown;
        cameIn = c.how == Jump::CameIn;
        sw.frames(1);
        EXPECT_NEAR(meter->GetMouseSpeed(), c.expected, 0.5f) << static_cast<int>(c.how);
        // Only the entering flag is cleared; a pressed pointer stays down. The next 10 pixels read
        // 10 / 0.02 = 500 in both cases, which shows that the start of a press is what drops a
        // sample, not the pointer being held.
        cameIn = false;
        pointer.x += 10.0f;
        sw.frames(1);
        EXPECT_NEAR(meter->GetMouseSpeed(), c.how == Jump::Moved ? 15000.0f : 500.0f, 0.5f)
            << "the next sample measures again (a real move's peak is still held)";
        // The captured locals are declared after the world and so die before it. Clearing the pump
        // keeps the world from holding references to them while it is torn down.
        sw.world().setInputPump({});
    }
}

TEST(DisplayMouseSpeedTest, CountsFramesStrictlyAboveEachThresholdAndWritesTwoLines) {
    ScalingWorld sw;
    fg::GameObject* o = sw.object("Display");
    fg::Text* label = o->addComponent<fg::Text>();
    MouseSpeed* meter = sw.fixedMeter(0.0f);
    DisplayMouseSpeed* display = sw.add<DisplayMouseSpeed>(o, [&](DisplayMouseSpeed& d) { d.speedText = label; });
    sw.frames(1);
    // Each value lasts one frame and so counts once. 800 itself is not over 800, which leaves
    // four, and 1200 is not over 1200, which leaves 1200.5, 2000 and 2500. The closing 100 makes
    // the current speed differ from the highest.
    for (float s : {800.0f, 1200.0f, 1200.5f, 2000.0f, 2500.0f, 100.0f}) {
        meter->mouseSpeed = s;
        sw.frames(1);
    }
    EXPECT_EQ(display->over800Count, 4);
    EXPECT_EQ(display->over1200Count, 3);
    EXPECT_EQ(display->over1400Count, 2);
    EXPECT_EQ(display->over1600Count, 2);
    EXPECT_EQ(display->over2000Count, 1);
    EXPECT_EQ(label->text(),
              "Highest Speed: 2500.00 | Current Speed: 100.00\n"
              "Over 800: 4 | Over 1200: 3 | Over 1400: 2 | Over 1600: 2 | Over 2000: 1");
}

TEST(DisplayMouseSpeedTest, WithoutItsLabelItSaysSo) {
    ScalingWorld sw;
    sw.object("Display")->addComponent<DisplayMouseSpeed>();
    sw.frames(1);
    EXPECT_TRUE(sw.tw.log.contains(fg::LogLevel::Error, "DisplayMouseSpeed on 'Display': the speedText label is not assigned"));
}

TEST(TuningDisplayToggleTest, F3ShowsAndHidesTheHiddenSpeedDisplay) {
    ScalingWorld sw;
    fg::GameObject* display = sw.object("Speed Display");
    display->setActive(false);
    sw.add<TuningDisplayToggle>(sw.object("UI"), [&](TuningDisplayToggle& t) { t.display = display; });
    bool down = false;
    // The key state is written again on every frame from the local, so it lasts until the local
    // changes.
    sw.world().setInputPump([&](fg::Input& in) { in.setKey(fg::Key::F3, down); });
    // The frame with the key up is part of the press: without it the next press would be a
    // continued hold and not a new one.
    auto press = [&] {
        down = true;
        sw.frames(1);
        down = false;
        sw.frames(1);
    };
    sw.frames(2);
    EXPECT_FALSE(display->activeSelf());
    press();
    EXPECT_TRUE(display->activeSelf());
    sw.frames(10);
    EXPECT_TRUE(display->activeSelf()) << "a press, not a hold, toggles";
    press();
    EXPECT_FALSE(display->activeSelf());
    // As in the jump test, the pump refers to a local that dies before the world does.
    sw.world().setInputPump({});
}

}  // namespace

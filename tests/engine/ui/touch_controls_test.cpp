// On-screen A, D and E buttons count as the keys while the pointer or a finger holds them,
// and show only once a touch has been seen.
#include "engine/render/render_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace fg;
using namespace fg::test;
using ::testing::ElementsAre;

namespace {

// Reads the keys in its frame step, as the boat and the hook do.
class KeyReader : public Component {
public:
    // One entry per frame: the names of the held keys, each with "!" in the frame it went down.
    std::vector<std::string> frames;
    void onUpdate() override {
        std::string s;
        for (Key k : {Key::A, Key::D, Key::E}) {
            const Input& in = world().input();
            if (in.held(k)) s += keyName(k) + (in.pressed(k) ? "!" : "");
        }
        // A frame without keys still adds an entry, so the tests can match entries to frames one
        // by one.
        frames.push_back(s.empty() ? "-" : s);
    }
};

struct TouchControlsTest : ::testing::Test {
    RenderFixture f;
    GameObject* canvas = f.canvas("Canvas");
    KeyReader* reader = nullptr;
    std::vector<TouchButton*> keys;

    // Fingers down this frame by id, at reference points; the pump lifts those that go.
    std::map<std::int64_t, glm::vec2> fingers;
    std::set<std::int64_t> down;

    void SetUp() override {
        f.tw->setInputPump(withUiInput(f.world(), [this](Input& in) {
            in.setPointer(f.pointer);
            in.setPointerDown(f.pointerDown);
            for (auto it = down.begin(); it != down.end();)
                if (!fingers.contains(*it)) {
                    in.liftFinger(*it);
                    it = down.erase(it);
                } else {
                    ++it;
                }
            for (const auto& [id, at] : fingers) {
                in.setFinger(id, RenderFixture::screen(at));
                down.insert(id);
            }
        }));
        // A phone's: the controls are shown.
        f.world().input().setTouchSeen();
        // A, D and E side by side at the bottom-left, as a scene places them.
        float x = 74;
        for (const char* name : {"A", "D", "E"}) {
            GameObject* o = f.box(std::string(name) + " Key", canvas, {x, 74}, {100, 100});
            o->addComponent<Image>();
            TouchButton* t = o->addComponent<TouchButton>();
            t->setKey(name);
            keys.push_back(t);
            x += 122;
        }
        reader = f.world().createObject("Reader")->addComponent<KeyReader>();
    }
    void hold(glm::vec2 reference, int frames) {
        f.pointer = RenderFixture::screen(reference);
        f.pointerDown = true;
        for (int i = 0; i < frames; ++i) f.frame();
    }
    void release() {
        f.pointerDown = false;
        f.frame();
    }
};

TEST_F(TouchControlsTest, HeldWhileThePointerIsDownOnItAndPressedInTheFirstFrame) {
    hold({196, 74}, 3);  // the D key
    release();
    EXPECT_THAT(reader->frames, ElementsAre("D!", "D", "D", "-"));
    EXPECT_FALSE(keys[1]->held());
}

TEST_F(TouchControlsTest, SlidingAcrossMovesTheHold) {
    // The press that began on A carries over to E, where the first frame counts as a new press
    // ("E!") and A is no longer held. At x = 500 the pointer is past E's right edge, so no key is
    // held even before the release.
    hold({74, 74}, 2);
    hold({318, 74}, 1);  // straight on to E
    hold({500, 74}, 1);  // off the buttons, still down
    release();
    EXPECT_THAT(reader->frames, ElementsAre("A!", "A", "E!", "-", "-"));
}

TEST_F(TouchControlsTest, KeysAndTouchButtonsAddUp) {
    // Replaces the fixture's pump, so the pointer position is set here; only pointerDown still
    // comes from the fixture.
    f.tw->setInputPump(withUiInput(f.world(), [this](Input& in) {
        in.setKey(Key::A, true);
        in.setPointer(RenderFixture::screen({74, 74}));
        in.setPointerDown(f.pointerDown);
    }));
    f.pointerDown = true;
    f.frame();
    f.pointerDown = false;
    f.frame();
    // Two sources holding A in the same frame give a single press, and losing one of them neither
    // releases the key nor presses it again.
    EXPECT_THAT(reader->frames, ElementsAre("A!", "A")) << "the keyboard's A stays held after the touch ends";
}

TEST_F(TouchControlsTest, CoveredSwitchedOffOrUnknownButtonsDoNothing) {
    // Spans x from -100 to 500, over all three buttons, and lies on top because it was added to
    // the canvas after them.
    Image* cover = f.box("Tip Panel", canvas, {200, 74}, {600, 200})->addComponent<Image>();
    hold({74, 74}, 1);
    release();
    // Takes the cover away first, so in the next round the disabled component alone keeps A
    // silent.
    cover->gameObject().setActive(false);
    keys[0]->setEnabled(false);
    hold({74, 74}, 1);
    release();
    EXPECT_THAT(reader->frames, ElementsAre("-", "-", "-", "-"));

    keys[0]->setEnabled(true);
    hold({74, 74}, 1);
    keys[0]->gameObject().setActive(false);  // taken away while held
    f.frame();
    release();
    // Two silent rounds of two frames each, then the press, the frame in which the object is gone
    // while the pointer is still down, and the release.
    EXPECT_THAT(reader->frames, ElementsAre("-", "-", "-", "-", "A!", "-", "-"));

    GameObject* odd = f.box("Odd Key", canvas, {700, 74}, {100, 100});
    odd->addComponent<TouchButton>()->setKey("NoSuchKey");
    // The unknown name is logged before any frame runs, and once.
    EXPECT_EQ(f.tw.log.count("TouchButton on 'Odd Key': unknown key 'NoSuchKey' (use a key name such as A, D or E)"), 1u);
    hold({700, 74}, 1);
    EXPECT_EQ(reader->frames.back(), "-");
}

TEST_F(TouchControlsTest, EachFingerHoldsItsOwnButtonAndLiftingOneReleasesOnlyThatOne) {
    const glm::vec2 a{74, 74}, d{196, 74}, e{318, 74}, sea{600, 400};
    struct Frame {
        std::map<std::int64_t, glm::vec2> fingers;
        const char* keys;
    };
    const std::vector<Frame> frames = {
        {{{1, e}}, "E!"},
        {{{1, e}, {2, a}}, "A!E"},  // the second finger steers while the first rests
        {{{1, e}, {2, d}}, "D!E"},  // and slides over to the other side
        {{{1, e}}, "E"},            // lifted: only its button lets go
        {{{1, e}, {2, a}}, "A!E"},
        {{{2, a}}, "A"},            // the first finger (the pointer) lifts; the second holds on
        {{{2, a}, {3, sea}}, "A"},  // a finger resting on the sea holds nothing
        {{{3, sea}}, "-"},
        {{}, "-"},
    };
    for (const Frame& frame : frames) {
        fingers = frame.fingers;
        f.frame();
    }
    std::vector<std::string> expected;
    for (const Frame& frame : frames) expected.push_back(frame.keys);
    EXPECT_EQ(reader->frames, expected);
}

TEST_F(TouchControlsTest, HiddenAndUnpressableUntilATouchIsSeen) {
    RenderFixture desktop;
    GameObject* canvas = desktop.canvas("Canvas");
    GameObject* key = desktop.box("A Key", canvas, {74, 74}, {100, 100});
    key->addComponent<Image>();
    key->addComponent<TouchButton>()->setKey("A");
    desktop.box("Label", key, {50, 50}, {80, 40})->addComponent<Text>()->setText("Left");
    auto* desktopReader = desktop.world().createObject("Reader")->addComponent<KeyReader>();
    desktop.pointer = RenderFixture::screen({74, 74});
    desktop.pointerDown = true;  // a mouse click where the key would be
    desktop.frame();
    EXPECT_THAT(desktopReader->frames, ElementsAre("-"));
    EXPECT_TRUE(desktop.backend.last.quads.empty() && desktop.backend.last.labels.empty()) << "nothing of it drawn";
    std::vector<ScreenRect> keepClear;
    desktop.ui->collectKeepClear(keepClear, nullptr, false);
    EXPECT_EQ(keepClear.size(), 2u) << "overlays keep clear of the key and its label, to be there when it comes";

    desktop.pointerDown = false;
    desktop.frame();
    desktop.world().input().setFinger(7, {900, 100});  // a first touch, away from the key
    desktop.world().input().liftFinger(7);
    desktop.frame();
    desktop.pointerDown = true;
    desktop.frame();
    EXPECT_THAT(desktopReader->frames, ElementsAre("-", "-", "-", "A!")) << "shown from then on, for the mouse too";
    EXPECT_EQ(desktop.backend.last.quads.size(), 1u);
    EXPECT_EQ(desktop.backend.last.labels.size(), 1u);
}

TEST_F(TouchControlsTest, HeldButtonLooksPressed) {
    hold({74, 74}, 1);
    const DrawList& l = f.backend.last;
    ASSERT_EQ(l.quads.size(), 3u);
    // Quads come in the order the buttons were made, so the first is A's. Its image is white,
    // which leaves the tint itself as the colour.
    EXPECT_EQ(l.quads[0].color, Button::kPressedTint);
    EXPECT_EQ(l.quads[1].color, glm::vec4(1.0f));
}

}  // namespace

// Buttons from the pointer: press and release on the button click it; the topmost
// thing under the pointer takes the press; an unusable button is dimmed and deaf.
#include "engine/render/render_fixture.h"

#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace fg;
using namespace fg::test;
using ::testing::ElementsAre;

namespace {

class Clicks : public Component {
public:
    std::vector<std::string> seen;
    void Heard() { seen.push_back("heard"); }
};

struct ButtonTest : ::testing::Test {
    RenderFixture f;
    GameObject* canvas = f.canvas("Canvas");
    std::vector<std::string> clicks;

    // A button with an image, centred at `center` (reference pixels from bottom-left).
    Button* button(const std::string& name, GameObject* parent, glm::vec2 center = {640, 360}) {
        GameObject* o = f.box(name, parent, center, {100, 50});
        o->addComponent<Image>()->setColor({0.2f, 0.6f, 0.2f, 1.0f});
        Button* b = o->addComponent<Button>();
        b->addListener([this, name] { clicks.push_back(name); });
        return b;
    }
    static glm::vec2 at(float x, float y) { return RenderFixture::screen({x, y}); }
};

TEST_F(ButtonTest, PressAndReleaseBothOnTheButtonClickIt) {
    button("Start", canvas);
    struct Case {
        const char* what;
        glm::vec2 press, release;
        bool clicked;
    };
    const Case cases[] = {
        {"inside, inside", at(640, 360), at(680, 370), true},
        {"on the edge", at(590, 335), at(690, 385), true},
        {"inside, released outside", at(640, 360), at(800, 360), false},
        {"outside, released inside", at(800, 360), at(640, 360), false},
        {"outside", at(100, 100), at(100, 100), false},
    };
    for (const Case& c : cases) {
        clicks.clear();
        f.pressAndRelease(c.press, c.release);
        EXPECT_EQ(clicks.size(), c.clicked ? 1u : 0u) << c.what;
    }
    // A press and a release in the same frame (a fast tap) is a click too.
    clicks.clear();
    f.tw->setInputPump(withUiInput(f.world(), [](Input& in) {
        in.setPointer(at(640, 360));
        in.setPointerDown(true);
        in.setPointerDown(false);
    }));
    f.frame();
    EXPECT_THAT(clicks, ElementsAre("Start"));
}

TEST_F(ButtonTest, AnUnusableButtonIsDimmedAndIgnoresPresses) {
    Button* b = button("Shop", canvas);
    f.camera();
    b->setInteractable(false);
    f.pressAndRelease(at(640, 360), at(640, 360));
    EXPECT_TRUE(clicks.empty());
    const glm::vec4 color = b->getComponent<Image>()->color();
    ASSERT_EQ(f.backend.last.quads.size(), 1u);
    EXPECT_EQ(f.backend.last.quads[0].color, color * Button::kDisabledTint);
    EXPECT_EQ(b->getComponent<Image>()->color(), color) << "the dimming does not touch the image's colour";

    b->setInteractable(true);
    f.pressAndRelease(at(640, 360), at(640, 360));
    EXPECT_THAT(clicks, ElementsAre("Shop"));
    EXPECT_EQ(f.backend.last.quads[0].color, color);

    // Made unusable between press and release: no click.
    clicks.clear();
    f.pointer = at(640, 360);
    f.pointerDown = true;
    f.frame();
    EXPECT_TRUE(b->pressed());
    EXPECT_EQ(f.backend.last.quads[0].color, color * Button::kPressedTint) << "held down: darker";
    b->setInteractable(false);
    f.pointerDown = false;
    f.frame();
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(b->pressed());
}

TEST_F(ButtonTest, ASwitchedOffCanvasOrObjectTakesNoPresses) {
    Button* b = button("Start", canvas);
    canvas->getComponent<Canvas>()->setEnabled(false);
    f.pressAndRelease(at(640, 360), at(640, 360));
    EXPECT_FALSE(b->usable());
    canvas->getComponent<Canvas>()->setEnabled(true);
    b->gameObject().setActive(false);
    f.pressAndRelease(at(640, 360), at(640, 360));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, TheTopmostThingUnderThePointerTakesThePress) {
    // Canvases by sorting order, whatever the order they were made in.
    GameObject* over = f.canvas("Over", 5);
    button("Under canvas", canvas);
    button("Over canvas", over);
    f.pressAndRelease(at(640, 360), at(640, 360));
    EXPECT_THAT(clicks, ElementsAre("Over canvas"));

    // Inside a canvas, later siblings lie on top.
    clicks.clear();
    over->getComponent<Canvas>()->setEnabled(false);
    button("Later sibling", canvas);
    f.pressAndRelease(at(640, 360), at(640, 360));
    EXPECT_THAT(clicks, ElementsAre("Later sibling"));

    // A picture on top swallows the press; one that is not a raycast target lets it through.
    clicks.clear();
    Image* panel = f.box("Panel", canvas, {640, 360}, {400, 300})->addComponent<Image>();
    f.pressAndRelease(at(640, 360), at(640, 360));
    EXPECT_TRUE(clicks.empty());
    panel->setRaycastTarget(false);
    f.pressAndRelease(at(640, 360), at(640, 360));
    EXPECT_THAT(clicks, ElementsAre("Later sibling"));
}

TEST_F(ButtonTest, ALabelOnAButtonPassesThePressToIt) {
    Button* b = button("Start", canvas);
    GameObject* label = f.world().createObject("Label", &b->transform());
    label->addComponent<Text>()->setText("开始 Start");
    f.pressAndRelease(at(640, 360), at(640, 360));
    EXPECT_THAT(clicks, ElementsAre("Start"));
}

TEST_F(ButtonTest, ClickRunsTheEventListThenTheListenersAndSurvivesAThrowingOne) {
    Button* b = button("Start", canvas);
    Clicks* target = f.world().createObject("Target")->addComponent<Clicks>();
    b->onClick.add(EventList::Handler::bind<&Clicks::Heard>(target));
    const Button::ListenerId thrower = b->addListener([] { throw std::runtime_error("listener failed"); });
    f.pressAndRelease(at(640, 360), at(640, 360));
    EXPECT_THAT(target->seen, ElementsAre("heard"));
    EXPECT_THAT(clicks, ElementsAre("Start"));
    EXPECT_TRUE(f.tw.log.contains(LogLevel::Error, "Button.onClick on 'Start' threw: listener failed"));

    b->removeListener(thrower);
    b->onClick.remove(EventList::Handler::bind<&Clicks::Heard>(target));
    f.pressAndRelease(at(640, 360), at(640, 360));
    EXPECT_THAT(target->seen, ElementsAre("heard"));
    EXPECT_THAT(clicks, ElementsAre("Start", "Start"));
    b->removeAllListeners();
    f.pressAndRelease(at(640, 360), at(640, 360));
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ButtonTest, ClickByPathTakesInactiveObjectsAsAPlayerWould) {
    Button* b = button("Start", canvas);
    f.world().createObject("Plain", &canvas->transform());
    using R = UiSystem::ClickResult;
    EXPECT_EQ(f.ui->clickAt("Canvas/Start"), R::Clicked);
    b->setInteractable(false);
    EXPECT_EQ(f.ui->clickAt("Canvas/Start"), R::Ignored);
    b->setInteractable(true);
    b->gameObject().setActive(false);
    EXPECT_EQ(f.ui->clickAt("Canvas/Start"), R::Ignored) << "inactive: found, but not usable";
    EXPECT_EQ(f.ui->clickAt("Canvas/Plain"), R::NoButton);
    EXPECT_EQ(f.ui->clickAt("Canvas/Nothing"), R::NoButton);
    EXPECT_EQ(f.ui->clickAt("Start"), R::Ignored) << "a bare name finds the object anywhere";
    EXPECT_THAT(clicks, ElementsAre("Start"));
}

}  // namespace

// Keyboard only: Tab walks the buttons the pointer could reach, Return or Space presses
// the focused one, or without a focus the topmost default one; the focus has a ring.
struct KeyboardTest : ButtonTest {
    std::set<Key> keys;
    KeyboardTest() {
        f.tw->setInputPump(withUiInput(f.world(), [this](Input& in) {
            in.setPointer(f.pointer);
            in.setPointerDown(f.pointerDown);
            for (Key k : {Key::Tab, Key::Return, Key::Space, Key::LeftShift, Key::LeftAlt}) in.setKey(k, keys.contains(k));
        }));
    }
    // The keys down for one frame, then up for one.
    void press(std::set<Key> down) {
        keys = std::move(down);
        f.frame();
        keys.clear();
        f.frame();
    }
};

TEST_F(KeyboardTest, TabReturnAndSpaceDriveTheReachableButtons) {
    f.camera();
    Button* start = button("Start", canvas, {640, 400});
    button("Quit", canvas, {640, 300});
    start->setDefault(true);
    press({Key::Return});
    EXPECT_THAT(clicks, ElementsAre("Start")) << "no focus: the default button";

    clicks.clear();
    press({Key::Tab});
    press({Key::Tab});
    press({Key::Space});
    EXPECT_THAT(clicks, ElementsAre("Quit")) << "the second button in drawing order";
    ASSERT_EQ(f.backend.last.quads.size(), 6u) << "two buttons and the four sides of the ring";
    press({Key::LeftShift, Key::Tab});
    press({Key::Return});
    press({Key::LeftAlt, Key::Return});
    EXPECT_THAT(clicks, ElementsAre("Quit", "Start")) << "Shift+Tab goes back; Alt+Return is not a press";

    // A dialog over the menu: the covered buttons cannot be reached, its default is pressed.
    clicks.clear();
    GameObject* dialog = f.box("Dialog", canvas, {640, 360}, {600, 300});
    dialog->addComponent<Image>();
    button("Agree", dialog, {640, 250})->setDefault(true);
    press({Key::Return});
    press({Key::Tab});
    press({Key::Return});
    EXPECT_THAT(clicks, ElementsAre("Agree", "Agree"));

    // A pointer press takes the focus away (and its ring).
    dialog->setActive(false);
    press({Key::Tab});
    f.pressAndRelease(at(100, 100), at(100, 100));
    EXPECT_EQ(f.world().system<UiSystem>()->focused(), nullptr);
}

TEST_F(KeyboardTest, TheRingHidesUnderADialogAndLeavesWithItsScreen) {
    f.camera();
    GameObject* screen = f.box("Screen", canvas, {640, 360}, {1280, 720});
    button("Buy", screen, {640, 400});
    press({Key::Tab});
    UiSystem& ui = *f.world().system<UiSystem>();
    ASSERT_NE(ui.focused(), nullptr);
    ASSERT_EQ(f.backend.last.quads.size(), 5u) << "the button and the four sides of its ring";

    // A dialog over the focused button hides the ring; it is back when the dialog goes.
    GameObject* dialog = f.box("Dialog", canvas, {640, 360}, {600, 300});
    dialog->addComponent<Image>();
    f.frame();
    EXPECT_EQ(f.backend.last.quads.size(), 2u) << "the button and the dialog, no ring over the dialog";
    dialog->setActive(false);
    f.frame();
    EXPECT_NE(ui.focused(), nullptr);
    EXPECT_EQ(f.backend.last.quads.size(), 5u);

    // The screen going away takes the focus with it: opened again, it shows no old ring.
    screen->setActive(false);
    f.frame();
    screen->setActive(true);
    f.frame();
    EXPECT_EQ(ui.focused(), nullptr);
    EXPECT_EQ(f.backend.last.quads.size(), 1u);
}

// A controller: the d-pad and shoulders move the same focus, south presses, and a button
// with a padButton is pressed by that button while it can be reached.
struct PadTest : ButtonTest {
    std::set<PadButton> down;
    PadTest() {
        f.tw->setInputPump(withUiInput(f.world(), [this](Input& in) {
            for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
                in.setPadButton(static_cast<PadButton>(b), down.contains(static_cast<PadButton>(b)));
        }));
    }
    void press(PadButton b) {
        down = {b};
        f.frame();
        down.clear();
        f.frame();
    }
};

TEST_F(PadTest, TheDpadShouldersAndSouthDriveTheFocusAndShortcutsPressTheirButtons) {
    f.camera();
    Button* start = button("Start", canvas, {640, 400});
    button("Quit", canvas, {640, 300});
    Button* shop = button("Shop", canvas, {200, 600});
    start->setDefault(true);
    shop->setPadButton("West");
    press(PadButton::South);
    EXPECT_THAT(clicks, ElementsAre("Start")) << "no focus: south presses the default button";

    clicks.clear();
    press(PadButton::DpadDown);
    press(PadButton::RightShoulder);
    press(PadButton::South);
    press(PadButton::DpadUp);
    press(PadButton::South);
    press(PadButton::LeftShoulder);
    press(PadButton::South);
    EXPECT_THAT(clicks, ElementsAre("Quit", "Start", "Shop")) << "down and RB forward, up and LB back, wrapping";

    clicks.clear();
    press(PadButton::West);
    EXPECT_THAT(clicks, ElementsAre("Shop"));
    // Covered by a dialog, the shortcut does nothing.
    GameObject* dialog = f.box("Dialog", canvas, {640, 360}, {1280, 720});
    dialog->addComponent<Image>();
    press(PadButton::West);
    EXPECT_THAT(clicks, ElementsAre("Shop"));
    dialog->setActive(false);

    // A name no controller has is reported when its button is looked for.
    shop->setPadButton("Triangle");
    press(PadButton::West);
    EXPECT_THAT(clicks, ElementsAre("Shop"));
    bool reported = false;
    for (const LogLine& line : f.tw.log.lines)
        reported = reported || line.text == "Button on 'Shop': unknown padButton 'Triangle' (South, East, West, North, "
                                            "LeftShoulder, RightShoulder, Back, Start, DpadUp, DpadDown, DpadLeft, "
                                            "DpadRight)";
    EXPECT_TRUE(reported);
}

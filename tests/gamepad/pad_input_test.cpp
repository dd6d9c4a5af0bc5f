// A game controller as the game sees it: the stick and d-pad stand for A and D, the south
// button for E, the east for Escape; the last device used; the script's "pad" steps.
#include "app/input_script.h"
#include "platform/input.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace fg;

namespace {

// Follows one controller through tilt, hold, buttons and unplugging, checking that each pad input
// shows up as the key it stands for. A tilt of 0.4 must not walk and one of 0.8 must, so the
// walking point lies between them.
TEST(PadInputTest, TheStickAndButtonsHoldAndPressTheKeysTheyStandFor) {
    Input input;
    input.setPadConnected(true);
    input.beginFrame();
    input.setPadStick({-0.4f, 0.0f});
    EXPECT_FALSE(input.held(Key::A)) << "a small tilt does not walk";
    input.setPadStick({-0.8f, 0.2f});
    EXPECT_TRUE(input.held(Key::A));
    EXPECT_TRUE(input.pressed(Key::A)) << "the tilt past the walking point is a press";
    EXPECT_FALSE(input.held(Key::D));
    // A new frame forgets presses but keeps what is held, which is what tells the two apart below.
    input.beginFrame();
    EXPECT_TRUE(input.held(Key::A));
    EXPECT_FALSE(input.pressed(Key::A)) << "held on, pressed once";

    // Centres the stick first, so that D can come only from the d-pad.
    input.setPadStick({0.0f, 0.0f});
    input.setPadButton(PadButton::DpadRight, true);
    input.setPadButton(PadButton::South, true);
    input.setPadButton(PadButton::East, true);
    EXPECT_TRUE(input.held(Key::D));
    EXPECT_TRUE(input.pressed(Key::E));
    EXPECT_TRUE(input.pressed(Key::Escape));
    // One press is visible both ways: as key E for the game's actions and as the South button
    // itself.
    EXPECT_TRUE(input.padPressed(PadButton::South));

    // Unplugged: everything it held is let go.
    input.setPadConnected(false);
    input.beginFrame();
    EXPECT_FALSE(input.held(Key::D));
    EXPECT_FALSE(input.held(Key::E));
    EXPECT_EQ(input.padStick(), glm::vec2(0.0f));
}

// The device is read straight after each input, so the switch must happen at once and not wait for
// the next beginFrame.
TEST(PadInputTest, TheLastDeviceFollowsThePressesNotTheHolds) {
    Input input;
    EXPECT_EQ(input.lastDevice(), InputDevice::Keyboard);
    input.setPadButton(PadButton::West, true);
    EXPECT_EQ(input.lastDevice(), InputDevice::Gamepad);
    input.setKey(Key::A, true);
    EXPECT_EQ(input.lastDevice(), InputDevice::Keyboard);
    input.beginFrame();
    input.setKey(Key::A, true);  // still held: no new press
    // The tilt is purely upwards, with x at 0, so the pad becomes the last device without any
    // sideways walking.
    input.setPadStick({0.0f, 0.9f});
    EXPECT_EQ(input.lastDevice(), InputDevice::Gamepad);
    input.setPointerDown(true);
    EXPECT_EQ(input.lastDevice(), InputDevice::Keyboard) << "a click or a touch counts with the keyboard";
}

// The steps last 1, 2 and 1 frames, so the script fills four: frame 0 before the pad step, frames
// 1 and 2 inside it, and frame 3 after it.
TEST(PadInputTest, ScriptPadStepsHoldPressAndTiltThenLetGo) {
    const app::InputScript script = app::parseInputScript(
        R"([{"frames": 1}, {"frames": 2, "pad": {"press": ["South"], "hold": ["LeftShoulder"], "stick": [1, -0.5]}},
            {"frames": 1}])",
        "s");
    app::ScriptPlayer player(script);
    Input input;
    struct Frame {
        bool connected, south, shoulder;
        float x;
    };
    std::vector<Frame> frames;
    while (!player.finished()) {
        // Must come before fill, as in a real frame; otherwise the South press of frame 1 would
        // still show in frame 2.
        input.beginFrame();
        player.fill(input);
        // Input holds only the current state, so each frame is copied out before the next fill
        // changes it.
        frames.push_back({input.padConnected(), input.padPressed(PadButton::South),
                          input.padHeld(PadButton::LeftShoulder), input.padStick().x});
    }
    // Fatal on a mismatch, because the checks below index four entries.
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_FALSE(frames[0].connected) << "no controller before the first pad step";
    EXPECT_TRUE(frames[1].connected && frames[1].south && frames[1].shoulder && frames[1].x == 1.0f);
    EXPECT_TRUE(frames[2].shoulder && !frames[2].south) << "a press is the first frame only";
    EXPECT_TRUE(frames[3].connected && !frames[3].shoulder && frames[3].x == 0.0f) << "after its step, let go";
    EXPECT_EQ(input.lastDevice(), InputDevice::Gamepad);

    // In order: a pad that is not an object, an unknown button, a stick value outside the range, a
    // stick with one number instead of two, and an unknown member.
    const char* bad[] = {R"([{"pad": 1}])", R"([{"pad": {"press": ["Triangle"]}}])",
                         R"([{"pad": {"stick": [2, 0]}}])", R"([{"pad": {"stick": [1]}}])",
                         R"([{"pad": {"tilt": [0, 0]}}])"};
    for (const char* text : bad) EXPECT_THROW(app::parseInputScript(text, "s"), std::runtime_error) << text;
    try {
        app::parseInputScript(R"([{"frames": 1}, {"pad": {"press": ["Triangle"]}}])", "run.json");
    } catch (const std::runtime_error& e) {
        // Steps are counted from 0, so the fault in the second step is reported as step 1. The
        // prefix is the name passed to the parser.
        EXPECT_STREQ(e.what(),
                     "run.json: step 1: \"pad\": unknown button 'Triangle' (South, East, West, North, LeftShoulder, "
                     "RightShoulder, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight)");
    }
}

}  // namespace

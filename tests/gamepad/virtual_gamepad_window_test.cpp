// The game's window with a controller plugged in: an SDL virtual game controller on a
// private Xvfb display is opened as it arrives, its buttons and stick reach Input (as
// the keys they stand for), and taking it out lets everything go.
#include "engine/sdl/sdl_window.h"
#include "support/private_display.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace fg;
using namespace fg::test;

namespace {

// A few rounds of events: SDL turns the virtual controller's new state into events as
// the window pumps them.
void pump(SdlWindow& window, Input& input) {
    // The short waits give SDL time to deliver the new state. Each round begins a new frame, so
    // the checks made after a pump look at connection and held state, not at one-frame presses.
    for (int i = 0; i < 5; ++i) {
        input.beginFrame();
        window.pumpEvents(input);
        SDL_Delay(2);
    }
}

TEST(VirtualGamepadWindowTest, AControllerPluggedInWalksActsAndIsLetGoWhenTakenOut) {
    const std::string xvfb = findOnPath("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (package xvfb)";
    PrivateDisplay display(xvfb);
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    // Declared between the display and the window, so that destruction runs in reverse: the window
    // closes first, and the private display goes last.
    const DisplayVariable displayVariable(display.name());

    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::open("pad test", {320, 180}, error);
    ASSERT_TRUE(window) << error;
    Input input;
    pump(*window, input);
    // The baseline: a connection seen later comes from the virtual device.
    EXPECT_FALSE(input.padConnected());

    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // One axis and one button for each SDL constant, so the SDL_CONTROLLER values can serve as
    // indices in the calls below.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Fish Galley test pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    // A device index can shift as controllers come and go, while the instance id stays with this
    // one. The lookup below needs the id; attaching and detaching work with the index.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
    pump(*window, input);
    ASSERT_TRUE(input.padConnected()) << "hot-plugged: opened as it arrived";
    EXPECT_EQ(window->controllerCount(), 1u);

    // SDL finds only opened joysticks this way, so a non-null result also shows that the window
    // opened the controller. No reference is taken here, so there is nothing to close.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(id);
    ASSERT_NE(joystick, nullptr);
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED), 0) << SDL_GetError();
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768), 0) << SDL_GetError();
    // pump is not used here because it begins a frame each round, and padPressed is checked for
    // the frame in which the press arrives. One frame is begun, then events are pumped until E is
    // held, five times at most.
    input.beginFrame();
    for (int i = 0; i < 5 && !input.held(Key::E); ++i) {
        SDL_Delay(2);
        window->pumpEvents(input);
    }
    EXPECT_TRUE(input.padPressed(PadButton::South));
    EXPECT_TRUE(input.held(Key::E)) << "the south button acts";
    EXPECT_TRUE(input.held(Key::A)) << "the stick to the left walks left";
    EXPECT_LT(input.padStick().x, -0.99f);
    EXPECT_EQ(input.lastDevice(), InputDevice::Gamepad);

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    // X stays down until the controller is detached, so the last padHeld check has something to
    // see released.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_X, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    pump(*window, input);
    EXPECT_FALSE(input.held(Key::E));
    EXPECT_FALSE(input.held(Key::A));
    EXPECT_TRUE(input.padHeld(PadButton::West));
    EXPECT_GT(input.padStick().y, 0.99f) << "SDL's up is negative; the game's is positive";

    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    pump(*window, input);
    EXPECT_FALSE(input.padConnected()) << "taken out";
    EXPECT_FALSE(input.padHeld(PadButton::West)) << "what it held is let go";
    EXPECT_EQ(window->controllerCount(), 0u);
}

}  // namespace

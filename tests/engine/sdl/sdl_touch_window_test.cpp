// The game's window turns a touch screen's events into fingers: each by its id, the first
// one also the pointer, and SDL's mouse copies of a finger only say a touch was seen (a
// finger is not counted twice, and a real mouse does not count as a touch).
#include "engine/sdl/sdl_window.h"
#include "support/private_display.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace fg;
using namespace fg::test;

namespace {

void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

void pushMouseButton(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.button.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

TEST(SdlTouchWindowTest, FingersByIdTheFirstAlsoThePointerAndMouseCopiesIgnored) {
    const std::string xvfb = findOnPath("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (package xvfb)";
    PrivateDisplay display(xvfb);
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    const DisplayVariable displayVariable(display.name());

    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::open("touch test", {320, 180}, error);
    ASSERT_TRUE(window) << error;
    const glm::vec2 size = window->drawableSize();
    Input input;
    const auto frame = [&] {
        input.beginFrame();
        window->pumpEvents(input);
    };
    frame();

    // A real mouse click is not a touch.
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 0, 10, 10);
    frame();
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_FALSE(input.touchSeen());
    pushMouseButton(SDL_MOUSEBUTTONUP, 0, 10, 10);
    frame();

    // A finger, with the mouse copy SDL makes of it.
    pushFinger(SDL_FINGERDOWN, 11, 0.25f, 0.5f);
    pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 300, 170);
    frame();
    EXPECT_TRUE(input.touchSeen());
    ASSERT_EQ(input.fingers().size(), 1u);
    EXPECT_EQ(input.fingers()[0].id, 11);
    EXPECT_EQ(input.fingers()[0].position, glm::vec2(0.25f, 0.5f) * size);
    EXPECT_TRUE(input.pointerPressed()) << "the first finger is the pointer";
    EXPECT_EQ(input.pointer(), glm::vec2(0.25f, 0.5f) * size) << "not where the mouse copy said";

    pushFinger(SDL_FINGERDOWN, 12, 0.75f, 0.5f);
    pushFinger(SDL_FINGERMOTION, 11, 0.3f, 0.5f);
    frame();
    ASSERT_EQ(input.fingers().size(), 2u);
    EXPECT_EQ(input.pointer(), glm::vec2(0.3f, 0.5f) * size) << "the pointer stays with the first finger";

    pushFinger(SDL_FINGERUP, 11, 0.3f, 0.5f);
    pushMouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 300, 170);
    frame();
    EXPECT_TRUE(input.pointerReleased());
    frame();
    ASSERT_EQ(input.fingers().size(), 1u);
    EXPECT_EQ(input.fingers()[0].id, 12) << "the second finger is still down";
    EXPECT_FALSE(input.pointerHeld());

    // A finger a mouse stands in for (SDL's mouse-to-touch copies) is no touch either.
    pushFinger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    frame();
    EXPECT_EQ(input.fingers().size(), 1u);

    // Losing the focus lifts the fingers whose releases go elsewhere.
    SDL_Event lost{};
    lost.window.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&lost);
    frame();
    frame();
    EXPECT_TRUE(input.fingers().empty());

}

}  // namespace

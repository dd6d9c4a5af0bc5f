// A customer's hunger label stays whole on screen: it slides in from the sides, and when the
// camera goes down with the hook it stops under the counters along the top.
#include "customers/keep_on_screen.h"

#include "platform/render.h"
#include "platform/ui.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

using namespace fg;
using namespace fg::test;

namespace {

TEST(KeepOnScreenTest, TheLabelSlidesInsideTheViewAndBelowTheCounters) {
    // The camera sees 10 units high at 16:9 around the origin (72 screen pixels a unit);
    // the label is 420x112 reference pixels at 0.0125, 5.25 x 1.4 units.
    constexpr float kHalfWidth = 2.625f, kHalfHeight = 0.7f, kMargin = 0.15f;
    const float rightmost = 5.0f * 16.0f / 9.0f - kHalfWidth - kMargin;
    const float highest = 5.0f - 100.0f / 72.0f - kHalfHeight;  // under the top 100 pixels
    struct Case {
        const char* what;
        glm::vec2 placed, shown;
    };
    const Case cases[] = {
        {"in view: where it was placed", {1.0f, 0.5f}, {1.0f, 0.5f}},
        {"off the left edge, rowing in", {-20.0f, 0.5f}, {-rightmost, 0.5f}},
        {"under the counters, the camera gone down", {1.0f, 4.0f}, {1.0f, highest}},
        {"both at once", {30.0f, 9.0f}, {rightmost, highest}},
        {"low in the view: it may go anywhere below", {1.0f, -4.0f}, {1.0f, -4.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld tw;
        GameObject* eye = tw->createObject("Main Camera");
        eye->setTag("MainCamera");
        eye->transform().setPosition({0.0f, 0.0f, -10.0f});
        eye->addComponent<Camera>()->setOrthographicSize(5.0f);
        GameObject* label = tw->createObject("Hunger");
        label->transform().setPosition({c.placed.x, c.placed.y, 0.0f});
        label->transform().setLocalScale(glm::vec3(0.0125f));
        label->addComponent<UIRect>()->setSizeDelta({420.0f, 112.0f});
        label->addComponent<KeepOnScreen>();
        for (int frame = 0; frame < 2; ++frame) {  // placed again from its rest each frame
            tw.frames(1);
            EXPECT_NEAR(label->transform().position().x, c.shown.x, 1e-3f);
            EXPECT_NEAR(label->transform().position().y, c.shown.y, 1e-3f);
        }
    }
}

}  // namespace

// The main camera's screen/world mapping and the letterboxed viewport.
#include "engine/render/render_fixture.h"

#include <gtest/gtest.h>

using namespace fg;
using namespace fg::test;

namespace {

// Checks the chain from window size to letterboxed viewport to world coordinates, and back again.
// The viewport cases need no world, while the camera tests use a fixture with one main camera and
// change its size, position, tag or active state. Expected points are worked out from the pixels
// per unit below, which holds for a 1280x720 screen and an orthographic size of 8.5.
constexpr float kPixelsPerUnit = 720.0f / 17.0f;  // 720 px over 2 x 8.5 units

void expectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(ViewportTest, LetterboxesToTheLargestCentred16By9Area) {
    struct Case {
        glm::vec2 screen;
        ScreenRect area;
    };
    // Areas are given as two corners, not as corner and size. For 1200x1000 the 16:9 height is
    // 1200 * 9 / 16 = 675, which leaves 325 spare rows: 162 go above and 163 below, so the area
    // ends at 162 + 675 = 837.
    const Case cases[] = {
        {{1280, 720}, {{0, 0}, {1280, 720}}},
        {{1920, 1200}, {{0, 60}, {1920, 1140}}},     // bars above and below
        {{2560, 1080}, {{320, 0}, {2240, 1080}}},    // bars left and right
        {{1200, 1000}, {{0, 162}, {1200, 837}}},     // whole pixels: the half-pixel bar goes below
    };
    for (const Case& c : cases) {
        const Viewport v = Viewport::letterboxed(c.screen);
        EXPECT_EQ(v.area, c.area) << c.screen.x << "x" << c.screen.y;
        EXPECT_EQ(v.screenSize, c.screen);
    }
}

struct MainCameraTest : ::testing::Test {
    RenderFixture f;
    // Initialised from f, so it must stay declared after it.
    Camera* camera = f.camera({3.0f, -2.0f, -10.0f});
};

TEST_F(MainCameraTest, MapsTheViewportOntoTheOrthographicView) {
    struct Case {
        glm::vec2 screen;
        glm::vec2 world;
    };
    const float halfWidth = 640.0f / kPixelsPerUnit;
    const Case cases[] = {
        {{640, 360}, {3.0f, -2.0f}},                          // centre: the camera's position
        {{0, 0}, {3.0f - halfWidth, -2.0f + 8.5f}},           // top-left
        {{1280, 720}, {3.0f + halfWidth, -2.0f - 8.5f}},      // bottom-right
        {{640 + kPixelsPerUnit, 360}, {4.0f, -2.0f}},         // one unit right
        {{-kPixelsPerUnit * 20, 360}, {3.0f - halfWidth - 20.0f, -2.0f}},  // beyond the edge
    };
    for (const Case& c : cases) {
        const glm::vec3 w = camera->screenToWorldPoint(c.screen);
        expectNear({w.x, w.y}, c.world, "screen to world");
        // The result lies on the plane z = 0 although the camera is at z = -10; on the way back a
        // depth of 7 does not shift the screen point.
        EXPECT_EQ(w.z, 0.0f);
        expectNear(camera->worldToScreenPoint({c.world, 7.0f}), c.screen, "world to screen");
    }
    EXPECT_NEAR(camera->pixelsPerUnit(), kPixelsPerUnit, 1e-4f);
    EXPECT_NEAR(camera->viewSize().x, 2.0f * 8.5f * 16.0f / 9.0f, 1e-4f);
}

TEST_F(MainCameraTest, FollowsSizePositionAndTheLetterbox) {
    camera->setOrthographicSize(4.0f);
    camera->transform().setPosition({0.0f, 0.0f, -10.0f});
    expectNear(glm::vec2(camera->screenToWorldPoint({640, 0})), {0.0f, 4.0f}, "smaller size");

    // Now 1080 pixels cover 8 units, 135 per unit, so y = -4 lands 540 pixels below the centre row
    // 600, at 1140.
    f.render->setScreenSize({1920, 1200});  // viewport 1920x1080 starting at y = 60
    expectNear(glm::vec2(camera->screenToWorldPoint({960, 600})), {0.0f, 0.0f}, "letterboxed centre");
    expectNear(glm::vec2(camera->screenToWorldPoint({960, 60})), {0.0f, 4.0f}, "top of the viewport");
    expectNear(camera->worldToScreenPoint({0.0f, -4.0f, 0.0f}), {960, 1140}, "bottom of the viewport");
}

TEST_F(MainCameraTest, MainIsTheCameraOnTheActiveObjectTaggedMainCamera) {
    EXPECT_EQ(Camera::main(f.world()), camera);
    GameObject* other = f.world().createObject("Untagged Camera");
    other->addComponent<Camera>();
    camera->gameObject().setActive(false);
    // The other camera is active but untagged, so it does not step in.
    EXPECT_EQ(Camera::main(f.world()), nullptr);
    camera->gameObject().setActive(true);
    camera->gameObject().setTag("Untagged");
    EXPECT_EQ(Camera::main(f.world()), nullptr);
}

}  // namespace

// Anchored rectangles in the 1280x720 reference canvas, scaled to the viewport.
#include "engine/render/render_fixture.h"

#include <gtest/gtest.h>

using namespace fg;
using namespace fg::test;

namespace {

// Builds rectangles under a canvas and compares where they land on the screen. Layout input is in
// reference pixels with y up, while the expected boxes are in screen pixels with y down.
struct UiLayoutTest : ::testing::Test {
    RenderFixture f;
    GameObject* canvas = f.canvas("Canvas");

    // Adds a new object under the parent's transform, so rectangles nest as their objects do.
    UIRect* rect(GameObject* parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
                 glm::vec2 size) {
        GameObject* o = f.world().createObject("Box", &parent->transform());
        UIRect* r = o->addComponent<UIRect>();
        r->setAnchors(anchorMin, anchorMax);
        r->setPivot(pivot);
        r->setAnchoredPosition(position);
        r->setSizeDelta(size);
        return r;
    }
    static ScreenRect box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y1}}; }
};

TEST_F(UiLayoutTest, AnchorsPivotPositionAndSizePlaceTheRectangle) {
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        ScreenRect screen;  // pixels, y down
    };
    // The first case traced: the anchor is the middle (640, 360), the position moves the pivot to
    // (650, 380) from the bottom, which is y = 340 from the top, and half of 100x50 on each side
    // gives 600-700 by 315-365. When the anchors are apart, the size is added to the stretch
    // between them: 1280 - 20 = 1260 wide, from 10 to 1270.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, box(600, 315, 700, 365)},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {24, -24}, {420, 150}, box(24, 24, 444, 174)},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-32, 32}, {240, 72}, box(1008, 616, 1248, 688)},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, box(10, 10, 1270, 710)},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {-32, 64}, box(16, 8, 1264, 72)},
    };
    for (const Case& c : cases) {
        // The rectangles of earlier cases stay on the canvas; siblings do not affect each other's
        // place.
        UIRect* r = rect(canvas, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        EXPECT_EQ(r->screenRect(), c.screen) << c.what;
    }
}

TEST_F(UiLayoutTest, ChildrenPlaceInsideTheirParentAndFollowItsTransform) {
    UIRect* panel = rect(canvas, {0, 1}, {0, 1}, {0, 1}, {24, -24}, {420, 150});
    UIRect* inner = rect(&panel->gameObject(), {1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 50});
    // Has no UIRect of its own, so the leaf below it is laid out against the panel's 420x150: less
    // 20 each way and centred, that is 10 px in from every side.
    GameObject* filler = f.world().createObject("No rect", &panel->transform());
    GameObject* deeper = f.world().createObject("Deeper", &filler->transform());
    UIRect* leaf = deeper->addComponent<UIRect>();
    leaf->setAnchors({0, 0}, {1, 1});
    leaf->setSizeDelta({-20, -20});

    EXPECT_EQ(inner->screenRect(), box(344, 124, 444, 174)) << "bottom-right of the panel";
    EXPECT_EQ(leaf->screenRect(), box(34, 34, 434, 164)) << "an object without a UIRect fills its parent";

    // Moving a UI object's transform moves it by reference pixels ("200 below").
    panel->transform().setPosition(panel->transform().position() + glm::vec3(0, -200, 0));
    // Up is positive in the transform, so -200 there adds 200 to the screen's y; the child moves
    // by the same amount.
    EXPECT_EQ(inner->screenRect(), box(344, 324, 444, 374));

    // Scale grows the panel about its pivot, and its children with it.
    panel->transform().setLocalPosition({0, 0, 0});
    // With the local position back at zero the panel is at its anchored place again, so only the
    // scale tells in the boxes below.
    panel->transform().setLocalScale({2, 2, 1});
    // The pivot is the top-left corner, so (24, 24) stays put while 420x150 becomes 840x300. The
    // child doubles to 200x100 and keeps to the bottom-right corner.
    EXPECT_EQ(panel->screenRect(), box(24, 24, 864, 324));
    EXPECT_EQ(inner->screenRect(), box(664, 224, 864, 324));
}

TEST_F(UiLayoutTest, TheCanvasScalesToTheLetterboxedViewport) {
    UIRect* r = rect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50});
    // The smaller of 1920/1280 = 1.5 and 1200/720 = 1.67 is the scale, so the picture is 1080 high
    // and the 120 px left over are split into bars of 60.
    f.render->setScreenSize({1920, 1200});  // 1920x1080 from y = 60: 1.5 screen pixels per reference pixel
    // Written out as bar, half the viewport, scaled position and scaled half size: the position
    // (10, 20) becomes 15 right and 30 up, the half size 75 by 37.5.
    EXPECT_EQ(r->screenRect(), box(960 + 15 - 75, 60 + 540 - 30 - 37.5f, 960 + 15 + 75, 60 + 540 - 30 + 37.5f));
}

TEST_F(UiLayoutTest, NoRectangleOutsideAnActiveEnabledCanvas) {
    UIRect* r = rect(canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    // Shows that there is a rectangle to begin with, so the empty results below come from the
    // switches.
    ASSERT_TRUE(r->screenRect());
    canvas->getComponent<Canvas>()->setEnabled(false);
    EXPECT_FALSE(r->screenRect());
    // Enabled again before the object is switched off, so each switch is tested alone.
    canvas->getComponent<Canvas>()->setEnabled(true);
    canvas->setActive(false);
    EXPECT_FALSE(r->screenRect());
    // Has no canvas above it, so there is nothing to lay it out in.
    UIRect* loose = f.world().createObject("Loose")->addComponent<UIRect>();
    EXPECT_FALSE(loose->screenRect());
}

TEST_F(UiLayoutTest, WorldSpaceCanvasSitsAtItsObjectThroughTheCamera) {
    Camera* camera = f.camera();
    GameObject* hud = f.canvas("Hunger Display");
    hud->getComponent<Canvas>()->setWorldSpace(true);
    hud->transform().setPosition({2, 1, 0});
    hud->transform().setLocalScale({0.01f, 0.01f, 1});  // 100 canvas pixels per world unit
    // A rectangle on the canvas object itself gives the canvas its size: 200x100 pixels at 0.01 is
    // 2x1 world units, centred on (2, 1).
    UIRect* area = hud->addComponent<UIRect>();
    area->setSizeDelta({200, 100});
    UIRect* bar = rect(hud, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 50});  // the lower half

    // The expected edges are derived from the camera, so they hold for whatever view it has. The
    // bar is as wide as the area, one unit to each side of the centre, and reaches from the centre
    // half a unit down, which is towards larger y on the screen.
    const glm::vec2 at = camera->worldToScreenPoint({2, 1, 0});
    const float ppu = camera->pixelsPerUnit();
    const ScreenRect r = *bar->screenRect();
    EXPECT_NEAR(r.min.x, at.x - 1.0f * ppu, 1e-3f);
    EXPECT_NEAR(r.max.x, at.x + 1.0f * ppu, 1e-3f);
    EXPECT_NEAR(r.min.y, at.y, 1e-3f);
    EXPECT_NEAR(r.max.y, at.y + 0.5f * ppu, 1e-3f);
}

TEST(SliderTest, ValueStaysBetweenTheLimits) {
    RenderFixture f;
    Slider* s = f.world().createObject("Bar")->addComponent<Slider>();
    // A new slider runs from 0 to 1, so 5 is cut to 1.
    s->setValue(5.0f);
    EXPECT_EQ(s->value(), 1.0f);
    s->setMaxValue(100.0f);
    s->setValue(25.0f);
    EXPECT_EQ(s->normalizedValue(), 0.25f);
    s->setMaxValue(10.0f);  // a lower maximum takes the value down with it
    EXPECT_EQ(s->value(), 10.0f);
    s->setMinValue(20.0f);  // limits the wrong way round still hold the value between them
    EXPECT_EQ(s->value(), 10.0f);
    // With the minimum at 20 and the maximum at 10, the allowed range is 10 to 20, so 30 stops at
    // 20, the larger limit, although it was set as the minimum.
    s->setValue(30.0f);
    EXPECT_EQ(s->value(), 20.0f);
    s->setMaxValue(20.0f);
    // Both limits are now 20, so the share of the range would be 0/0; the answer is defined as 0.
    EXPECT_EQ(s->normalizedValue(), 0.0f) << "equal limits";
}

TEST(SliderTest, ContentValueBeyondTheLimitsIsClampedOnCreation) {
    TempDir dir;
    dir.write("scenes/build.json", R"({"scenes": [{"name": "S", "file": "scenes/s"}]})");
    // The value stands before the limits and is far above the default maximum of 1. It must end at
    // 200, not 1, so it has to be clamped against the limits from the content, not the defaults.
    dir.write("scenes/s.json", R"({"scene": "S", "objects": [{"name": "Bar", "components": [
        {"type": "Slider", "value": 250, "minValue": 0, "maxValue": 200}]}]})");
    // Declared after the directory, so it is destroyed first and the files outlive the world that
    // reads them.
    RenderFixture f(dir.path());
    // The build list maps scene names to files, so it has to be read before a scene can be loaded
    // by name.
    f.world().loadBuildList();
    f.world().loadSceneNow("S");
    EXPECT_EQ(f.world().find("Bar")->getComponent<Slider>()->value(), 200.0f);
}

}  // namespace

namespace {

TEST(UiContentTest, LabelsReadAlignmentByNameOrNumber) {
    TempDir dir;
    // The faulty scene is in a file of its own, so the good one loads and is checked before the
    // error is provoked.
    dir.write("scenes/build.json", R"({"scenes": [{"name": "S", "file": "scenes/s"}, {"name": "Bad", "file": "scenes/bad"}]})");
    dir.write("scenes/s.json", R"({"scene": "S", "objects": [
        {"name": "Named", "components": [{"type": "Text", "alignment": "LowerRight"}]},
        {"name": "Numbered", "components": [{"type": "Text", "alignment": 1}]}]})");
    dir.write("scenes/bad.json", R"({"scene": "Bad", "objects": [
        {"name": "Label", "components": [{"type": "Text", "alignment": "Middle"}]}]})");
    RenderFixture f(dir.path());
    f.world().loadBuildList();
    f.world().loadSceneNow("S");
    EXPECT_EQ(f.world().find("Named")->getComponent<Text>()->alignment(), TextAlignment::LowerRight);
    // The number is the enumerator's value: 1 is UpperCenter.
    EXPECT_EQ(f.world().find("Numbered")->getComponent<Text>()->alignment(), TextAlignment::UpperCenter);
    try {
        f.world().loadSceneNow("Bad");
        // Reached only if the load did not throw; an exception of another type is not caught here
        // and fails the test as well.
        FAIL() << "an unknown alignment is a content error";
    } catch (const ContentError& e) {
        // The message has to name the field at fault, so that whoever wrote the content can find
        // it; the rest of the wording is left open.
        EXPECT_NE(std::string(e.what()).find("alignment"), std::string::npos) << e.what();
    }
}

}  // namespace

// The camera manager: the single instance, finding the brain and the bounds, the default
// target, target changes, and zooms that step from where the lens is now.
#include "boat/camera_manager.h"
#include "fishing/fishing_world.h"

#include <gtest/gtest.h>

using namespace fishing_test;

namespace {

// `SetUp` makes the boat alone. A test calls `mainCamera` before `manager`, because the manager
// looks for the brain at its creation, and can leave the camera out to see what happens then.
struct CameraManagerTest : ::testing::Test {
    FishingWorld fw;
    fg::GameObject* boat = nullptr;
    fg::CameraBrain* brain = nullptr;

    void SetUp() override {
        boat = fw.object("Boat", {2, -6});
        boat->setTag("PlayerBoat");
    }
    void mainCamera() {
        fg::GameObject* cam = fw.object("Main Camera");
        cam->setTag("MainCamera");
        fw.add<fg::Camera>(cam);
        brain = fw.add<fg::CameraBrain>(cam);
    }
    CameraManager* manager(const std::string& name = "Rig", fg::AnimationCurve curve = fg::AnimationCurve::linear(0, 0, 1, 1)) {
        fg::GameObject* rig = fw.object(name);
        // The virtual camera and the confiner go on the object before the manager, which works on
        // both; curve and blend are set before its creation notification.
        fw.add<fg::VirtualCamera>(rig);
        fw.add<fg::CameraConfiner2D>(rig);
        return fw.add<CameraManager>(rig, [&](CameraManager& m) {
            m.setZoomCurve(curve);
            m.setDefaultBlend(fg::CameraBlendStyle::HardIn, 0.5f);
        });
    }
    static float size(const CameraManager* m) { return m->virtualCam()->orthographicSize(); }
};

// The lens size after `steps` zoom steps of 0.02 s from `from`, as the zoom defines it.
float referenceZoom(float from, float to, float seconds, int steps, const fg::AnimationCurve& curve) {
    // Each step covers a share of the gap that is left now, not of the first gap. From 8.5 to 4 in
    // 2 s on a linear curve, step one has weight 0.01 and gives 8.455; step two takes 0.02 of the
    // remaining 4.455 and gives about 8.366.
    float s = from, timer = 0.0f;
    for (int i = 0; i < steps && timer < seconds; ++i) {
        // The timer moves before the curve is read, so the last step reads the curve at its end; a
        // curve ending at 1 lands on `to`.
        timer += 0.02f;
        s += (to - s) * std::clamp(curve.evaluate(timer / seconds), 0.0f, 1.0f);
    }
    return s;
}

TEST_F(CameraManagerTest, FirstStartFollowsTheBoatConfinesToTheBoundsAndSetsTheDefaultZoom) {
    mainCamera();
    fg::GameObject* bounds = fw.object("Bounds", {0, -17});
    bounds->setTag("CameraBounds");
    fw.add<fg::BoxCollider2D>(bounds, [](fg::BoxCollider2D& b) {
        b.setIsTrigger(true);
        b.setSize({44, 50});
    });
    CameraManager* m = manager();
    EXPECT_EQ(CameraManager::Instance.get(), m);
    EXPECT_EQ(m->brain(), brain);
    // A size the default is not, so the 8.5 below shows that the start set it.
    m->virtualCam()->setOrthographicSize(3.0f);
    fw.frames(1);
    EXPECT_EQ(m->defaultTarget.get(), boat);
    EXPECT_EQ(&m->virtualCam()->follow()->gameObject(), boat);
    EXPECT_EQ(brain->defaultBlendStyle(), fg::CameraBlendStyle::HardIn);
    EXPECT_FLOAT_EQ(brain->defaultBlendTime(), 0.5f);
    EXPECT_FLOAT_EQ(size(m), 8.5f);
    const std::optional<fg::WorldRect> confined = m->confiner()->bounds();
    ASSERT_TRUE(confined.has_value());
    // Centre (0, -17) and size 44 by 50: half of that is 22 and 25, so x runs from -22 to 22 and y
    // from -42 to 8.
    EXPECT_EQ(confined->min, glm::vec2(-22, -42));
    EXPECT_EQ(confined->max, glm::vec2(22, 8));

    m->ChangeCameraTarget(&bounds->transform(), fg::CameraBlendStyle::Linear, 1.0f);
    EXPECT_EQ(&m->virtualCam()->follow()->gameObject(), bounds);
    EXPECT_EQ(brain->defaultBlendStyle(), fg::CameraBlendStyle::Linear);
    m->resetCameraTarget(2.0f);
    EXPECT_EQ(&m->virtualCam()->follow()->gameObject(), boat);
    EXPECT_FLOAT_EQ(brain->defaultBlendTime(), 2.0f);
}

TEST_F(CameraManagerTest, BoundsTakenAwayByASceneLoadAreFoundAgainInTheNextLevel) {
    mainCamera();
    const auto addBounds = [&](glm::vec2 at, glm::vec2 extent) {
        fg::GameObject* bounds = fw.object("Bounds", at);
        bounds->setTag("CameraBounds");
        fw.add<fg::BoxCollider2D>(bounds, [extent](fg::BoxCollider2D& b) {
            b.setIsTrigger(true);
            b.setSize(extent);
        });
        return bounds;
    };
    fg::GameObject* first = addBounds({0, -17}, {44, 50});
    CameraManager* m = manager();
    fw.frames(1);
    ASSERT_TRUE(m->confiner()->bounds().has_value());

    // The level goes (the scaling scene has no bounds), then the boat comes back.
    fw.world().destroy(first);
    fw.frames(1);
    EXPECT_FALSE(m->confiner()->bounds().has_value()) << "no level bounds: not confined";
    // No call tells the manager about the new bounds; it has to find them itself within a frame.
    addBounds({0, -10}, {40, 30});
    fw.frames(1);
    const std::optional<fg::WorldRect> again = m->confiner()->bounds();
    ASSERT_TRUE(again.has_value()) << "the view is confined again after the return";
    EXPECT_EQ(again->min, glm::vec2(-20, -25));
    EXPECT_EQ(again->max, glm::vec2(20, 5));
}

TEST_F(CameraManagerTest, ASecondManagerRemovesItsWholeObjectAndTheFirstStays) {
    mainCamera();
    CameraManager* first = manager("Rig");
    fw.frames(1);
    CameraManager* second = manager("Rig 2");
    // The reference turns empty when its object is destroyed. `second` itself must not be used
    // after the next frame.
    fg::Ref<fg::GameObject> secondObject = &second->gameObject();
    fw.frames(1);
    EXPECT_FALSE(secondObject) << "with its virtual camera";
    EXPECT_EQ(CameraManager::Instance.get(), first);
}

TEST_F(CameraManagerTest, MissingMainCameraAndBoundsAreReported) {
    CameraManager* m = manager("Rig");
    EXPECT_TRUE(fw.tw.log.contains(fg::LogLevel::Error, "Rig can't find an  object tagged with MainCamera"));
    fw.frames(1);
    EXPECT_TRUE(fw.tw.log.contains(fg::LogLevel::Warning,
                                   "Rig found no object tagged CameraBounds; the view is not confined"));
    EXPECT_FALSE(m->confiner()->bounds().has_value());
    m->ChangeCameraTarget(&boat->transform(), fg::CameraBlendStyle::Linear, 1.0f);  // no brain: follow only
    EXPECT_EQ(&m->virtualCam()->follow()->gameObject(), boat);
}

TEST_F(CameraManagerTest, ALaterZoomReplacesTheRunningOneAndStepsFromTheCurrentSize) {
    mainCamera();
    const fg::AnimationCurve linear = fg::AnimationCurve::linear(0, 0, 1, 1);
    CameraManager* m = manager("Rig", linear);
    fw.frames(1);
    // The call takes the first step itself, so 9 frames make 10 steps, and 20 frames after the
    // next call make 21. Ten steps leave about 0.565 of the gap of 4.5, so the size is then near
    // 6.54.
    m->ChangeCameraZoom(4.0f, 2.0f);
    fw.frames(9);  // 10 steps toward 4
    const float afterFirst = referenceZoom(8.5f, 4.0f, 2.0f, 10, linear);
    EXPECT_FLOAT_EQ(size(m), afterFirst);
    m->ChangeCameraZoom(10.0f, 1.0f);
    fw.frames(20);
    EXPECT_FLOAT_EQ(size(m), referenceZoom(afterFirst, 10.0f, 1.0f, 21, linear));
    // Long enough for the first zoom to show itself: had it gone on, it would have pulled the size
    // toward 4.
    fw.frames(100);
    EXPECT_FLOAT_EQ(size(m), 10.0f) << "only the second zoom ran on, and its curve ends at 1";
}

TEST_F(CameraManagerTest, AnInstantResetDuringAZoomIsWhereTheZoomGoesOnFrom) {
    mainCamera();
    const fg::AnimationCurve slow = fg::AnimationCurve::linear(0, 0, 1, 0.5f);
    CameraManager* m = manager("Rig", slow);
    fw.frames(1);
    // One step in the call and four in the frames make five, up to 0.10 s.
    m->ChangeCameraZoom(2.0f, 1.0f);
    fw.frames(4);
    // Without a duration the reset sets the size at once and leaves the zoom running with its own
    // timer and goal.
    m->resetCameraZoom();
    EXPECT_FLOAT_EQ(size(m), 8.5f);
    fw.frames(1);
    // The sixth step (timer 0.12 s) starts from 8.5.
    EXPECT_FLOAT_EQ(size(m), 8.5f + (2.0f - 8.5f) * slow.evaluate(0.12f));
    fw.frames(100);
    EXPECT_GT(size(m), 2.0f) << "a curve that never reaches 1 never reaches the goal";
}

TEST_F(CameraManagerTest, AZoomAlongAFlatZeroCurveChangesNothing) {
    mainCamera();
    CameraManager* m = manager("Rig", fg::AnimationCurve::constant(0.0f));
    fw.frames(1);
    m->ChangeCameraZoom(3.0f, 0.5f);
    // 0.8 s, past the end of the 0.5 s zoom: the size does not jump to the goal when the time is
    // up.
    fw.frames(40);
    EXPECT_FLOAT_EQ(size(m), 8.5f);
    m->resetCameraZoom(0.5f);
    fw.frames(40);
    EXPECT_FLOAT_EQ(size(m), 8.5f);
}

}  // namespace

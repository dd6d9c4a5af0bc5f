// The camera brain's blends between shots, the live camera choice and the 2-D confiner.
#include "platform/camera_system.h"
#include "platform/render.h"

#include "support/test_world.h"

#include <gtest/gtest.h>

using namespace fg;
using namespace fg::test;

namespace {

// At orthographic size 5, half the view's height, this gives a half width of about 8.89, the
// figure behind the confiner limits below.
constexpr float kAspect = 16.0f / 9.0f;

// Sets up a main camera with its brain and one virtual camera on a separate rig. Tests steer the
// virtual camera, run frames and read the result from the main camera's transform, so the whole
// path through the camera system is exercised.
struct CameraTest : ::testing::Test {
    TestWorld tw;
    GameObject* mainCamera = nullptr;
    CameraBrain* brain = nullptr;
    Camera* camera = nullptr;
    GameObject* rig = nullptr;
    VirtualCamera* vcam = nullptr;

    void SetUp() override {
        tw->addSystem(std::make_unique<CameraSystem>(*tw));
        mainCamera = tw->createObject("Main Camera");
        // Targets sit at z 0, so a camera that copied a followed position whole would lose this
        // -10, which the first blend test checks.
        mainCamera->transform().setPosition({0.0f, 0.0f, -10.0f});
        camera = mainCamera->addComponent<Camera>();
        brain = mainCamera->addComponent<CameraBrain>();
        rig = tw->createObject("Rig");
        vcam = rig->addComponent<VirtualCamera>();
    }
    GameObject* target(const char* name, glm::vec2 at) {
        GameObject* o = tw->createObject(name);
        o->transform().setPosition({at, 0.0f});
        return o;
    }
    glm::vec2 shown() const { return glm::vec2(mainCamera->transform().position()); }
};

TEST(CameraBlendWeight, MatchesReferenceShapes) {
    struct Case {
        CameraBlendStyle style;
        float (*reference)(float);
    };
    // The style names do not tell which way a curve bends. Half way through, EaseIn is ahead of
    // Linear at 0.625 and EaseOut behind it at 0.375, whereas HardIn is behind at 0.125 and
    // HardOut ahead at 0.875.
    const Case cases[] = {
        {CameraBlendStyle::Cut, [](float) { return 1.0f; }},
        {CameraBlendStyle::Linear, [](float t) { return t; }},
        {CameraBlendStyle::EaseInOut, [](float t) { return t * t * (3 - 2 * t); }},
        {CameraBlendStyle::EaseIn, [](float t) { return t + t * t - t * t * t; }},
        {CameraBlendStyle::EaseOut, [](float t) { return 2 * t * t - t * t * t; }},
        {CameraBlendStyle::HardIn, [](float t) { return t * t * t; }},
        {CameraBlendStyle::HardOut, [](float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }},
    };
    for (const Case& c : cases)
        for (float t : {0.0f, 0.2f, 0.5f, 0.8f, 1.0f})
            EXPECT_NEAR(cameraBlendWeight(c.style, t), c.reference(t), 1e-6f)
                << "style " << static_cast<int>(c.style) << " t " << t;
    // The first two keys hold 0 and the last holds 2. A quarter of the way the weight is therefore
    // still 0, and at the end the curve overshoots what a weight may be.
    const AnimationCurve stepUp({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f, 4.0f}, {1.0f, 2.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(cameraBlendWeight(CameraBlendStyle::Custom, 0.25f, &stepUp), 0.0f);
    EXPECT_FLOAT_EQ(cameraBlendWeight(CameraBlendStyle::Custom, 1.0f, &stepUp), 1.0f);  // clamped to 1
}

TEST_F(CameraTest, FirstShotCutsThenAFollowChangeBlendsWithTheDefaultBlend) {
    struct Case {
        CameraBlendStyle style;
        float weightAt0Point3;
    };
    const Case cases[] = {
        {CameraBlendStyle::Linear, 0.3f},
        {CameraBlendStyle::EaseInOut, 0.216f},
        {CameraBlendStyle::HardOut, 0.657f},
    };
    GameObject* boat = target("Boat", {0.0f, 0.0f});
    GameObject* hook = target("Hook", {10.0f, -4.0f});
    vcam->setFollow(&boat->transform());
    // Nothing has been shown before this frame, so there is no earlier view to blend from and the
    // camera goes straight to the boat.
    tw.frames(1, 0.1);
    EXPECT_EQ(shown(), glm::vec2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(mainCamera->transform().position().z, -10.0f);
    EXPECT_EQ(brain->liveCamera(), vcam);
    EXPECT_TRUE(vcam->isLive());
    for (const Case& c : cases) {
        brain->setDefaultBlend(c.style, 1.0f);
        vcam->setFollow(&hook->transform());
        tw.frames(1, 0.1);  // the change is seen: the blend starts from what was shown
        EXPECT_EQ(shown(), glm::vec2(0.0f, 0.0f));
        // The frame that noticed the change stands at weight 0, so these three bring the blend to
        // 0.3 s of 1 s. EaseInOut then gives 0.09 * 2.4 = 0.216, which puts the camera at x 2.16;
        // the seven frames below finish the blend.
        tw.frames(3, 0.1);
        EXPECT_NEAR(shown().x, 10.0f * c.weightAt0Point3, 1e-4f) << static_cast<int>(c.style);
        EXPECT_NEAR(shown().y, -4.0f * c.weightAt0Point3, 1e-4f) << static_cast<int>(c.style);
        EXPECT_TRUE(brain->isBlending());
        tw.frames(7, 0.1);
        EXPECT_FALSE(brain->isBlending());
        EXPECT_EQ(shown(), glm::vec2(10.0f, -4.0f));
        vcam->setFollow(&boat->transform());
        // A cut back to the boat puts the camera at the origin in a single frame, so the next
        // style starts from a known place with no blend still running.
        brain->setDefaultBlend(CameraBlendStyle::Cut, 1.0f);
        tw.frames(1, 0.1);
        EXPECT_EQ(shown(), glm::vec2(0.0f, 0.0f));
    }
}

TEST_F(CameraTest, BlendTracksAMovingTargetAndAChangeMidBlendStartsFromWhereTheCameraIs) {
    GameObject* boat = target("Boat", {0.0f, 0.0f});
    GameObject* hook = target("Hook", {10.0f, 0.0f});
    vcam->setFollow(&boat->transform());
    tw.frames(1, 0.1);
    brain->setDefaultBlend(CameraBlendStyle::Linear, 1.0f);
    vcam->setFollow(&hook->transform());
    // The first of these frames only starts the blend, so 0.4 s have passed when the hook moves.
    tw.frames(5, 0.1);
    hook->transform().setPosition({20.0f, 0.0f, 0.0f});
    tw.frames(1, 0.1);  // 0.5 s in: half way from 0 to the hook where it is now
    // Half of the hook's new x of 20. A blend that had kept the target's old position would show
    // 5.
    EXPECT_NEAR(shown().x, 10.0f, 1e-4f);
    vcam->setFollow(&boat->transform());
    tw.frames(1, 0.1);
    // The new blend sets out from the 10 that was on show, not from the hook at 20 nor from the
    // boat at 0. Five more frames take it half way back, to 5.
    EXPECT_NEAR(shown().x, 10.0f, 1e-4f);
    tw.frames(5, 0.1);
    EXPECT_NEAR(shown().x, 5.0f, 1e-4f);
}

TEST_F(CameraTest, HighestPriorityActiveCameraIsLiveAndItsLensBlendsToo) {
    GameObject* boat = target("Boat", {0.0f, 0.0f});
    vcam->setFollow(&boat->transform());
    tw.frames(1, 0.1);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 8.5f);

    GameObject* closeRig = tw->createObject("Close Up");
    closeRig->transform().setPosition({4.0f, 2.0f, 0.0f});
    auto* close = closeRig->addComponent<VirtualCamera>();
    // Must beat the first camera, whose priority is left at its default; the tie at 10 further
    // down shows what that default is.
    close->setPriority(20);
    close->setOrthographicSize(4.5f);
    brain->setDefaultBlend(CameraBlendStyle::Linear, 1.0f);
    // One frame to see the new camera and five to blend, which is half way: x between 0 and 4 is
    // 2, and the size between 8.5 and 4.5 is 6.5.
    tw.frames(6, 0.1);
    EXPECT_EQ(brain->liveCamera(), close);
    EXPECT_FALSE(vcam->isLive());
    EXPECT_NEAR(shown().x, 2.0f, 1e-4f);
    EXPECT_NEAR(camera->orthographicSize(), 6.5f, 1e-4f);

    closeRig->setActive(false);
    // One frame to notice that the close-up has gone and ten for the blend of 1 s back to the
    // first camera.
    tw.frames(11, 0.1);
    EXPECT_EQ(brain->liveCamera(), vcam);
    EXPECT_EQ(shown(), glm::vec2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 8.5f);

    // Of equal priorities the latest activated wins.
    close->setPriority(10);
    closeRig->setActive(true);
    tw.frames(1, 0.1);
    EXPECT_EQ(brain->liveCamera(), close);
}

TEST_F(CameraTest, BlendsRunOnGameTimeUnlessTheBrainIgnoresTheTimeScale) {
    GameObject* boat = target("Boat", {0.0f, 0.0f});
    GameObject* hook = target("Hook", {10.0f, 0.0f});
    vcam->setFollow(&boat->transform());
    tw.frames(1, 0.1);
    brain->setDefaultBlend(CameraBlendStyle::Linear, 1.0f);
    vcam->setFollow(&hook->transform());
    tw->setTimeScale(0.0f);
    // With the time scale at 0 the first frame starts the blend and the rest do not advance it.
    tw.frames(6, 0.1);
    EXPECT_FLOAT_EQ(shown().x, 0.0f);
    brain->setIgnoreTimeScale(true);
    // The blend waiting at weight 0 carries on in real time, so five frames of 0.1 s bring it to
    // the half way point.
    tw.frames(5, 0.1);
    EXPECT_NEAR(shown().x, 5.0f, 1e-4f);
}

TEST_F(CameraTest, DestroyedFollowTargetLeavesTheCameraWhereItWas) {
    GameObject* hook = target("Hook", {3.0f, -2.0f});
    vcam->setFollow(&hook->transform());
    tw.frames(1, 0.1);
    tw->destroy(hook);
    // Losing the target must not count as a change of shot: the view stays put and no blend is
    // running afterwards.
    tw.frames(3, 0.1);
    EXPECT_EQ(vcam->follow(), nullptr);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(shown(), glm::vec2(3.0f, -2.0f));
}

TEST(CameraConfiner2D, KeepsTheViewInsideAndCentresAViewLargerThanTheBounds) {
    TestWorld tw;
    auto* confiner = tw->createObject("Rig")->addComponent<CameraConfiner2D>();
    EXPECT_EQ(confiner->confine({100.0f, 100.0f}, 5.0f, kAspect), glm::vec2(100.0f, 100.0f));  // no bounds yet
    confiner->setBounds({{-50.0f, -10.0f}, {50.0f, 10.0f}});
    // About 8.89, so at size 5 the centre may range over x from -41.11 to 41.11 and y from -5 to
    // 5. Each axis is limited by itself: at size 12 the height no longer fits and y is centred,
    // while x is still clamped, to about 28.67.
    const float halfWidth = 5.0f * kAspect;
    struct Case {
        glm::vec2 position;
        float size;
        glm::vec2 expected;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, 5.0f, {0.0f, 0.0f}},
        {{49.0f, 0.0f}, 5.0f, {50.0f - halfWidth, 0.0f}},
        {{-60.0f, -9.0f}, 5.0f, {-50.0f + halfWidth, -5.0f}},
        {{10.0f, 7.0f}, 5.0f, {10.0f, 5.0f}},
        {{10.0f, 7.0f}, 10.0f, {10.0f, 0.0f}},   // exactly the bounds' height
        {{45.0f, -3.0f}, 12.0f, {50.0f - 12.0f * kAspect, 0.0f}},  // taller than the bounds: centred
        {{45.0f, -3.0f}, 40.0f, {0.0f, 0.0f}},   // larger both ways
    };
    for (const Case& c : cases) {
        const glm::vec2 got = confiner->confine(c.position, c.size, kAspect);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << c.position.x << "," << c.position.y << " size " << c.size;
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f) << c.position.x << "," << c.position.y << " size " << c.size;
    }
}

TEST_F(CameraTest, ConfinerOnTheLiveCameraClampsWhatTheCameraShows) {
    auto* confiner = rig->addComponent<CameraConfiner2D>();
    confiner->setBounds({{-20.0f, -10.0f}, {20.0f, 10.0f}});
    vcam->setOrthographicSize(5.0f);
    GameObject* hook = target("Hook", {19.0f, -30.0f});
    vcam->setFollow(&hook->transform());
    tw.frames(1, 0.1);
    // The hook lies outside the allowed range on both axes: x 19 is cut to about 11.11 and y -30
    // to -5.
    EXPECT_NEAR(shown().x, 20.0f - 5.0f * kAspect, 1e-4f);
    EXPECT_NEAR(shown().y, -5.0f, 1e-4f);
    confiner->setEnabled(false);
    tw.frames(1, 0.1);
    // The unclamped target shows one frame after the confiner is disabled, so clamping leaves no
    // lasting trace and its end does not start a blend.
    EXPECT_EQ(shown(), glm::vec2(19.0f, -30.0f));
}

// Without a physics world a collider's bounds are an empty box at its object, which is
// enough to see that the confiner reads them live from the collider.
TEST_F(CameraTest, ConfinerReadsItsBoundingShapeEachFrameWhileItIsActive) {
    GameObject* level = target("Level Bounds", {5.0f, 3.0f});
    auto* shape = level->addComponent<BoxCollider2D>();
    auto* confiner = rig->addComponent<CameraConfiner2D>();
    confiner->setBoundingShape(shape);
    GameObject* hook = target("Hook", {-40.0f, 40.0f});
    vcam->setFollow(&hook->transform());
    tw.frames(1, 0.1);
    // A view of any size is larger than an empty box, so it is centred on the box on both axes and
    // the hook far away has no say.
    EXPECT_EQ(shown(), glm::vec2(5.0f, 3.0f));
    level->transform().setPosition({-2.0f, 1.0f, 0.0f});
    tw.frames(1, 0.1);
    EXPECT_EQ(shown(), glm::vec2(-2.0f, 1.0f));
    shape->setEnabled(false);
    tw.frames(1, 0.1);
    EXPECT_EQ(shown(), glm::vec2(-40.0f, 40.0f));
    // Enabled again first, so that the free view checked below is due to the shape being destroyed
    // and not to its still being disabled.
    shape->setEnabled(true);
    tw->destroy(level);
    tw.frames(2, 0.1);
    EXPECT_EQ(confiner->boundingShape(), nullptr);
    EXPECT_EQ(shown(), glm::vec2(-40.0f, 40.0f));
}

TEST(CameraContent, FieldsLoadFromASceneWithBlendStylesByName) {
    TempDir dir;
    // The rig names Bounds, which comes later in the list, so references by name have to be
    // resolved after the objects exist. The collider is also found through its object's name.
    dir.write("scenes/cam.json", R"({"scene": "Cam", "objects": [
        {"name": "Boat", "position": [3, 1, 0]},
        {"name": "Main Camera", "components": [{"type": "CameraBrain", "defaultBlendStyle": "Linear",
            "defaultBlendTime": 1.5, "customBlendCurve": [[0, 0], [1, 1]]}]},
        {"name": "Rig", "components": [{"type": "VirtualCamera", "priority": 3, "follow": "Boat",
            "orthographicSize": 6}, {"type": "CameraConfiner2D", "boundingShape": "Bounds"}]},
        {"name": "Bounds", "components": [{"type": "BoxCollider2D"}]}]})");
    dir.write("scenes/bad.json", R"({"scene": "Bad", "objects": [
        {"name": "Main Camera", "components": [{"type": "CameraBrain", "defaultBlendStyle": "Wobbly"}]}]})");
    TestWorld tw(dir.path());
    // Both sets of types have to be registered before a scene loads, because the scene names its
    // components by type.
    registerCameraTypes(tw.registry);
    registerPhysicsTypes(tw.registry);
    tw->setBuildList({{"Cam", "scenes/cam"}, {"Bad", "scenes/bad"}});
    tw->loadSceneNow("Cam");
    auto* brain = tw->find("Main Camera")->getComponent<CameraBrain>();
    auto* vcam = tw->find("Rig")->getComponent<VirtualCamera>();
    EXPECT_EQ(brain->defaultBlendStyle(), CameraBlendStyle::Linear);
    EXPECT_FLOAT_EQ(brain->defaultBlendTime(), 1.5f);
    // Keys given as plain pairs are joined by a straight line. With flat slopes at both ends the
    // curve would give about 0.156 here.
    EXPECT_FLOAT_EQ(brain->customBlendCurve().evaluate(0.25f), 0.25f);
    EXPECT_EQ(vcam->priority(), 3);
    EXPECT_EQ(vcam->follow(), &tw->find("Boat")->transform());
    EXPECT_FLOAT_EQ(vcam->orthographicSize(), 6.0f);
    EXPECT_EQ(tw->find("Rig")->getComponent<CameraConfiner2D>()->boundingShape(),
              tw->find("Bounds")->getComponent<Collider2D>());
    try {
        tw->loadSceneNow("Bad");
        FAIL() << "expected a content error";
    } catch (const ContentError& e) {
        // The message has to name the faulty field and also offer the accepted styles: EaseInOut
        // does not occur in the bad scene, so it can come only from such a list.
        EXPECT_NE(std::string(e.what()).find("defaultBlendStyle"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("EaseInOut"), std::string::npos) << e.what();
    }
}

}  // namespace

// Layer names and masks from the settings file, and physics components from content.
#include "engine/box2d/box2d_physics.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace fg;
using namespace fg::test;
using ::testing::HasSubstr;

namespace {

// A component with nothing but a mask, so reading a mask field from content can be tested apart
// from physics.
struct Seeker : Component {
    LayerMask obstacles;
};

// The world is null until start() runs, so each test calls that before world() or load(). The
// directory is declared first and therefore outlives the world that reads from it.
struct LayersTest : ::testing::Test {
    TempDir dir;
    std::unique_ptr<TestWorld> tw;
    int loaded = 0;

    // The file is written before the world is built, so it is in place whichever step reads it. An
    // empty string writes no file at all. A second call replaces the world, and its log with it.
    void start(const std::string& layersJson) {
        if (!layersJson.empty()) dir.write("settings/layers.json", layersJson);
        tw = std::make_unique<TestWorld>(dir.path());
        // Types are registered before load() runs, since content names its components and fields
        // by these strings.
        registerPhysicsTypes(tw->registry);
        tw->registry.component<Seeker>("Seeker").field("obstacles", &Seeker::obstacles);
        addBox2DPhysics(**tw);
    }
    World& world() { return **tw; }
    // Each call a new file: the asset store keeps what it loaded once.
    GameObject* load(const std::string& objectJson) {
        // The file gets the .json ending but the store is asked for the name without it. Objects
        // land at (0, 2) unrotated, and the expected positions in the tests build on that.
        const std::string name = "templates/thing" + std::to_string(++loaded);
        dir.write(name + ".json", R"({"object": )" + objectJson + "}");
        auto tmpl = world().assets().load<Template>(name);
        return world().instantiate(*tmpl, glm::vec3(0, 2, 0), glm::quat(1, 0, 0, 0));
    }
};

// Water moves from its default 4 to 3, which leaves layer 4 without a name, while Default keeps 0
// although the file does not mention it.
TEST_F(LayersTest, TheSettingsFileNamesLayersOverTheDefaults) {
    start(R"({"layers": {"Obstacle": 8, "Hook": 9, "Water": 3}})");
    EXPECT_EQ(LayerMask::nameToLayer(world(), "Obstacle"), 8);
    EXPECT_EQ(LayerMask::nameToLayer(world(), "Default"), 0);
    EXPECT_EQ(LayerMask::nameToLayer(world(), "Water"), 3);  // a default name may move
    EXPECT_EQ(LayerMask::layerToName(world(), 4), "");
    EXPECT_EQ(LayerMask::layerToName(world(), 9), "Hook");
    // An unknown name adds no bit to the mask, so the result is 256 + 512 = 768, whereas
    // nameToLayer answers -1 for it.
    EXPECT_EQ(LayerMask::getMask(world(), {"Obstacle", "Hook", "Nothing"}), LayerMask((1u << 8) | (1u << 9)));
    EXPECT_EQ(LayerMask::nameToLayer(world(), "Nothing"), -1);
}

// The three files fail in different ways: a layer one past the last valid number 31, a list where
// an object is expected, and text that does not parse.
TEST_F(LayersTest, ABadSettingsFileIsReportedAndTheDefaultsServe) {
    for (const char* bad : {R"({"layers": {"Deep": 32}})", R"({"layers": [1, 2]})", "{not json"}) {
        SCOPED_TRACE(bad);
        // Each round has a fresh world with its own log, so the count of one belongs to this file
        // alone.
        start(bad);
        ASSERT_EQ(tw->log.lines.size(), 1u);
        EXPECT_EQ(tw->log.lines[0].level, LogLevel::Error);
        EXPECT_THAT(tw->log.lines[0].text, HasSubstr("layers.json"));
        EXPECT_EQ(LayerMask::nameToLayer(world(), "UI"), 5);
    }
}

TEST_F(LayersTest, OneNameOnTwoLayersIsAnError) {
    LayerNames names;
    names.set(8, "Fish");
    // Fish already stands for layer 8, so giving it 9 as well is refused rather than moved. The
    // names must still be usable after the throw.
    EXPECT_THROW(names.read(Json::parse(R"({"layers": {"Fish": 9}})"), "layers.json"), ContentError);
    names.read(Json::parse(R"({"layers": {"Fish": 8}})"), "layers.json");  // the same layer again is fine
    EXPECT_EQ(names.layer("Fish"), 8);
}

// A bare number is the mask itself, so 256 is layer 8, but a number inside a list is a layer, so 9
// there sets bit 9. The value -1 sets all 32 bits and an empty list sets none.
TEST_F(LayersTest, AMaskFieldReadsBitsOrLayerNamesAndNumbers) {
    start(R"({"layers": {"Obstacle": 8}})");
    struct Case {
        const char* json;
        std::uint32_t bits;
    };
    const Case cases[] = {{"256", 256u}, {"-1", 0xFFFFFFFFu}, {R"(["Obstacle", 9])", (1u << 8) | (1u << 9)},
                          {R"(["Default", "UI"])", 1u | (1u << 5)}, {"[]", 0u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        GameObject* o = load(std::string(R"({"name": "S", "components": [{"type": "Seeker", "obstacles": )") + c.json + "}]}");
        EXPECT_EQ(o->getComponent<Seeker>()->obstacles.value, c.bits);
    }
    // Caught by hand because the message matters: it has to name both the unknown layer and the
    // field that held it.
    try {
        load(R"({"name": "S", "components": [{"type": "Seeker", "obstacles": ["Rocks"]}]})");
        FAIL() << "an unknown layer name must not load";
    } catch (const ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("unknown layer 'Rocks'"));
        EXPECT_THAT(e.what(), HasSubstr("obstacles"));
    }
}

TEST_F(LayersTest, PhysicsComponentsComeFromContentWithTheirFields) {
    start("");
    // Placed at (0, 2).
    GameObject* hook = load(R"({"name": "Hook", "layer": 9, "components": [
        {"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0, "freezeRotation": true, "velocity": [0, -1]},
        {"type": "CircleCollider2D", "isTrigger": true, "offset": [0, 0.5], "radius": 0.25}],
        "children": [
          {"name": "Barb", "components": [{"type": "BoxCollider2D", "size": [0.5, 2]}]},
          {"name": "Fin", "components": [{"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]}]}]})");
    // The fields are read back before any frame has run, so they show what the content set and not
    // what a step made of it.
    auto* rb = hook->getComponent<Rigidbody2D>();
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0.0f);
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_EQ(rb->velocity(), glm::vec2(0, -1));
    auto* tip = hook->getComponent<CircleCollider2D>();
    EXPECT_TRUE(tip->isTrigger());
    // The object's y of 2 plus the offset of 0.5 puts the circle's centre at 2.5.
    EXPECT_EQ(tip->bounds().center, glm::vec2(0, 2.5f));
    EXPECT_FLOAT_EQ(tip->bounds().extents.x, 0.25f);
    Physics2D& physics = Physics2D::of(world());
    // In the barb only: the fin's edge runs along x 0.
    EXPECT_EQ(physics.overlapPoint({-0.1f, 2.9f}, LayerMask::of(0)), hook->transform().find("Barb")->gameObject().getComponent<Collider2D>());
    // The fin is the triangle (0, 2), (1, 2), (0, 3). This point is inside it and beyond the barb,
    // which ends at x 0.25. Both children are found on layer 0: they do not take over layer 9 from
    // their parent.
    EXPECT_EQ(physics.overlapPoint({0.6f, 2.2f}, LayerMask::of(0)), hook->transform().find("Fin")->gameObject().getComponent<Collider2D>());
    EXPECT_EQ(physics.overlapPoint({0, 2.5f}, LayerMask::of(9)), tip);
    // Fifty steps of 0.02 s are one second, so a speed of -1 takes the hook from y 2 to y 1.
    // Gravity is scaled to 0 and adds nothing.
    tw->frames(50, 0.02);
    EXPECT_NEAR(hook->transform().position().y, 1.0f, 1e-4f);
}

// Layer names work without the physics system and fall back to the defaults; only asking for the
// physics itself throws.
TEST_F(LayersTest, AWorldWithoutPhysicsSaysHowToGetIt) {
    TestWorld bare;
    EXPECT_THROW(Physics2D::of(*bare), std::logic_error);
    EXPECT_EQ(LayerMask::nameToLayer(*bare, "Water"), 4);
}

}  // namespace

// What the render phase hands to the backend: order, geometry and what is left out.
#include "engine/ads/desktop_ad_service.h"
#include "engine/render/render_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace fg;
using namespace fg::test;
using ::testing::ElementsAre;

namespace {

constexpr float kPixelsPerUnit = 720.0f / 17.0f;

struct DrawListTest : ::testing::Test {
    RenderFixture f;
    std::shared_ptr<Sprite> picture = std::make_shared<Sprite>(glm::ivec2(128, 64));  // 2 x 1 units

    SpriteRenderer* sprite(const std::string& name, int order, float z, glm::vec4 color) {
        GameObject* o = f.world().createObject(name);
        o->transform().setPosition({0.0f, 0.0f, z});
        auto* s = o->addComponent<SpriteRenderer>();
        s->setSprite(picture);
        s->setSortingOrder(order);
        s->setColor(color);
        return s;
    }

    // One word per command: the quad's red channel as a digit, "mesh", or the label's text.
    std::vector<std::string> order() {
        std::vector<std::string> out;
        const DrawList& l = f.backend.last;
        for (const DrawCommand& c : l.commands) {
            if (c.kind == DrawCommand::Kind::Quad) out.push_back(std::to_string(static_cast<int>(l.quads[c.index].color.r * 10)));
            if (c.kind == DrawCommand::Kind::Mesh) out.push_back("mesh");
            if (c.kind == DrawCommand::Kind::Label) out.push_back(l.labels[c.index].text->text());
        }
        return out;
    }
};

TEST_F(DrawListTest, SpritesAndStrokesBySortingOrderThenFarthestFirstThenCanvasesByOrder) {
    f.camera();
    GameObject* front = f.canvas("Front", 2);  // created first, drawn last
    f.box("Top", front, {100, 100}, {50, 50})->addComponent<Text>()->setText("front label");
    GameObject* back = f.canvas("Back", 1);
    f.box("Bottom", back, {100, 100}, {50, 50})->addComponent<Text>()->setText("back label");

    sprite("near, order 0", 0, 0.0f, glm::vec4(0.1f));
    sprite("order 1", 1, 9.0f, glm::vec4(0.3f));
    sprite("far, order 0", 0, 5.0f, glm::vec4(0.0f));
    sprite("order 1 later", 1, 9.0f, glm::vec4(0.4f));  // a tie keeps the order of creation
    GameObject* l = f.world().createObject("Line");
    auto* line = l->addComponent<LineRenderer>();
    line->setPoints({{-1, 0, 0}, {1, 0, 0}});
    line->setSortingOrder(-5);  // below every sprite: drawn first (a trail behind the hull)
    GameObject* t = f.world().createObject("Level line");
    auto* level = t->addComponent<LineRenderer>();
    level->setPoints({{-1, 1, 0}, {1, 1, 0}});
    level->setSortingOrder(0);  // at the sprites' own order a stroke goes on top of them
    f.frame();

    EXPECT_THAT(order(), ElementsAre("mesh", "0", "1", "mesh", "3", "4", "back label", "front label"));
}

// The order and each sprite's turn are kept from the frame before: changes made between
// frames must still show in the next one.
TEST_F(DrawListTest, OrderAndTurnsFollowWhatChangedSinceTheLastFrame) {
    f.camera();
    SpriteRenderer* a = sprite("a", 0, 1.0f, glm::vec4(0.1f));
    SpriteRenderer* b = sprite("b", 0, 2.0f, glm::vec4(0.2f));
    SpriteRenderer* c = sprite("c", 1, 0.0f, glm::vec4(0.3f));
    f.frame();
    ASSERT_THAT(order(), ElementsAre("2", "1", "3"));
    EXPECT_NEAR(f.backend.last.quads[0].angle, 0.0f, 1e-3f);

    a->transform().setPosition({0.0f, 0.0f, 3.0f});  // now the farthest
    c->setSortingOrder(-1);                           // now below both
    b->transform().setEulerZ(90.0f);
    sprite("d", 0, 0.5f, glm::vec4(0.4f));
    f.frame();
    EXPECT_THAT(order(), ElementsAre("3", "1", "2", "4"));
    EXPECT_NEAR(f.backend.last.quads[2].angle, -90.0f, 1e-3f);

    b->transform().setEulerZ(0.0f);
    f.world().destroy(&c->gameObject());
    f.frame();
    f.frame();
    EXPECT_THAT(order(), ElementsAre("1", "2", "4"));
    EXPECT_NEAR(f.backend.last.quads[1].angle, 0.0f, 1e-3f);

    // What a sprite looks like is read afresh each frame too.
    b->setColor(glm::vec4(0.5f));
    b->setFlipY(true);
    a->setSprite(nullptr);
    f.frame();
    EXPECT_THAT(order(), ElementsAre("5", "4"));
    EXPECT_TRUE(f.backend.last.quads[0].flipY);
}

TEST_F(DrawListTest, SwitchedOffEmptyAndOffScreenRenderersAreLeftOut) {
    f.camera();
    SpriteRenderer* shown = sprite("shown", 0, 0.0f, glm::vec4(0.1f));
    SpriteRenderer* disabled = sprite("disabled", 0, 0.0f, glm::vec4(0.2f));
    SpriteRenderer* inactive = sprite("inactive", 0, 0.0f, glm::vec4(0.3f));
    SpriteRenderer* empty = sprite("no picture", 0, 0.0f, glm::vec4(0.4f));
    SpriteRenderer* away = sprite("off screen", 0, 0.0f, glm::vec4(0.5f));
    disabled->setEnabled(false);
    inactive->gameObject().setActive(false);
    empty->setSprite(nullptr);
    away->transform().setPosition({40.0f, 0.0f, 0.0f});
    f.frame();
    EXPECT_THAT(order(), ElementsAre("1"));

    disabled->setEnabled(true);
    f.world().destroy(&shown->gameObject());
    f.frame();  // the destruction is carried out at the end of this frame
    f.frame();
    EXPECT_THAT(order(), ElementsAre("2"));
}

TEST_F(DrawListTest, SpriteQuadFollowsTheTransformAndFlips) {
    f.camera({1.0f, 1.0f, -10.0f});
    SpriteRenderer* s = sprite("turned", 0, 0.0f, glm::vec4(1.0f));
    s->transform().setPosition({3.0f, 2.0f, 0.0f});
    s->transform().setLocalScale({2.0f, -1.0f, 1.0f});  // a negative scale flips like flipY
    s->transform().setEulerZ(90.0f);
    s->setFlipX(true);
    f.frame();
    ASSERT_EQ(f.backend.last.quads.size(), 1u);
    const DrawQuad& q = f.backend.last.quads[0];
    EXPECT_EQ(q.sprite, picture.get());
    EXPECT_NEAR(q.center.x, 640.0f + 2.0f * kPixelsPerUnit, 1e-3f);
    EXPECT_NEAR(q.center.y, 360.0f - 1.0f * kPixelsPerUnit, 1e-3f);
    EXPECT_NEAR(q.size.x, 4.0f * kPixelsPerUnit, 1e-3f);
    EXPECT_NEAR(q.size.y, 1.0f * kPixelsPerUnit, 1e-3f);
    EXPECT_NEAR(q.angle, -90.0f, 1e-3f);  // counter-clockwise in the world is clockwise on screen
    EXPECT_TRUE(q.flipX);
    EXPECT_TRUE(q.flipY);
    EXPECT_EQ(s->size(), glm::vec2(2.0f, 1.0f));
}

// A character turned half round about y (facing the other way) shows mirrored, upright;
// with a turn about z as well, the picture is mirrored and then turned.
TEST_F(DrawListTest, AHalfTurnAboutYMirrorsTheSprite) {
    f.camera();
    SpriteRenderer* s = sprite("cook", 0, 0.0f, glm::vec4(1.0f));
    const glm::quat aboutY = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
    s->transform().setRotation(aboutY);
    f.frame();
    ASSERT_EQ(f.backend.last.quads.size(), 1u);
    EXPECT_TRUE(f.backend.last.quads[0].flipX);
    EXPECT_NEAR(f.backend.last.quads[0].angle, 0.0f, 1e-3f);
    EXPECT_FALSE(f.backend.last.quads[0].flipY);
    s->transform().setRotation(aboutY * glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
    f.frame();
    EXPECT_TRUE(f.backend.last.quads[0].flipX);
    EXPECT_NEAR(f.backend.last.quads[0].angle, 30.0f, 1e-3f) << "a world turn of +30 mirrored reads as -30: clockwise";
}

TEST_F(DrawListTest, LineIsARibbonOfItsWidthThroughItsPoints) {
    f.camera();
    GameObject* o = f.world().createObject("Line");
    o->transform().setPosition({0.0f, 5.0f, 0.0f});
    auto* line = o->addComponent<LineRenderer>();
    line->setUseWorldSpace(false);
    line->setPositionCount(3);
    line->setPosition(0, {0, 0, 0});
    line->setPosition(1, {2, 0, 0});
    line->setPosition(2, {2, -2, 0});
    line->setPosition(7, {9, 9, 9});  // out of range: ignored
    line->setWidth(0.5f);
    line->setColor({0.2f, 0.4f, 0.6f, 1.0f});
    f.frame();
    const DrawList& l = f.backend.last;
    ASSERT_EQ(l.meshes.size(), 1u);
    ASSERT_EQ(l.meshes[0].count, 12u);  // two segments, two triangles each
    float minY = 1e9f, maxY = -1e9f, maxX = -1e9f;
    for (std::uint32_t i = 0; i < 6; ++i) {  // the first segment
        const DrawVertex& v = l.vertices[l.meshes[0].first + i];
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
        EXPECT_EQ(v.color, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    }
    for (const DrawVertex& v : l.vertices) maxX = std::max(maxX, v.position.x);
    // The first segment runs along y = 5 (local points follow the object), 0.5 units wide.
    EXPECT_NEAR((minY + maxY) / 2, 360.0f - 5.0f * kPixelsPerUnit, 1e-3f);
    EXPECT_NEAR(maxY - minY, 0.5f * kPixelsPerUnit, 1e-3f);
    // The mitred corner reaches half a width beyond x = 2.
    EXPECT_NEAR(maxX, 640.0f + 2.25f * kPixelsPerUnit, 1e-2f);
    EXPECT_EQ(line->worldPoint(2), glm::vec3(2, 3, 0));
}

TEST_F(DrawListTest, WithoutAMainCameraOnlyTheUiIsDrawnOnBlack) {
    sprite("unseen", 0, 0.0f, glm::vec4(0.5f));
    GameObject* c = f.canvas("Canvas");
    f.box("Label", c, {100, 100}, {50, 50})->addComponent<Text>()->setText("still here");
    f.frame();
    EXPECT_THAT(order(), ElementsAre("still here"));
    EXPECT_EQ(f.backend.last.clearColor, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    f.frame();
    EXPECT_EQ(f.tw.log.count("No Camera component on an active object tagged MainCamera: the world is not drawn, only the UI"), 1u)
        << "said once, not every frame";
}

TEST_F(DrawListTest, HeadlessWorldsBuildNothing) {
    f.camera();
    sprite("s", 0, 0.0f, glm::vec4(1.0f));
    f.render->setBackend(nullptr);
    f.frame();
    EXPECT_EQ(f.backend.draws, 0);
    EXPECT_TRUE(f.render->drawList().commands.empty());
}

}  // namespace

namespace {

TEST(AdOverlayDrawTest, TheAdCardIsDrawnOverEverythingAndGoesWhenItEnds) {
    RenderFixture f;
    f.camera();
    f.box("Top", f.canvas("UI"), {100, 100}, {50, 50})->addComponent<Text>()->setText("ui label");
    auto& ads = static_cast<DesktopAdService&>(f.world().addSystem(std::make_unique<DesktopAdService>(f.world())));
    ads.showPlacement("OpenShop");
    f.frame();
    const DrawList& l = f.backend.last;
    ASSERT_GE(l.commands.size(), 3u);
    const DrawCommand& last = l.commands.back();
    ASSERT_EQ(last.kind, DrawCommand::Kind::Label);
    EXPECT_EQ(l.labels[last.index].text->text(), "Ad slot (simulated)");
    // Under the caption its "Ad" tag and the card itself (its panel and frame), then the UI's label.
    auto under = l.commands.rbegin() + 1;
    ASSERT_EQ(under->kind, DrawCommand::Kind::Label);
    EXPECT_EQ(l.labels[under->index].text->text(), "Ad");
    ++under;
    while (under != l.commands.rend() && under->kind == DrawCommand::Kind::Quad) ++under;
    ASSERT_NE(under, l.commands.rend());
    EXPECT_EQ(l.labels[under->index].text->text(), "ui label");
    f.tw.frames(200);  // the card shows for 2 s
    EXPECT_EQ(f.backend.last.labels.back().text->text(), "ui label");

    // A rewarded video's card ends with its close button and the cross on it.
    ads.showRewardedVideo("WatchAddFunds", [](bool) {});
    f.frame();
    const DrawList& v = f.backend.last;
    ASSERT_EQ(v.commands.back().kind, DrawCommand::Kind::Label);
    EXPECT_EQ(v.labels[v.commands.back().index].text->text(), "X");
    EXPECT_EQ(v.commands[v.commands.size() - 2].kind, DrawCommand::Kind::Quad);
    EXPECT_EQ(v.labels[v.commands[v.commands.size() - 3].index].text->text().rfind("Rewarded video: 5 s left", 0), 0u);
}

}  // namespace

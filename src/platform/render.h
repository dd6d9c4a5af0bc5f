#pragma once
// World pictures: sprites, lines, trails and the main camera.
//
// World units are the game's metres: the default camera shows 17 units of height
// (orthographic size 8.5) at 16:9, and pictures are drawn at 64 pixels per unit.
// Screen positions are pixels of the window, origin top-left, y down; the game draws in
// the largest 16:9 area of the window (the viewport; black bars fill the rest).
// Headless runs have a 1280x720 screen with no window.
#include "platform/assets.h"
#include "platform/component.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <vector>

namespace fg {

class ContentRegistry;
class RenderSystem;
class World;

// Adds the content types of this header (and their editor fields) to the registry.
void registerRenderTypes(ContentRegistry& registry);

// An axis-aligned rectangle in screen pixels.
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // Inclusive of the edges, so a press on a border counts.
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool operator==(const ScreenRect&) const = default;
};

// The screen the game draws on.
struct Viewport {
    static constexpr float kAspect = 16.0f / 9.0f;
    static constexpr glm::vec2 kHeadlessScreen{1280.0f, 720.0f};

    glm::vec2 screenSize = kHeadlessScreen;  // the whole window, pixels
    ScreenRect area{{0.0f, 0.0f}, kHeadlessScreen};  // the letterboxed 16:9 part

    // The largest centred 16:9 area of a screen of this size.
    static Viewport letterboxed(glm::vec2 screenSize);
};

// The viewport of the world's renderer (the headless 1280x720 one when there is none).
Viewport viewportOf(const World& world);

// A picture from a PNG or SVG file. Loading reads only the picture's size, so headless
// runs need no video device; a window's renderer decodes the file the first time it
// draws it. A sprite made in code without a file draws as a rectangle of its tint.
class Sprite : public Asset {
public:
    static constexpr float kDefaultPixelsPerUnit = 64.0f;

    Sprite() = default;
    explicit Sprite(glm::ivec2 pixelSize, std::filesystem::path file = {},
                    float pixelsPerUnit = kDefaultPixelsPerUnit);

    glm::ivec2 pixelSize() const { return pixelSize_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Must be above 0.
    void setPixelsPerUnit(float pixelsPerUnit);
    // Size in world units at scale 1.
    glm::vec2 worldSize() const { return glm::vec2(pixelSize_) / pixelsPerUnit_; }
    // The picture file; empty for a plain rectangle.
    const std::filesystem::path& file() const { return file_; }

private:
    glm::ivec2 pixelSize_{0};
    std::filesystem::path file_;
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
};

// The base of everything drawn in the world. A renderer is drawn while it is active and
// enabled (Component::setEnabled is its on/off switch).
class Renderer : public Component {
public:
    ~Renderer() override;

    // Higher orders draw later (on top).
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    // They join and leave the render system: a subclass that overrides them calls them.
    void onActivate() override;
    void onDeactivate() override;

protected:
    enum class Pass { Sprites, Strokes };
    explicit Renderer(Pass pass) : pass_(pass) {}

private:
    friend class RenderSystem;
    friend void registerRenderTypes(ContentRegistry& registry);

    int sortingOrder_ = 0;
    Pass pass_;
    RenderSystem* system_ = nullptr;                          // set while registered
    std::size_t slot_ = std::numeric_limits<std::size_t>::max();  // index in the system's list
    std::uint64_t sequence_ = 0;                              // first registration order, a stable tie-break
};

// Draws a sprite centred on the object's position, rotated and scaled with it.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() : Renderer(Pass::Sprites) {}

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // Tint multiplied into the picture, (r, g, b, a) from 0 to 1; opaque white by default.
    // r, g and b above 1 brighten the picture instead (a hit flash), up to 4.
    glm::vec4 color() const { return color_; }
    void setColor(glm::vec4 color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool flip) { flipY_ = flip; }
    // The sprite's size in world units before the object's scale; (0, 0) without a sprite.
    glm::vec2 size() const { return sprite_ ? sprite_->worldSize() : glm::vec2(0.0f); }

private:
    friend void registerRenderTypes(ContentRegistry& registry);

    std::shared_ptr<Sprite> sprite_;
    glm::vec4 color_{1.0f};
    bool flipX_ = false;
    bool flipY_ = false;
};

// A polyline of constant colour, its width going from startWidth to endWidth.
class LineRenderer : public Renderer {
public:
    LineRenderer() : Renderer(Pass::Strokes) {}

    std::size_t positionCount() const { return points_.size(); }
    // Growing the count adds points at the origin.
    void setPositionCount(std::size_t count) { points_.resize(count, glm::vec3(0.0f)); }
    // Indexes outside 0..positionCount-1 are ignored by setPosition and read (0, 0, 0).
    glm::vec3 position(std::size_t index) const { return index < points_.size() ? points_[index] : glm::vec3(0.0f); }
    void setPosition(std::size_t index, glm::vec3 point) {
        if (index < points_.size()) points_[index] = point;
    }
    const std::vector<glm::vec3>& points() const { return points_; }
    void setPoints(std::vector<glm::vec3> points) { points_ = std::move(points); }
    // True (the default): points are world positions; false: relative to the object.
    bool useWorldSpace() const { return useWorldSpace_; }
    void setUseWorldSpace(bool world) { useWorldSpace_ = world; }

    // Widths in world units.
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void setStartWidth(float w) { startWidth_ = w; }
    void setEndWidth(float w) { endWidth_ = w; }
    void setWidth(float w) { startWidth_ = endWidth_ = w; }
    glm::vec4 color() const { return color_; }
    void setColor(glm::vec4 color) { color_ = color; }

    // The points in world space, as drawn.
    glm::vec3 worldPoint(std::size_t index) const;

private:
    friend void registerRenderTypes(ContentRegistry& registry);

    std::vector<glm::vec3> points_;
    bool useWorldSpace_ = true;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    glm::vec4 color_{1.0f};
};

// A ribbon behind a moving object: each frame (at render time) the object's position is
// sampled, and points older than time() seconds of game time fade out of the tail.
class TrailRenderer : public Renderer {
public:
    struct Point {
        glm::vec3 position;
        float born;  // game time
    };

    TrailRenderer() : Renderer(Pass::Strokes) {}

    // Life time of a point, seconds of game time; 5 by default.
    float time() const { return time_; }
    void setTime(float seconds) { time_ = seconds; }
    // While false no new points are added; the trail drains away.
    bool emitting() const { return emitting_; }
    void setEmitting(bool emitting) { emitting_ = emitting; }
    // A new point is kept once the object has moved this far from the last one.
    float minVertexDistance() const { return minVertexDistance_; }
    void setMinVertexDistance(float d) { minVertexDistance_ = d; }
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void setStartWidth(float w) { startWidth_ = w; }
    void setEndWidth(float w) { endWidth_ = w; }
    void setWidth(float w) { startWidth_ = endWidth_ = w; }
    // The head's colour; the tail fades to the same colour at alpha 0.
    glm::vec4 color() const { return color_; }
    void setColor(glm::vec4 color) { color_ = color; }

    // The kept points, oldest first; the drawn ribbon runs on from the newest to the
    // object's current position while emitting.
    const std::vector<Point>& points() const { return points_; }
    void clear() { points_.clear(); }

    // Drops points at least time() old and keeps the object's position when it has moved
    // minVertexDistance from the newest point; the render system calls it each frame.
    void sample(float now);
    // A trail switched back on starts afresh rather than joining its old tail.
    void onActivate() override;

private:
    friend void registerRenderTypes(ContentRegistry& registry);

    std::vector<Point> points_;
    float time_ = 5.0f;
    float minVertexDistance_ = 0.1f;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    glm::vec4 color_{1.0f};
    bool emitting_ = true;
};

// An orthographic 2-D camera looking along +z from its object's position. The main
// camera is the one on the active object tagged "MainCamera".
class Camera : public Component {
public:
    static constexpr float kDefaultOrthographicSize = 8.5f;
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The Camera on the active object tagged "MainCamera", or nullptr.
    static Camera* main(const World& world);

    // Half the visible height, world units; above 0.
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size; }
    // Width over height of the view: always 16:9.
    float aspect() const { return Viewport::kAspect; }
    // Visible width and height, world units.
    glm::vec2 viewSize() const { return {2.0f * orthographicSize_ * aspect(), 2.0f * orthographicSize_}; }
    // Fills the viewport before anything is drawn.
    glm::vec4 backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(glm::vec4 color) { backgroundColor_ = color; }

    // Screen pixels (window, origin top-left) to the world point on the z = 0 plane, and
    // back (z is ignored). Points outside the viewport extend the same mapping.
    glm::vec3 screenToWorldPoint(glm::vec2 screenPixels) const;
    glm::vec2 worldToScreenPoint(glm::vec3 worldPoint) const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;

private:
    friend void registerRenderTypes(ContentRegistry& registry);

    float orthographicSize_ = kDefaultOrthographicSize;
    glm::vec4 backgroundColor_{0.043f, 0.184f, 0.310f, 1.0f};  // deep sea #0B2F4F
};

}  // namespace fg

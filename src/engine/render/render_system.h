#pragma once
// The render phase: samples trails, then builds the frame's draw list (world sprites by
// sorting order then z, then lines and trails, then the UI canvases) and hands it to
// the backend. Without a backend (headless) nothing is built.
#include "engine/render/draw_list.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/world.h"

#include <cstdint>
#include <vector>

namespace fg {

// How a world rotation shows on screen: degrees clockwise, and whether it mirrors the
// picture (a half turn about y, the way a character turns to face the other side).
struct ScreenTurn {
    float angle = 0.0f;
    bool mirrored = false;
};

class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(World& world) : world_(world) {}

    // Renderers join while active and enabled (Renderer::onActivate does it).
    void add(Renderer& renderer);
    void remove(Renderer& renderer);

    // Not owned; nullptr draws nothing. The backend must outlive its use here.
    void setBackend(DrawBackend* backend) { backend_ = backend; }
    DrawBackend* backend() const { return backend_; }
    // The drawable size of the window, pixels; the viewport is its 16:9 part.
    void setScreenSize(glm::vec2 size) { viewport_ = Viewport::letterboxed(size); }
    const Viewport& viewport() const { return viewport_; }

    void render() override;

    // The whole list for the current state (what render() hands to the backend).
    const DrawList& buildDrawList();
    const DrawList& drawList() const { return list_; }

private:
    // A sprite's key and what drawing it needs, one per entry of sprites_ (same index),
    // copied from its renderer each frame in the renderers' own order so that the walk in
    // draw order touches only these. The screen turn is worked out again only when the
    // rotation changed.
    struct SortKey {
        std::uint64_t primary;  // sorting order, then farther first, as one number
        std::uint64_t sequence;
        WorldPose pose;
        const SpriteRenderer* renderer;
        glm::quat turnOf{0.0f, 0.0f, 0.0f, 0.0f};  // the rotation `turn` was made for (none yet)
        ScreenTurn turn;
        const Sprite* sprite = nullptr;
        glm::vec2 size{0.0f};
        glm::vec4 color{1.0f};
        int sortingOrder = 0;
        bool flipX = false;
        bool flipY = false;
    };

    // Sprites back to front, each after the strokes of a lower sorting order.
    void addSprites(const Camera* camera, std::size_t& nextStroke);
    // Strokes from strokeOrder_[next] on whose sorting order is below `sortingOrder` (or all).
    void addStrokesBelow(int sortingOrder, const Camera& camera, std::size_t& next, bool all);
    void addStroke(const std::vector<glm::vec3>& points, float startWidth, float endWidth, glm::vec4 headColor,
                   glm::vec4 tailColor, const Camera& camera);
    void addLine(const LineRenderer& line, const Camera& camera);
    void addTrail(const TrailRenderer& trail, const Camera& camera);

    World& world_;
    Viewport viewport_;
    DrawBackend* backend_ = nullptr;
    std::vector<Renderer*> sprites_;
    std::vector<Renderer*> strokes_;
    std::uint64_t nextSequence_ = 1;
    void addAdOverlay();

    bool warnedNoCamera_ = false;
    DrawList list_;
    Text adCaption_;  // the ad card's caption; never part of a scene
    Text adClose_;  // the close button's cross
    Text adBadge_;  // a placement card's "Ad" tag
    std::vector<SortKey> keys_;
    // Indices into keys_, back to front as of last frame: kept from frame to frame and
    // sorted again only when a key changed it.
    std::vector<std::uint32_t> drawOrder_;
    bool keysStale_ = true;  // a sprite joined or left since keys_ was listed
    std::vector<const Renderer*> strokeOrder_;
    std::vector<glm::vec3> scratchPoints_;
};

}  // namespace fg

#include "engine/render/render_system.h"

#include "engine/ads/desktop_ad_service.h"
#include "engine/render/camera_view.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <limits>

namespace fg {

namespace {

void addTo(std::vector<Renderer*>& list, Renderer& r, std::size_t& slot) {
    slot = list.size();
    list.push_back(&r);
}

// Swap-remove: order in these lists does not matter, the draw order comes from sorting.
template <class Fix>
void removeFrom(std::vector<Renderer*>& list, std::size_t slot, Fix&& fixMoved) {
    if (slot >= list.size()) return;
    // Removing slot 0 of {A, B, C} moves C there, and fixMoved tells C its new slot; removing slot
    // 2 only pops, as no other renderer moved.
    list[slot] = list.back();
    list.pop_back();
    if (slot < list.size()) fixMoved(*list[slot], slot);
}

bool onScreen(const ScreenRect& area, glm::vec2 center, float radius) {
    return center.x + radius >= area.min.x && center.x - radius <= area.max.x && center.y + radius >= area.min.y &&
           center.y - radius <= area.max.y;
}

glm::vec2 perpendicular(glm::vec2 v) { return {-v.y, v.x}; }

void prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#endif
}

// Sorting order first, then larger z (farther) first, in one unsigned number so the
// sort of thousands of sprites compares integers.
std::uint64_t backToFront(int order, float z) {
    // Maps a float to an integer of the same order: negatives have all bits inverted, as a larger
    // magnitude must come lower, and the rest get the top bit to land above them. Since -z is
    // passed in, z = 5 comes below z = 1 and is drawn first.
    auto ascending = [](float f) {
        std::uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
    };
    // Flipping the sign bit lets signed orders compare correctly as unsigned: -1 becomes
    // 0x7FFFFFFF and 0 becomes 0x80000000.
    const std::uint32_t o = static_cast<std::uint32_t>(order) ^ 0x80000000u;
    return (static_cast<std::uint64_t>(o) << 32) | ascending(-z);
}

// Most sprites are not turned, which spares them the arc tangent.
ScreenTurn screenTurn(const glm::quat& q) {
    if (q.z == 0.0f && q.x == 0.0f && q.y == 0.0f) return {};
    const glm::vec3 r = q * glm::vec3(1, 0, 0);
    const glm::vec3 u = q * glm::vec3(0, 1, 0);
    // The cross product of the turned axes is negative when the picture is seen from behind. A
    // half turn about y gives r = (-1, 0), so mirrored with angle 0; one about x gives r = (1, 0),
    // so mirrored plus a turn of 180 degrees.
    const bool mirrored = r.x * u.y - r.y * u.x < 0.0f;
    // A mirrored picture is flipped first, so the turn is the one that takes -x to r.
    const glm::vec2 x = mirrored ? -glm::vec2(r) : glm::vec2(r);
    return {-glm::degrees(std::atan2(x.y, x.x)), mirrored};
}

}  // namespace

void RenderSystem::add(Renderer& r) {
    if (r.system_) return;
    r.system_ = this;
    if (r.pass_ == Renderer::Pass::Sprites) keysStale_ = true;
    if (r.sequence_ == 0) r.sequence_ = nextSequence_++;
    addTo(r.pass_ == Renderer::Pass::Sprites ? sprites_ : strokes_, r, r.slot_);
}

void RenderSystem::remove(Renderer& r) {
    if (r.system_ != this) return;
    auto& list = r.pass_ == Renderer::Pass::Sprites ? sprites_ : strokes_;
    if (r.pass_ == Renderer::Pass::Sprites) keysStale_ = true;
    removeFrom(list, r.slot_, [](Renderer& moved, std::size_t slot) { moved.slot_ = slot; });
    r.system_ = nullptr;
    r.slot_ = std::numeric_limits<std::size_t>::max();
}

void RenderSystem::render() {
    const float now = world_.time().time;
    // Sampling comes before the backend check, so trails grow and expire in headless runs too.
    for (Renderer* r : strokes_)
        if (auto* trail = dynamic_cast<TrailRenderer*>(r)) trail->sample(now);
    if (!backend_) return;
    backend_->draw(buildDrawList());
}

const DrawList& RenderSystem::buildDrawList() {
    list_.clear();
    list_.viewport = viewport_;
    const Camera* camera = Camera::main(world_);
    list_.clearColor = camera ? camera->backgroundColor() : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    // Once per stretch without a camera: a scene that shows only black needs saying so.
    if (!camera && !warnedNoCamera_)
        world_.log().warning(std::string("No Camera component on an active object tagged ") + Camera::kMainCameraTag +
                             ": the world is not drawn, only the UI");
    warnedNoCamera_ = !camera;
    if (camera) {
        // A copy is sorted because reordering strokes_ itself would leave the stored slots wrong.
        strokeOrder_.assign(strokes_.begin(), strokes_.end());
        std::sort(strokeOrder_.begin(), strokeOrder_.end(), [](const Renderer* a, const Renderer* b) {
            if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
            return a->sequence_ < b->sequence_;
        });
        // Sprites and strokes interleave by sorting order; at the same order strokes go on top.
        std::size_t nextStroke = 0;
        addSprites(camera, nextStroke);
        // Draws the strokes left after the last sprite. The flag is needed because a stroke whose
        // order is the largest int is not below the limit.
        addStrokesBelow(std::numeric_limits<int>::max(), *camera, nextStroke, true);
    }
    if (UiSystem* ui = world_.system<UiSystem>()) ui->appendDraws(list_, viewport_, camera);
    addAdOverlay();
    return list_;
}

// The desktop ad service's card goes over everything. A placement looks like an ad slot
// in a page: a light card in a gold frame with a gold "Ad" tag at its left; a rewarded
// video is a dark card with its countdown and a close button.
void RenderSystem::addAdOverlay() {
    const auto* ads = world_.system<DesktopAdService>();
    if (!ads) return;
    const std::optional<AdCard> card = ads->overlay();
    if (!card) return;
    const glm::vec4 ink(0x1B / 255.0f, 0x26 / 255.0f, 0x33 / 255.0f, 0.92f);
    const glm::vec4 accent(0xF2 / 255.0f, 0xB6 / 255.0f, 0x32 / 255.0f, 1.0f);
    const glm::vec4 cream(0xF4 / 255.0f, 0xE9 / 255.0f, 0xD8 / 255.0f, 1.0f);
    const auto quad = [&](glm::vec2 a, glm::vec2 b, glm::vec4 color) {
        DrawQuad q;
        q.center = 0.5f * (a + b);
        q.size = b - a;
        q.color = color;
        list_.addQuad(q);
    };
    const auto label = [&](Text& text, const std::string& words, glm::vec4 color, int size, const ScreenRect& box,
                           float scale) {
        text.setText(words);
        text.setColor(color);
        text.setRichText(false);
        text.setFontSize(size);
        DrawLabel l;
        l.text = &text;
        l.box = box;
        l.pixelSize = static_cast<float>(size) * scale;
        list_.addLabel(l);
    };
    const float scale = viewport_.area.size().y / kUiReferenceResolution.y;
    const glm::vec2 lo = card->box.min, hi = card->box.max;
    quad(lo, hi, card->rewardedVideo ? ink : cream);
    // A thin gold frame, so the card reads as an ad over any screen under it.
    const float edge = std::max(1.0f, 2.0f * scale);
    quad(lo, {hi.x, lo.y + edge}, accent);
    quad({lo.x, hi.y - edge}, hi, accent);
    quad(lo, {lo.x + edge, hi.y}, accent);
    quad({hi.x - edge, lo.y}, hi, accent);
    ScreenRect captionBox = card->box;
    if (!card->rewardedVideo) {
        // Wide enough for two Chinese characters on one line.
        const float inset = 8.0f * scale, width = std::max(card->box.size().y - 2.0f * inset, 56.0f * scale);
        const ScreenRect tag{{lo.x + inset, lo.y + inset}, {lo.x + inset + width, hi.y - inset}};
        quad(tag.min, tag.max, accent);
        label(adBadge_, ads->badgeText(), ink, 20, tag, scale);
        captionBox.min.x = tag.max.x + inset;
    }
    label(adCaption_, ads->captionOf(*card), card->rewardedVideo ? cream : ink, card->rewardedVideo ? 26 : 20, captionBox,
          scale);
    if (card->closeButton) {
        quad(card->closeButton->min, card->closeButton->max, accent);
        label(adClose_, "X", ink, 28, *card->closeButton, scale);
    }
}

void RenderSystem::addStrokesBelow(int sortingOrder, const Camera& camera, std::size_t& next, bool all) {
    // The index carries on from the previous call, so no stroke is added twice. With strokes of
    // order 0 and 5 and sprites of order 0, 3 and 7, the strokes come just before sprites 3 and 7.
    for (; next < strokeOrder_.size() && (all || strokeOrder_[next]->sortingOrder() < sortingOrder); ++next) {
        const Renderer* r = strokeOrder_[next];
        if (auto* line = dynamic_cast<const LineRenderer*>(r)) addLine(*line, camera);
        else if (auto* trail = dynamic_cast<const TrailRenderer*>(r)) addTrail(*trail, camera);
    }
}

void RenderSystem::addSprites(const Camera* camera, std::size_t& nextStroke) {
    const CameraView view = CameraView::of(*camera, viewport_);
    if (keysStale_) {
        keys_.clear();
        for (Renderer* r : sprites_) keys_.push_back({0, r->sequence_, {}, static_cast<const SpriteRenderer*>(r), glm::quat(0.0f, 0.0f, 0.0f, 0.0f), {}});
        drawOrder_.resize(keys_.size());
        for (std::size_t i = 0; i < drawOrder_.size(); ++i) drawOrder_[i] = static_cast<std::uint32_t>(i);
        keysStale_ = false;
    }
    // The renderers and their transforms lie all over the heap: asking for them a few
    // sprites ahead (the renderer first, then what it points at) hides most of the wait.
    constexpr std::size_t kAhead = 8;
    const std::size_t count = keys_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 2 * kAhead < count) prefetch(keys_[i + 2 * kAhead].renderer);
        if (i + kAhead < count) prefetch(&keys_[i + kAhead].renderer->transform());
        SortKey& k = keys_[i];
        const SpriteRenderer& s = *k.renderer;
        k.pose = s.transform().worldPose();
        k.sortingOrder = s.sortingOrder();
        k.primary = backToFront(k.sortingOrder, k.pose.position.z);
        k.sprite = s.sprite().get();
        k.size = s.size();
        k.color = s.color();
        k.flipX = s.flipX();
        k.flipY = s.flipY();
    }
    // Each key is unique (the sequence breaks ties), so the order is the same however it is reached.
    const auto backToFrontOrder = [this](std::uint32_t a, std::uint32_t b) {
        const SortKey& x = keys_[a];
        const SortKey& y = keys_[b];
        return x.primary != y.primary ? x.primary < y.primary : x.sequence < y.sequence;
    };
    if (!std::is_sorted(drawOrder_.begin(), drawOrder_.end(), backToFrontOrder))
        std::sort(drawOrder_.begin(), drawOrder_.end(), backToFrontOrder);
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) {
            const SortKey* ahead = &keys_[drawOrder_[i + kAhead]];
            prefetch(ahead);
            prefetch(reinterpret_cast<const char*>(ahead) + sizeof(SortKey) - 1);
        }
        SortKey& k = keys_[drawOrder_[i]];
        if (!k.sprite) continue;
        addStrokesBelow(k.sortingOrder, *camera, nextStroke, false);
        const glm::vec3 scale = k.pose.scale;
        DrawQuad q;
        q.sprite = k.sprite;
        q.center = view.toScreen({k.pose.position.x, k.pose.position.y});
        q.size = k.size * glm::abs(glm::vec2(scale.x, scale.y)) * view.pixelsPerUnit;
        if (!onScreen(viewport_.area, q.center, 0.5f * glm::length(q.size))) continue;
        const glm::quat& rotation = k.pose.rotation;
        if (rotation != k.turnOf) {
            k.turn = screenTurn(rotation);
            k.turnOf = rotation;
        }
        const ScreenTurn turn = k.turn;
        q.angle = turn.angle;
        q.color = k.color;
        q.flipX = (k.flipX != (scale.x < 0.0f)) != turn.mirrored;
        q.flipY = k.flipY != (scale.y < 0.0f);
        list_.addQuad(q);
    }
}

void RenderSystem::addLine(const LineRenderer& line, const Camera& camera) {
    scratchPoints_.clear();
    for (std::size_t i = 0; i < line.positionCount(); ++i) scratchPoints_.push_back(line.worldPoint(i));
    addStroke(scratchPoints_, line.startWidth(), line.endWidth(), line.color(), line.color(), camera);
}

void RenderSystem::addTrail(const TrailRenderer& trail, const Camera& camera) {
    // Newest first, so the stroke runs from the head (start width) to the tail.
    scratchPoints_.clear();
    const auto& points = trail.points();
    const glm::vec3 head = trail.transform().position();
    // The newest stored point can lag behind the object, so the current position closes the gap.
    // An equal position is skipped, as it would add a segment of no length.
    if (trail.emitting() && (points.empty() || points.back().position != head)) scratchPoints_.push_back(head);
    for (auto it = points.rbegin(); it != points.rend(); ++it) scratchPoints_.push_back(it->position);
    glm::vec4 tail = trail.color();
    tail.a = 0.0f;
    addStroke(scratchPoints_, trail.startWidth(), trail.endWidth(), trail.color(), tail, camera);
}

void RenderSystem::addStroke(const std::vector<glm::vec3>& points, float startWidth, float endWidth, glm::vec4 headColor,
                             glm::vec4 tailColor, const Camera& camera) {
    if (points.size() < 2) return;
    const CameraView view = CameraView::of(camera, viewport_);
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) total += glm::distance(glm::vec2(points[i]), glm::vec2(points[i - 1]));
    // Leaves before the division by total below. Only x and y count towards the length.
    if (total <= 0.0f) return;

    // Each point gets a left and a right edge vertex; joints are mitred, with the
    // mitre capped at twice the half width so sharp turns do not spike.
    const std::size_t n = points.size();
    auto screen = [&](std::size_t i) { return view.toScreen({points[i].x, points[i].y}); };
    auto direction = [&](std::size_t a, std::size_t b) {
        const glm::vec2 d = screen(b) - screen(a);
        const float len = glm::length(d);
        return len > 1e-4f ? d / len : glm::vec2(0.0f);
    };
    const auto first = static_cast<std::uint32_t>(list_.vertices.size());
    glm::vec2 prevLeft{0.0f}, prevRight{0.0f};
    glm::vec4 prevColor{0.0f};
    float along = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) along += glm::distance(glm::vec2(points[i]), glm::vec2(points[i - 1]));
        // Width and colour follow distance, not point index: points 0, 1 and 4 units along give t
        // = 0, 0.25 and 1.
        const float t = along / total;
        const float half = 0.5f * (startWidth + (endWidth - startWidth) * t) * view.pixelsPerUnit;
        const glm::vec4 color = headColor + (tailColor - headColor) * t;
        const glm::vec2 in = i > 0 ? direction(i - 1, i) : glm::vec2(0.0f);
        const glm::vec2 out = i + 1 < n ? direction(i, i + 1) : glm::vec2(0.0f);
        glm::vec2 tangent = in + out;
        const float tl = glm::length(tangent);
        // At an exact reversal the two directions cancel to zero, and the outgoing one is used
        // instead. The first and last points have just one direction to go by.
        tangent = tl > 1e-4f ? tangent / tl : (glm::length(out) > 0.0f ? out : in);
        glm::vec2 normal = perpendicular(tangent);
        const glm::vec2 segment = glm::length(out) > 0.0f ? out : in;
        const float cosine = std::abs(glm::dot(normal, perpendicular(segment)));
        // The cosine is that of half the turn. With half = 3, a right angle gives 3 / 0.707 =
        // 4.24, while a turn of 150 degrees would give 11.6 and is held at 6.
        const float miter = cosine > 0.5f ? half / cosine : 2.0f * half;
        const glm::vec2 p = screen(i);
        const glm::vec2 left = p + normal * miter;
        const glm::vec2 right = p - normal * miter;
        // The two triangles of a segment share the edge from left to prevRight, so n points make
        // 6(n - 1) vertices.
        if (i > 0) {
            auto& v = list_.vertices;
            v.push_back({prevLeft, prevColor});
            v.push_back({prevRight, prevColor});
            v.push_back({left, color});
            v.push_back({left, color});
            v.push_back({prevRight, prevColor});
            v.push_back({right, color});
        }
        prevLeft = left;
        prevRight = right;
        prevColor = color;
    }
    list_.closeMesh(first);
}

}  // namespace fg

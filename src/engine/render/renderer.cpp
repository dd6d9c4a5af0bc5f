// Renderers join the render system while they are active and enabled.
#include "engine/render/render_system.h"
#include "platform/render.h"

namespace fg {

Renderer::~Renderer() {
    // Destruction always passes through onDeactivate; this covers a component that was
    // never handed to the world.
    if (system_) system_->remove(*this);
}

void Renderer::onActivate() {
    if (!system_)
        if (RenderSystem* system = world().system<RenderSystem>()) system->add(*this);
}

void Renderer::onDeactivate() {
    if (system_) system_->remove(*this);
}

glm::vec3 LineRenderer::worldPoint(std::size_t index) const {
    const glm::vec3 p = position(index);
    return useWorldSpace_ ? p : transform().transformPoint(p);
}

void TrailRenderer::onActivate() {
    points_.clear();
    Renderer::onActivate();
}

void TrailRenderer::sample(float now) {
    // Points are oldest first, so the expired ones are a prefix.
    std::size_t expired = 0;
    while (expired < points_.size() && now - points_[expired].born >= time_) ++expired;
    if (expired > 0) points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(expired));
    if (!emitting_) return;
    const glm::vec3 here = transform().position();
    if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance_)
        points_.push_back({here, now});
}

}  // namespace fg

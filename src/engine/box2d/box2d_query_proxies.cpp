// The layer trees kept in step with the fixtures: filed when fixtures are made, taken
// out when they go or their body stops being simulated, moved with their body, and
// filed anew when their object changes layer.
#include "engine/box2d/box2d_physics.h"

#include "engine/box2d/layer_trees.h"

#include <box2d/box2d.h>

namespace fg {

void Box2DPhysics::fileProxies(ColliderRecord& r) {
    unfileProxies(r);
    r.filedLayer = r.transform->gameObject().layer();
    // A body not simulated leaves the world, its colliders with it. (A trigger's own
    // static body is disabled too, but only to keep it out of Box2D's broad phase.)
    if (r.fixtures.empty() || (r.bodySlot != kNone && !r.body->IsEnabled())) return;
    const b2Transform& xf = r.body->GetTransform();
    r.proxies.reserve(r.fixtures.size());
    for (b2Fixture* f : r.fixtures) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, xf, 0);
        r.proxies.push_back(queryTrees_->add(r.filedLayer, box, f));
    }
    r.placedAt = placementOf(r);
    const b2Shape& first = *r.fixtures.front()->GetShape();
    r.soleCircle = r.turnFree && r.fixtures.size() == 1 && first.GetType() == b2Shape::e_circle;
    if (r.soleCircle) {
        r.soleProxy = r.proxies.front();
        r.soleRadius = first.m_radius;
        r.soleFat = queryTrees_->fatBox(r.filedLayer, r.soleProxy);
    }
}

Box2DPhysics::Placement Box2DPhysics::placementOf(const ColliderRecord& r) const {
    if (r.shelfCircle) return {{r.shelfCircle->m_p.x, r.shelfCircle->m_p.y}, {1.0f, 0.0f}};
    const b2Transform& xf = r.body->GetTransform();
    return {{xf.p.x, xf.p.y}, {xf.q.c, xf.q.s}};
}

void Box2DPhysics::unfileProxies(ColliderRecord& r) {
    for (std::int32_t proxy : r.proxies) queryTrees_->remove(r.filedLayer, proxy);
    r.proxies.clear();
    r.soleCircle = false;
}

void Box2DPhysics::placeProxies(ColliderRecord& r) {
    if (r.proxies.empty()) return;
    const Placement now = placementOf(r);
    if (now.position == r.placedAt.position && now.turn == r.placedAt.turn) return;
    const glm::vec2 moved = now.position - r.placedAt.position;
    r.placedAt = now;
    if (r.soleCircle) {
        // The circle sits on the body's origin (or the shelf's circle is placed there), as
        // its fixture would say.
        const b2Vec2 reach(r.soleRadius, r.soleRadius);
        const b2Vec2 centre(now.position.x, now.position.y);
        const b2AABB box{centre - reach, centre + reach};
        queryTrees_->move(r.filedLayer, r.soleProxy, box, {moved.x, moved.y}, r.soleFat);
        return;
    }
    const b2Transform& xf = r.body->GetTransform();
    for (std::size_t i = 0; i < r.proxies.size(); ++i) {
        b2AABB box;
        r.fixtures[i]->GetShape()->ComputeAABB(&box, xf, 0);
        queryTrees_->move(r.filedLayer, r.proxies[i], box, {moved.x, moved.y});
    }
}

void Box2DPhysics::objectLayerChanged(GameObject& object) {
    for (const std::unique_ptr<Component>& c : object.components()) {
        auto* collider = dynamic_cast<Collider2D*>(c.get());
        if (!collider || slotOf(*collider) == kNone) continue;
        ColliderRecord& r = colliders_[slotOf(*collider)];
        if (r.collider == collider && r.filedLayer != object.layer()) fileProxies(r);
    }
}

void Box2DPhysics::fileColliders(std::uint32_t bodySlot) {
    for (ColliderRecord& r : colliders_)
        if (r.collider && r.bodySlot == bodySlot) fileProxies(r);
}

void Box2DPhysics::placeColliders(b2Body& body) {
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        const auto* collider = reinterpret_cast<const Collider2D*>(f->GetUserData().pointer);
        placeProxies(colliders_[slotOf(*collider)]);
    }
}

}  // namespace fg

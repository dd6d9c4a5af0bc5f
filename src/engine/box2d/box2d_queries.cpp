// Ray, circle, point and box queries on the query trees of the layers in their mask:
// colliders of other layers are never visited, and there is no virtual callback per
// candidate.
#include "engine/box2d/box2d_physics.h"

#include "engine/box2d/layer_trees.h"
#include "engine/box2d/shape_geometry.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace fg {

namespace {

// Reads back the owning collider from the fixture's user data, so every fixture filed in a query
// tree must carry its Collider2D there. The const_cast is only needed to reach GetUserData();
// nothing is written through it.
Collider2D* colliderOf(const b2Fixture& f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(f).GetUserData().pointer);
}

// A proxy's user data is the b2Fixture itself, not the collider. A proxy must therefore leave its
// tree before its fixture is destroyed, or the next query reads a dead pointer.
const b2Fixture& fixtureOf(const b2DynamicTree& tree, int32 proxyId) {
    return *static_cast<const b2Fixture*>(tree.GetUserData(proxyId));
}

// Cheap rejection ahead of the exact TestPoint. Points on the border count as inside, so a shape
// that just reaches the edge of its box is still tested.
bool inBox(const b2AABB& box, b2Vec2 p) {
    return p.x >= box.lowerBound.x && p.x <= box.upperBound.x && p.y >= box.lowerBound.y && p.y <= box.upperBound.y;
}

// Unit direction and usable length of a cast from `origin`; false when it cannot move. Far
// from the world's centre a short cast can end where it starts once the end point is rounded
// to a float: that is a cast of no length too (Box2D refuses a ray whose ends are equal).
// Inlined: every ray pays for it, and out of line it is a tenth of a short ray's cost.
[[gnu::always_inline]] inline bool castLine(b2Vec2 origin, glm::vec2 direction, float distance, b2Vec2& dir,
                                            float& length) {
    dir.SetZero();
    length = std::min(std::max(distance, 0.0f), Box2DPhysics::kLongestCast);
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !std::isfinite(len)) return false;
    dir.Set(direction.x / len, direction.y / len);
    if (!(length > 0.0f) || !origin.IsValid()) return false;
    const b2Vec2 end = origin + length * dir;
    return end.IsValid() && (end - origin).LengthSquared() > 0.0f;
}

RaycastHit2D hitOf(const b2Fixture& f, b2Vec2 point, b2Vec2 normal, b2Vec2 centroid, float distance, float length) {
    RaycastHit2D hit;
    hit.collider = colliderOf(f);
    hit.point = {point.x, point.y};
    hit.normal = {normal.x, normal.y};
    hit.centroid = {centroid.x, centroid.y};
    hit.distance = distance;
    // The fraction is measured against the distance the caller asked for, not the length after the
    // cut at kLongestCast: a hit at 3 on a cast of 12 gives 0.25. An infinite or zero distance has
    // no meaningful fraction and gives 0.
    hit.fraction = length > 0.0f && std::isfinite(length) ? distance / length : 0.0f;
    return hit;
}

}  // namespace

// What an overlap query tests against: a point, a circle, or a box placed by xf.
struct Box2DPhysics::OverlapShape {
    // The kind decides which members count: Point and Circle use center and radius (0 for a
    // point), while Box is tested through box and xf alone.
    enum class Kind { Point, Circle, Box } kind = Kind::Point;
    glm::vec2 center{0.0f};
    float radius = 0.0f;
    b2PolygonShape box;
    b2Transform xf;

    static OverlapShape point(glm::vec2 p) { return {Kind::Point, p, 0.0f, {}, {}}; }
    static OverlapShape circle(glm::vec2 c, float r) { return {Kind::Circle, c, std::max(r, 0.0f), {}, {}}; }
    static OverlapShape rotatedBox(glm::vec2 c, glm::vec2 size, float degrees) {
        OverlapShape s{Kind::Box, c, 0.0f, {}, {}};
        // A box of no size still finds what touches its centre line or point.
        s.box.SetAsBox(std::max(std::abs(size.x) * 0.5f, 1e-6f), std::max(std::abs(size.y) * 0.5f, 1e-6f));
        // SetAsBox builds the box around its own origin, so the transform supplies both the centre
        // and the turn. The angle arrives in degrees and Box2D wants radians.
        s.xf.Set({c.x, c.y}, glm::radians(degrees));
        return s;
    }
};

// The tree a candidate comes from holds the layer it was filed under; its object may
// have moved to another layer since, which only the object itself can tell.
// Queries walk only the trees of their mask's layers, so the layer needs no test here.
bool Box2DPhysics::passes(const b2Fixture& f) const { return !f.IsSensor() || queriesHitTriggers_; }

// ---- rays ----------------------------------------------------------------------------

RaycastHit2D Box2DPhysics::raycast(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask mask) {
    // Colliders still waiting for their fixtures are attached first; until then they have no
    // proxies and the tree walk would miss them.
    flush();
    b2Vec2 dir;
    float length;
    const b2Vec2 from(origin.x, origin.y);
    if (!castLine(from, direction, distance, dir, length)) {
        // No length to travel: only a collider the origin lies in can be met.
        if (!queriesStartInColliders_) return {};
        Collider2D* inside = overlapPoint(origin, mask);
        if (!inside) return {};
        RaycastHit2D hit;
        hit.collider = inside;
        hit.point = hit.centroid = origin;
        // The normal points back against the cast. When the direction itself was unusable,
        // castLine left dir at zero and so the normal is zero too.
        hit.normal = -glm::vec2(dir.x, dir.y);
        return hit;
    }
    // The callback's return value steers b2DynamicTree::RayCast: a negative value ignores the
    // fixture, 0 ends the walk, and a positive value shortens the ray to that fraction. Each
    // accepted hit is therefore nearer than, or level with, the one before, and can overwrite best
    // without a comparison.
    struct Nearest {
        const Box2DPhysics& self;
        const b2DynamicTree* tree;
        b2Vec2 origin;
        bool startInside;
        const b2Fixture* best = nullptr;
        float fraction = 1.0f;
        b2Vec2 normal{0.0f, 0.0f};
        float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
            const b2Fixture& f = fixtureOf(*tree, proxyId);
            if (!self.passes(f)) return -1.0f;
            // Box2D's own ray tests report no hit for a circle or polygon the ray starts in, so a
            // start inside needs this separate test. With startInside off, such shapes simply drop
            // out at the RayCast below.
            if (startInside && inBox(tree->GetFatAABB(proxyId), origin) && f.TestPoint(origin)) {
                best = &f;
                fraction = 0.0f;
                normal = input.p1 - input.p2;
                normal.Normalize();
                return 0.0f;  // nothing can be nearer
            }
            b2RayCastOutput out;
            if (!f.RayCast(&out, input, 0)) return -1.0f;
            best = &f;
            fraction = out.fraction;
            normal = out.normal;
            return out.fraction;
        }
    } nearest{*this, nullptr, from, queriesStartInColliders_};
    b2RayCastInput input;
    input.p1 = from;
    input.p2 = from + length * dir;
    queryTrees_->forEach(mask.value, [&](const b2DynamicTree& tree) {
        nearest.tree = &tree;
        input.maxFraction = nearest.fraction;  // a later layer only counts if nearer
        tree.RayCast(&nearest, input);
        // After a hit at the very start the remaining layers are skipped, as none of them could
        // offer a nearer one.
        return !(nearest.best && nearest.fraction == 0.0f);
    });
    if (!nearest.best) return {};
    const float d = nearest.fraction * length;
    const b2Vec2 point = from + d * dir;
    return hitOf(*nearest.best, point, nearest.normal, point, d, distance);
}

std::size_t Box2DPhysics::raycastAll(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask mask,
                                     std::vector<RaycastHit2D>& results) {
    flush();
    results.clear();
    b2Vec2 dir;
    float length;
    const b2Vec2 from(origin.x, origin.y);
    if (!castLine(from, direction, distance, dir, length)) {
        if (!queriesStartInColliders_) return 0;
        std::vector<Collider2D*> inside;
        overlapAll(OverlapShape::point(origin), mask, &inside);
        for (Collider2D* c : inside) {
            RaycastHit2D hit;
            hit.collider = c;
            hit.point = hit.centroid = origin;
            hit.normal = -glm::vec2(dir.x, dir.y);
            results.push_back(hit);
        }
        return results.size();
    }
    struct Every {
        const Box2DPhysics& self;
        const b2DynamicTree* tree;
        b2Vec2 origin, dir;
        float length;
        float full;
        bool startInside;
        std::vector<RaycastHit2D>& out;
        float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
            const b2Fixture& f = fixtureOf(*tree, proxyId);
            if (!self.passes(f)) return -1.0f;
            if (inBox(tree->GetFatAABB(proxyId), origin) && f.TestPoint(origin)) {
                if (startInside) out.push_back(hitOf(f, origin, -dir, origin, 0.0f, full));
                return -1.0f;
            }
            b2RayCastOutput o;
            if (f.RayCast(&o, input, 0)) {
                const float d = o.fraction * length;
                const b2Vec2 p = origin + d * dir;
                out.push_back(hitOf(f, p, o.normal, p, d, full));
            }
            return -1.0f;  // go on without shortening the ray
        }
    } every{*this, nullptr, from, dir, length, distance, queriesStartInColliders_, results};
    b2RayCastInput input;
    input.p1 = from;
    input.p2 = from + length * dir;
    input.maxFraction = 1.0f;
    queryTrees_->forEach(mask.value, [&](const b2DynamicTree& tree) {
        every.tree = &tree;
        tree.RayCast(&every, input);
        return true;
    });
    // A collider made of several pieces counts once, at its nearest piece.
    std::sort(results.begin(), results.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        return x.collider != y.collider ? x.collider < y.collider : x.distance < y.distance;
    });
    results.erase(std::unique(results.begin(), results.end(),
                              [](const RaycastHit2D& x, const RaycastHit2D& y) { return x.collider == y.collider; }),
                  results.end());
    // Nearest first; colliders at the same distance in registration order (not by address,
    // which differs from one build to another).
    const auto serial = [this](const RaycastHit2D& hit) { return colliders_[slotOf(*hit.collider)].serial; };
    std::sort(results.begin(), results.end(), [&](const RaycastHit2D& x, const RaycastHit2D& y) {
        return x.distance != y.distance ? x.distance < y.distance : serial(x) < serial(y);
    });
    return results.size();
}

RaycastHit2D Box2DPhysics::circleCast(glm::vec2 origin, float radius, glm::vec2 direction, float distance,
                                      LayerMask mask) {
    flush();
    radius = std::max(radius, 0.0f);
    b2Vec2 dir;
    float length;
    const b2Vec2 from(origin.x, origin.y);
    if (!castLine(from, direction, distance, dir, length)) {
        length = 0.0f;  // a cast of no length finds what the circle overlaps at the start
        // The sweep still needs a unit direction even when it goes nowhere, so a zero direction is
        // replaced by the x axis. A usable direction with no distance keeps the value castLine
        // gave it.
        if (!(glm::length(direction) > 1e-12f)) dir.Set(1.0f, 0.0f);
    }
    const b2Vec2 to = from + length * dir;
    b2AABB box;
    // The box covers the whole sweep, circle included: radius 1 from (0, 0) over 4 along x gives
    // (-1, -1) to (5, 1). It only picks candidates; sweepCircle decides.
    box.lowerBound = b2Min(from, to) - b2Vec2(radius, radius);
    box.upperBound = b2Max(from, to) + b2Vec2(radius, radius);
    struct First {
        const Box2DPhysics& self;
        const b2DynamicTree* tree;
        b2Vec2 origin, dir;
        float length, radius;
        bool startInside;
        const b2Fixture* best = nullptr;
        geom::SweepHit hit{};
        bool QueryCallback(int32 proxyId) {
            const b2Fixture& f = fixtureOf(*tree, proxyId);
            if (!self.passes(f)) return true;
            geom::SweepHit h;
            // The best distance so far becomes the limit for later candidates. A tree query cannot
            // be shortened like a ray, so fixtures behind the best hit still arrive here and have
            // to be turned down.
            const float reach = best ? hit.distance : length;
            if (!geom::sweepCircle(*f.GetShape(), f.GetBody()->GetTransform(), origin, dir, reach, radius, startInside, h))
                return true;
            // On equal distances the fixture found first stays.
            if (best && h.distance >= hit.distance) return true;
            best = &f;
            hit = h;
            return hit.distance > 0.0f;  // nothing beats a hit at the start
        }
    } first{*this, nullptr, from, dir, length, radius, queriesStartInColliders_};
    queryTrees_->forEach(mask.value, [&](const b2DynamicTree& tree) {
        first.tree = &tree;
        tree.Query(&first, box);
        return !(first.best && first.hit.distance <= 0.0f);
    });
    if (!first.best) return {};
    // The centroid is the circle's centre at the moment of contact, whereas the hit point lies on
    // the touched shape, so the two differ for any radius above 0.
    return hitOf(*first.best, first.hit.point, first.hit.normal, from + first.hit.distance * dir, first.hit.distance,
                 distance);
}

std::uint64_t Box2DPhysics::queryChanges(LayerMask mask) {
    flush();  // colliders waiting for their fixtures count as come
    return queryTrees_->changes(mask.value) + settingChanges_;
}

// ---- overlaps ------------------------------------------------------------------------

Collider2D* Box2DPhysics::overlapAll(const OverlapShape& shape, LayerMask mask, std::vector<Collider2D*>* results) {
    // One walk serves both uses: with results it visits all candidates, without it it stops at the
    // first touching one. That first one depends on tree order and is not the nearest.
    flush();
    if (results) results->clear();
    b2AABB area;
    if (shape.kind == OverlapShape::Kind::Box) {
        // The area is the upright box around the turned one, so its corners can bring in
        // candidates that shapesTouch then rejects. A point gives an area of no size, which still
        // meets the tree boxes containing it.
        shape.box.ComputeAABB(&area, shape.xf, 0);
    } else {
        const b2Vec2 c(shape.center.x, shape.center.y);
        area.lowerBound = c - b2Vec2(shape.radius, shape.radius);
        area.upperBound = c + b2Vec2(shape.radius, shape.radius);
    }
    struct Collect {
        const Box2DPhysics& self;
        const b2DynamicTree* tree;
        const OverlapShape& shape;
        std::vector<Collider2D*>* out;  // null: stop at the first
        Collider2D* first = nullptr;
        bool QueryCallback(int32 proxyId) {
            const b2Fixture& f = fixtureOf(*tree, proxyId);
            if (!self.passes(f)) return true;
            const b2Transform& xf = f.GetBody()->GetTransform();
            const b2Vec2 c(shape.center.x, shape.center.y);
            bool touches = false;
            switch (shape.kind) {
                // A gap of exactly 0 counts, so a point on the outline touches.
                case OverlapShape::Kind::Point: touches = geom::pointGap(*f.GetShape(), xf, c) <= 0.0f; break;
                case OverlapShape::Kind::Circle: touches = geom::circleTouches(*f.GetShape(), xf, c, shape.radius); break;
                case OverlapShape::Kind::Box: touches = geom::shapesTouch(shape.box, shape.xf, *f.GetShape(), xf); break;
            }
            if (!touches) return true;
            Collider2D* collider = colliderOf(f);
            if (!first) first = collider;
            if (!out) return false;
            // Only a collider of several pieces can come twice.
            const bool pieces = self.colliders_[slotOf(*collider)].fixtures.size() > 1;
            // The linear search runs only for colliders with more than one fixture, which keeps
            // large result lists of simple colliders from costing quadratic time.
            if (!pieces || std::find(out->begin(), out->end(), collider) == out->end()) out->push_back(collider);
            return true;
        }
    } collect{*this, nullptr, shape, results};
    queryTrees_->forEach(mask.value, [&](const b2DynamicTree& tree) {
        collect.tree = &tree;
        tree.Query(&collect, area);
        // With a results list each layer in the mask is walked; without one, the first collider
        // found ends the search across layers too.
        return results || !collect.first;
    });
    return collect.first;
}

Collider2D* Box2DPhysics::overlapPoint(glm::vec2 point, LayerMask mask) {
    return overlapAll(OverlapShape::point(point), mask, nullptr);
}

Collider2D* Box2DPhysics::overlapCircle(glm::vec2 center, float radius, LayerMask mask) {
    return overlapAll(OverlapShape::circle(center, radius), mask, nullptr);
}

Collider2D* Box2DPhysics::overlapBox(glm::vec2 center, glm::vec2 size, float angle, LayerMask mask) {
    return overlapAll(OverlapShape::rotatedBox(center, size, angle), mask, nullptr);
}

std::size_t Box2DPhysics::overlapCircleAll(glm::vec2 center, float radius, LayerMask mask,
                                           std::vector<Collider2D*>& results) {
    overlapAll(OverlapShape::circle(center, radius), mask, &results);
    // overlapAll clears the list before filling it, so the size is this query's count and earlier
    // contents are lost.
    return results.size();
}

std::size_t Box2DPhysics::overlapBoxAll(glm::vec2 center, glm::vec2 size, float angle, LayerMask mask,
                                        std::vector<Collider2D*>& results) {
    overlapAll(OverlapShape::rotatedBox(center, size, angle), mask, &results);
    return results.size();
}

}  // namespace fg

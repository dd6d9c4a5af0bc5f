#pragma once
// Exact geometry on the two shape kinds the physics layer makes (circles and convex
// polygons). Box2D's own overlap tests pad polygons by a 1 cm skin; queries, triggers,
// bounds and closest points here use the true outline instead.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

namespace fg::geom {

// Distance from `point` to the shape (0 when inside or on it); `closest` receives the
// shape's point nearest to it (the point itself when inside).
float pointGap(const b2Shape& shape, const b2Transform& xf, b2Vec2 point, b2Vec2* closest = nullptr);

// True when the circle (center, radius) touches or overlaps the shape. Cheaper than
// pointGap when the answer is no.
bool circleTouches(const b2Shape& shape, const b2Transform& xf, b2Vec2 center, float radius);

// True when the two shapes touch or overlap.
bool shapesTouch(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB);

struct SweepHit {
    float distance = 0.0f;
    b2Vec2 point{0.0f, 0.0f};   // on the shape
    b2Vec2 normal{0.0f, 0.0f};  // the shape's outward normal there
};

// The first contact of a circle moving from `origin` along the unit vector `dir` for
// at most `maxDistance`. A circle that already touches the shape at the start is met
// at distance 0 when `startInside`, and not at all otherwise.
bool sweepCircle(const b2Shape& shape, const b2Transform& xf, b2Vec2 origin, b2Vec2 dir, float maxDistance,
                 float radius, bool startInside, SweepHit& hit);

// The tight world box of the shape (no skin).
b2AABB exactBounds(const b2Shape& shape, const b2Transform& xf);

}  // namespace fg::geom

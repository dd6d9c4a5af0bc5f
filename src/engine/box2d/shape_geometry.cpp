/*
 * Answers distance, overlap, sweep and bounds questions for circles and convex polygons. The
 * functions branch on the circle and take anything else for a polygon, so no other shape kind may
 * be passed in. Points and directions are mostly brought into the polygon's own space with b2MulT
 * and results taken back with b2Mul; the transform is rigid, so distances stay the same.
 * shapesTouch leaves only polygon pairs to b2Distance and sends the rest to circleTouches, while
 * sweepCircle begins with pointGap to settle a contact at the start.
 */
#include "engine/box2d/shape_geometry.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace fg::geom {

namespace {

// GJK reports touching shapes a hair apart; this is the tolerance Box2D itself uses.
constexpr float kTouch = 10.0f * b2_epsilon;

// An unchecked cast, valid only after isCircle has said no.
const b2PolygonShape& polygonOf(const b2Shape& s) { return static_cast<const b2PolygonShape&>(s); }
const b2CircleShape& circleOf(const b2Shape& s) { return static_cast<const b2CircleShape&>(s); }
bool isCircle(const b2Shape& s) { return s.GetType() == b2Shape::e_circle; }

// The point of a segment nearest to q.
b2Vec2 nearestOnSegment(b2Vec2 a, b2Vec2 b, b2Vec2 q) {
    const b2Vec2 e = b - a;
    const float len2 = b2Dot(e, e);
    // t is the place along the segment, clamped to its ends. For a = (0, 0), b = (2, 0), q = (3,
    // 1) it is 6 / 4 = 1.5, clamped to 1, which gives b. A segment of no length would divide by
    // zero, so it yields a.
    const float t = len2 > 0.0f ? std::clamp(b2Dot(q - a, e) / len2, 0.0f, 1.0f) : 0.0f;
    return a + t * e;
}

// Greatest distance of q (polygon space) outside the polygon's edge lines; at most 0
// when q is inside.
float maxSeparation(const b2PolygonShape& p, b2Vec2 q) {
    float best = -FLT_MAX;
    // The normals have unit length, so each dot product is a signed distance to an edge line. The
    // polygon is convex, so a point is inside exactly when none of them is positive.
    for (int i = 0; i < p.m_count; ++i) best = std::max(best, b2Dot(p.m_normals[i], q - p.m_vertices[i]));
    return best;
}

// Squared distance from q (outside) to the polygon's outline, and the nearest point.
float outlineDistanceSquared(const b2PolygonShape& p, b2Vec2 q, b2Vec2& nearest) {
    float best = FLT_MAX;
    for (int i = 0; i < p.m_count; ++i) {
        // The modulo closes the outline with the edge from the last vertex back to the first.
        const b2Vec2 c = nearestOnSegment(p.m_vertices[i], p.m_vertices[(i + 1) % p.m_count], q);
        const float d2 = b2DistanceSquared(c, q);
        if (d2 < best) {
            best = d2;
            nearest = c;
        }
    }
    return best;
}

// A vector too short to have a usable direction gives the fallback instead of a division by almost
// zero.
b2Vec2 unitOr(b2Vec2 v, b2Vec2 fallback) {
    const float len = v.Length();
    return len > b2_epsilon ? (1.0f / len) * v : fallback;
}

}  // namespace

float pointGap(const b2Shape& shape, const b2Transform& xf, b2Vec2 point, b2Vec2* closest) {
    if (isCircle(shape)) {
        const b2CircleShape& c = circleOf(shape);
        const b2Vec2 center = b2Mul(xf, c.m_p);
        const b2Vec2 d = point - center;
        const float len = d.Length();
        // This also takes the point at the very centre, so len is above zero in the division
        // below.
        if (len <= c.m_radius) {
            if (closest) *closest = point;
            return 0.0f;
        }
        if (closest) *closest = center + (c.m_radius / len) * d;
        return len - c.m_radius;
    }
    const b2PolygonShape& p = polygonOf(shape);
    const b2Vec2 q = b2MulT(xf, point);
    // The separation settles only inside or outside; past a corner it is not the distance. For a
    // square with its corner at (1, 1), the point (2, 2) has separation 1 but lies 1.41 away, so
    // the outline is searched.
    if (maxSeparation(p, q) <= 0.0f) {
        if (closest) *closest = point;
        return 0.0f;
    }
    b2Vec2 nearest;
    const float d2 = outlineDistanceSquared(p, q, nearest);
    if (closest) *closest = b2Mul(xf, nearest);
    return std::sqrt(d2);
}

bool circleTouches(const b2Shape& shape, const b2Transform& xf, b2Vec2 center, float radius) {
    if (isCircle(shape)) {
        const b2CircleShape& c = circleOf(shape);
        // Squared lengths are compared, which spares the square root.
        const float reach = c.m_radius + radius;
        return b2DistanceSquared(b2Mul(xf, c.m_p), center) <= reach * reach;
    }
    const b2PolygonShape& p = polygonOf(shape);
    const b2Vec2 q = b2MulT(xf, center);
    float deepest = -FLT_MAX;
    for (int i = 0; i < p.m_count; ++i) {
        const float s = b2Dot(p.m_normals[i], q - p.m_vertices[i]);
        if (s > radius) return false;  // a separating edge line
        deepest = std::max(deepest, s);
    }
    if (deepest <= 0.0f) return true;
    // Near a corner every edge line can be within the radius while the corner is not. With the
    // corner at (1, 1), radius 1 and centre (1.9, 1.9), the separations are 0.9 but the squared
    // distance is 1.62, so there is no touch.
    b2Vec2 nearest;
    return outlineDistanceSquared(p, q, nearest) <= radius * radius;
}

bool shapesTouch(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB) {
    // circleTouches takes its centre in world space, so the circle's local centre goes through its
    // own transform first.
    if (isCircle(a)) return circleTouches(b, xfB, b2Mul(xfA, circleOf(a).m_p), circleOf(a).m_radius);
    if (isCircle(b)) return circleTouches(a, xfA, b2Mul(xfB, circleOf(b).m_p), circleOf(b).m_radius);
    b2DistanceInput input;
    input.proxyA.Set(&a, 0);
    input.proxyB.Set(&b, 0);
    input.transformA = xfA;
    input.transformB = xfB;
    input.useRadii = false;  // the true outlines, without the polygon skin
    b2SimplexCache cache;
    // b2Distance reads the cache as a starting guess; a count of 0 tells it that there is none.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance <= kTouch;
}

bool sweepCircle(const b2Shape& shape, const b2Transform& xf, b2Vec2 origin, b2Vec2 dir, float maxDistance,
                 float radius, bool startInside, SweepHit& hit) {
    b2Vec2 closest;
    const float gap = pointGap(shape, xf, origin, &closest);
    // Overlap is settled first, so beyond this block the circle starts clear of the shape and a
    // contact below is an entry.
    if (gap <= radius) {
        if (!startInside) return false;
        hit.distance = 0.0f;
        hit.point = closest;
        // With the origin inside the shape or on its outline, closest equals origin and gives no
        // direction, so the normal faces back along the sweep.
        hit.normal = unitOr(origin - closest, -dir);
        return true;
    }

    if (isCircle(shape)) {
        const b2CircleShape& c = circleOf(shape);
        const b2Vec2 center = b2Mul(xf, c.m_p);
        const float reach = c.m_radius + radius;
        const b2Vec2 m = origin - center;
        const float b = b2Dot(m, dir);
        // With dir of unit length, |m + t * dir| = reach is a quadratic in t whose smaller root is
        // the entry. For m = (-5, 0), dir = (1, 0) and reach 1, b is -5, disc is 25 - 24 = 1 and t
        // is 4. A negative disc means the path passes by.
        const float disc = b * b - (b2Dot(m, m) - reach * reach);
        if (disc < 0.0f) return false;
        const float t = -b - std::sqrt(disc);
        if (t < 0.0f || t > maxDistance) return false;
        const b2Vec2 n = unitOr(origin + t * dir - center, -dir);
        hit.distance = t;
        hit.point = center + c.m_radius * n;
        hit.normal = n;
        return true;
    }

    // Against the polygon grown by the radius: its edges pushed out along their
    // normals, joined by circles round the corners.
    const b2PolygonShape& p = polygonOf(shape);
    const b2Vec2 q = b2MulT(xf, origin);
    // A direction is only rotated, never shifted, hence xf.q and not xf.
    const b2Vec2 d = b2MulT(xf.q, dir);
    float best = FLT_MAX;
    b2Vec2 point(0.0f, 0.0f), normal(0.0f, 0.0f);
    for (int i = 0; i < p.m_count; ++i) {
        const b2Vec2 n = p.m_normals[i];
        const float approach = b2Dot(n, d);
        // A convex shape is entered only through an edge whose normal faces the motion. The test
        // also keeps the divisor below from being zero.
        if (approach >= 0.0f) continue;
        const b2Vec2 v0 = p.m_vertices[i];
        const b2Vec2 v1 = p.m_vertices[(i + 1) % p.m_count];
        // The time at which the centre's distance from the edge line has shrunk to the radius: at
        // distance 3 with radius 1 and approach -1, it is (1 - 3) / -1 = 2.
        const float t = (radius - b2Dot(n, q - v0)) / approach;
        if (t < 0.0f || t >= best) continue;
        const b2Vec2 touch = q + t * d - radius * n;
        const b2Vec2 e = v1 - v0;
        const float u = b2Dot(touch - v0, e) / b2Dot(e, e);
        // A touch beyond either end of the edge is not on the polygon; the corner circles below
        // cover that region.
        if (u < 0.0f || u > 1.0f) continue;
        best = t;
        point = touch;
        normal = n;
    }
    // With no radius the corners add nothing to the edges, and the normal below would divide by
    // zero.
    if (radius > 0.0f) {
        for (int i = 0; i < p.m_count; ++i) {
            const b2Vec2 m = q - p.m_vertices[i];
            const float b = b2Dot(m, d);
            const float disc = b * b - (b2Dot(m, m) - radius * radius);
            if (disc < 0.0f) continue;
            const float t = -b - std::sqrt(disc);
            // best carries over from the edges, so a corner wins only when it is met earlier.
            if (t < 0.0f || t >= best) continue;
            best = t;
            point = p.m_vertices[i];
            normal = (1.0f / radius) * (q + t * d - p.m_vertices[i]);
        }
    }
    if (best > maxDistance) return false;
    hit.distance = best;
    hit.point = b2Mul(xf, point);
    hit.normal = b2Mul(xf.q, normal);
    return true;
}

b2AABB exactBounds(const b2Shape& shape, const b2Transform& xf) {
    b2AABB box;
    if (isCircle(shape)) {
        const b2CircleShape& c = circleOf(shape);
        const b2Vec2 center = b2Mul(xf, c.m_p);
        const b2Vec2 r(c.m_radius, c.m_radius);
        box.lowerBound = center - r;
        box.upperBound = center + r;
        return box;
    }
    const b2PolygonShape& p = polygonOf(shape);
    // The box starts as the first vertex and grows from there. The vertices are taken to world
    // space one by one, because a box turned after the fact would be too large.
    box.lowerBound = box.upperBound = b2Mul(xf, p.m_vertices[0]);
    for (int i = 1; i < p.m_count; ++i) {
        const b2Vec2 v = b2Mul(xf, p.m_vertices[i]);
        box.lowerBound = b2Min(box.lowerBound, v);
        box.upperBound = b2Max(box.upperBound, v);
    }
    return box;
}

}  // namespace fg::geom

#include "engine/box2d/convex_pieces.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace fg::geom {

namespace {

// Smallest area a piece may have; Box2D refuses pieces near FLT_EPSILON.
constexpr float kMinArea = 1e-6f;

float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }
float turn(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return cross(b - a, c - b); }

float signedArea(const std::vector<glm::vec2>& p) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) twice += cross(p[i], p[(i + 1) % p.size()]);
    return 0.5f * twice;
}

// Drops repeated corners and corners on a straight run, so every remaining corner turns.
std::vector<glm::vec2> cleaned(const std::vector<glm::vec2>& points, float weld) {
    std::vector<glm::vec2> p;
    for (glm::vec2 v : points)
        if (p.empty() || glm::distance(p.back(), v) >= weld) p.push_back(v);
    while (p.size() > 1 && glm::distance(p.front(), p.back()) < weld) p.pop_back();
    bool removed = true;
    while (removed && p.size() >= 3) {
        removed = false;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const glm::vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            // Relative test: a corner turning by less than ~1e-5 rad counts as straight.
            if (std::abs(turn(a, b, c)) <= 1e-5f * glm::distance(a, b) * glm::distance(b, c)) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
                break;
            }
        }
    }
    return p;
}

// True when two edges that are not neighbours meet.
bool edgesCross(const std::vector<glm::vec2>& p) {
    const std::size_t n = p.size();
    auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 q) { return cross(b - a, q - a); };
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = p[i], b = p[(i + 1) % n];
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // the closing edge neighbours the first
            const glm::vec2 c = p[j], d = p[(j + 1) % n];
            const float s1 = side(a, b, c), s2 = side(a, b, d), s3 = side(c, d, a), s4 = side(c, d, b);
            if (((s1 > 0) != (s2 > 0) || s1 == 0 || s2 == 0) && ((s3 > 0) != (s4 > 0) || s3 == 0 || s4 == 0)) {
                // Touching counts only when the point lies on the other segment.
                if (s1 != 0 && s2 != 0 && s3 != 0 && s4 != 0) return true;
                auto within = [](glm::vec2 x, glm::vec2 y, glm::vec2 q) {
                    return glm::dot(q - x, q - y) <= 0.0f;
                };
                if ((s1 == 0 && within(a, b, c)) || (s2 == 0 && within(a, b, d)) || (s3 == 0 && within(c, d, a)) ||
                    (s4 == 0 && within(c, d, b)))
                    return true;
            }
        }
    }
    return false;
}

bool isConvex(const std::vector<glm::vec2>& p) {
    for (std::size_t i = 0; i < p.size(); ++i)
        if (turn(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) <= 0.0f) return false;
    return true;
}

// Inside or on the edges of the counter-clockwise triangle abc.
bool inTriangle(glm::vec2 q, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return cross(b - a, q - a) >= 0.0f && cross(c - b, q - b) >= 0.0f && cross(a - c, q - c) >= 0.0f;
}

// Ear clipping of a counter-clockwise simple polygon; false when no ear can be found
// (corners touching other edges can leave none).
bool triangulate(const std::vector<glm::vec2>& p, std::vector<std::vector<glm::vec2>>& out) {
    std::vector<std::size_t> left(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) left[i] = i;
    while (left.size() > 3) {
        bool clipped = false;
        for (std::size_t k = 0; k < left.size() && !clipped; ++k) {
            const std::size_t ia = left[(k + left.size() - 1) % left.size()], ib = left[k],
                              ic = left[(k + 1) % left.size()];
            const glm::vec2 a = p[ia], b = p[ib], c = p[ic];
            if (turn(a, b, c) <= 0.0f) continue;  // a reflex corner is no ear
            bool empty = true;
            for (std::size_t j : left)
                if (j != ia && j != ib && j != ic && inTriangle(p[j], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.push_back({a, b, c});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
        }
        if (!clipped) return false;
    }
    out.push_back({p[left[0]], p[left[1]], p[left[2]]});
    return true;
}

}  // namespace

bool acceptablePiece(const std::vector<glm::vec2>& piece, float weld) {
    if (piece.size() < 3) return false;
    // Box2D merges any two corners closer than its weld distance, not only neighbours.
    for (std::size_t i = 0; i < piece.size(); ++i)
        for (std::size_t j = i + 1; j < piece.size(); ++j)
            if (glm::distance(piece[i], piece[j]) < weld) return false;
    return std::abs(signedArea(piece)) > kMinArea;
}

std::vector<std::vector<glm::vec2>> convexPieces(const std::vector<glm::vec2>& points, std::size_t maxVertices,
                                                 float weld) {
    std::vector<glm::vec2> p = cleaned(points, weld);
    if (p.size() < 3 || std::abs(signedArea(p)) <= kMinArea || edgesCross(p)) return {};
    if (signedArea(p) < 0.0f) std::reverse(p.begin(), p.end());

    std::vector<std::vector<glm::vec2>> pieces;
    if (isConvex(p)) {
        if (p.size() <= maxVertices) {
            pieces.push_back(p);
        } else {
            // A fan of pieces from corner 0, each sharing its first and last edge with
            // its neighbours.
            for (std::size_t start = 1; start + 1 < p.size(); start += maxVertices - 2) {
                std::vector<glm::vec2> piece{p[0]};
                for (std::size_t i = start; i < p.size() && piece.size() < maxVertices; ++i) piece.push_back(p[i]);
                pieces.push_back(std::move(piece));
            }
        }
    } else if (!triangulate(p, pieces)) {
        return {};
    }
    std::erase_if(pieces, [weld](const std::vector<glm::vec2>& piece) { return !acceptablePiece(piece, weld); });
    return pieces;
}

}  // namespace fg::geom

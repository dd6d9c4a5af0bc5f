#pragma once
// Splits a polygon outline into the convex pieces of at most `maxVertices` corners that
// the physics engine can hold.
#include <glm/vec2.hpp>

#include <cstddef>
#include <vector>

namespace fg::geom {

// `points` is a simple polygon of either winding, convex or not. Corners closer than
// `weld` are merged. Returns counter-clockwise pieces that together cover the polygon,
// or nothing when the outline is degenerate (fewer than three distinct corners, no
// area) or not simple (its edges cross). Slivers the engine would refuse are left out.
std::vector<std::vector<glm::vec2>> convexPieces(const std::vector<glm::vec2>& points, std::size_t maxVertices,
                                                 float weld);

// True when a convex piece has at least three corners no two of which are closer than
// `weld`, and an area the engine accepts.
bool acceptablePiece(const std::vector<glm::vec2>& piece, float weld);

}  // namespace fg::geom

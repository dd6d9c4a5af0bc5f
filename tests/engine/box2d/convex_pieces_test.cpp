// Polygon outlines split into the convex pieces Box2D can hold.
#include "engine/box2d/convex_pieces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using fg::geom::convexPieces;

namespace {

// Eight is the most corners a Box2D polygon holds by default, so a larger piece could not become a
// single shape.
constexpr std::size_t kMaxVertices = 8;
// Corners nearer to each other than this count as one.
constexpr float kWeld = 0.0025f;

// The shoelace sum is positive for a counter-clockwise outline and negative for a clockwise one.
// The sign is kept here, so a piece wound the wrong way would lower the covered total.
float area(const std::vector<glm::vec2>& p) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const glm::vec2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - a.y * b.x;
    }
    return 0.5f * twice;
}

// Every corner must turn strictly left. A zero cross product fails too, which catches repeated
// corners and corners left on a straight run.
bool convexCounterClockwise(const std::vector<glm::vec2>& p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        const glm::vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if ((b - a).x * (c - b).y - (b - a).y * (c - b).x <= 0.0f) return false;
    }
    return true;
}

std::vector<glm::vec2> regular(int corners, float radius) {
    std::vector<glm::vec2> p;
    for (int i = 0; i < corners; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
        p.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return p;
}

// Even corners are tips at radius 2 and odd ones are inner corners at 0.8, so star(5) has ten
// corners, five of them reflex.
std::vector<glm::vec2> star(int points) {
    std::vector<glm::vec2> p;
    for (int i = 0; i < 2 * points; ++i) {
        const float a = 3.14159265f * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 == 0 ? 2.0f : 0.8f;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

TEST(ConvexPiecesTest, PiecesAreConvexSmallEnoughAndCoverTheOutlineExactly) {
    struct Case {
        std::string what;
        std::vector<glm::vec2> points;
        std::size_t pieces;  // 0: any number
    };
    // Its signed area is -3, which is why the outline's area is compared without its sign.
    std::vector<glm::vec2> clockwiseL{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    // Two pieces sharing a cut hold at most 8 + 8 - 2 = 14 different corners, so the twelve-gon
    // fits in two but not in one.
    const Case cases[] = {
        {"triangle", {{0, 0}, {1, 0}, {0, 1}}, 1},
        {"square with a repeated and a straight-run corner", {{0, 0}, {1, 0}, {1, 0}, {1, 0.5f}, {1, 1}, {0, 1}}, 1},
        {"octagon", regular(8, 1), 1},
        {"twelve-gon", regular(12, 1), 2},
        {"clockwise L", clockwiseL, 0},
        {"five-pointed star", star(5), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pieces = convexPieces(c.points, kMaxVertices, kWeld);
        ASSERT_FALSE(pieces.empty());
        if (c.pieces) {
            EXPECT_EQ(pieces.size(), c.pieces);
        }
        float covered = 0.0f;
        for (const auto& piece : pieces) {
            EXPECT_LE(piece.size(), kMaxVertices);
            EXPECT_TRUE(convexCounterClockwise(piece));
            covered += area(piece);
        }
        // With convexity checked piece by piece, the sum shows a gap as too little area and an
        // overlap as too much.
        EXPECT_NEAR(covered, std::abs(area(c.points)), 1e-4f);
    }
}

// The bow tie's signed area is -1, not zero, so an area test alone would let it through: its first
// and third edges cross at (2/3, 2/3).
TEST(ConvexPiecesTest, OutlinesWithoutAnAreaOrWithCrossingEdgesGiveNothing) {
    const std::vector<std::vector<glm::vec2>> bad = {
        {},
        {{0, 0}, {1, 1}},
        {{0, 0}, {1, 0}, {2, 0}},                    // a line
        {{0, 0}, {0.001f, 0}, {0, 0.001f}},          // corners closer than the weld distance
        {{0, 0}, {2, 2}, {2, 0}, {0, 1}},            // a bow tie
    };
    for (const auto& points : bad) EXPECT_TRUE(convexPieces(points, kMaxVertices, kWeld).empty());
}

}  // namespace

/*
 * Checks which vertex lists PolygonCheck accepts as Box2D polygons, and that awkward outlines get
 * through decomposition and shape building without stopping the program. The first test compares
 * the verdict of problem() with the result of make(); the second rebuilds points from raw bytes
 * and passes them through convexPieces() to polygonShapes().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tindral/physics/PolygonCheck.h"
#include "tindral/utils/PolyDecompBayazit.h"
#include <cstdint>
#include <cstring>
#include <vector>

namespace tindral::test {
namespace {

using physics::PolygonCheck;

TEST(PolygonCheck, OnlyPolygonsBox2DCanTake) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<b2Vec2> vertices;
        bool ok;
    };
    // Box2D takes at most 8 vertices, so the octagon is the largest list allowed. The ninth point
    // (1.5, 0.5) lies on the edge from (1, 1) to (2, 0), so the count alone rules that list out.
    // Points 0.001 apart fall within Box2D's weld distance, leaving fewer than three.
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
        {"square, other winding", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true},
        {"a point on an edge", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
        {"octagon", {{2, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {2, 3}, {1, 2}, {1, 1}}, true},
        {"two points", {{0, 0}, {1, 0}}, false},
        {"nine points", {{2, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {2, 3}, {1, 2}, {1, 1}, {1.5f, 0.5f}}, false},
        {"collinear", {{0, 0}, {1, 1}, {2, 2}}, false},
        {"welded together", {{0, 0}, {0.001f, 0}, {0, 0.001f}}, false},
        {"not convex", {{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}}, false},
        {"not a number", {{0, 0}, {1, 0}, {nan, 1}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!PolygonCheck::problem(c.vertices).has_value(), c.ok) << c.what;
        auto shape = PolygonCheck::make(c.vertices);
        EXPECT_EQ(shape != nullptr, c.ok) << c.what;
    }
}


// Outlines the decomposition fuzzer found, read as it reads its bytes: their pieces looked fine in double
// precision, but Box2D's single-precision set-up would have aborted the program on them.
TEST(PolygonCheck, PiecesBox2DWouldAbortOnAreSkipped) {
    using utils::PolyDecompBayazit;
    const std::vector<std::vector<std::uint8_t>> inputs = {
        {0xaa, 0xff, 0xaa, 0x0a, 0x00, 0x00, 0x02, 0x04, 0xac, 0x3b, 0x40, 0xac, 0xff, 0x04, 0xac, 0xff, 0x0a,
         0x00, 0x00, 0x02, 0x04, 0xac, 0xff, 0x00, 0xff, 0x02, 0xfe, 0x00, 0x00, 0x04, 0xff, 0x01, 0x00, 0x1a},
        {0xff, 0x00, 0x00, 0x00, 0x00, 0xb3, 0x7f, 0x00, 0x00, 0x00, 0x00, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44,
         0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x2c, 0xaa, 0xaa, 0x2c, 0x00, 0x00,
         0xaa, 0xaa, 0x00, 0x68, 0x2c, 0xa2, 0xaa, 0x2c, 0x00, 0x6d, 0x00, 0x44, 0x44, 0x44, 0x44, 0x44, 0x00,
         0x09, 0x28, 0xaa, 0x00, 0x02},
    };
    for (const auto& bytes : inputs) {
        // Bit 0 of the first byte picks the format: set for pairs of raw doubles, clear for two
        // signed bytes per point.
        const bool raw = (bytes[0] & 1) != 0;
        const std::size_t stride = raw ? 2 * sizeof(double) : 2;
        std::vector<PolyDecompBayazit::Point> points;
        // Starts after the format byte and drops an incomplete last point: 10 bytes at stride 2
        // give 4 points.
        for (std::size_t k = 1; k + stride <= bytes.size(); k += stride) {
            if (raw) {
                double x, y;
                // Copied because an offset of 1 plus whole strides need not be aligned for a
                // double.
                std::memcpy(&x, bytes.data() + k, sizeof x);
                std::memcpy(&y, bytes.data() + k + sizeof x, sizeof y);
                points.emplace_back(x, y);
            } else {
                // The remainder keeps the sign, so coordinates run from -15 to 15: byte 200 is -56
                // and gives -8.
                points.emplace_back(static_cast<std::int8_t>(bytes[k]) % 16, static_cast<std::int8_t>(bytes[k + 1]) % 16);
            }
        }
        // There is nothing to compare: the test passes if this call returns.
        PolyDecompBayazit::polygonShapes(PolyDecompBayazit::convexPieces(points), 0.1);
    }
}

}  // namespace
}  // namespace tindral::test

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tindral/physics/PolygonCheck.h"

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

}  // namespace
}  // namespace tindral::test

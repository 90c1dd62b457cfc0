/*
 * Turns shape records measured in pixels into Box2D shapes at ten pixels to the physics unit.
 * Circles and polygons are moved so that the middle of the animation frame is the origin, while
 * wireframes keep their position and become chains of edges. Input that Box2D cannot use gives a
 * null shape and a trace line, which the tests count.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "runtime/Trace.h"
#include "tindral/io/ShapeReader.h"

namespace {

using tindral::io::ShapeReader;

// A set makes the comparison independent of the starting vertex and the winding, since Box2D may
// reorder the points of a polygon.
std::set<std::pair<float, float>> corners(const b2PolygonShape& s) {
    std::set<std::pair<float, float>> out;
    for (int i = 0; i < s.m_count; ++i) out.insert({s.m_vertices[i].x, s.m_vertices[i].y});
    return out;
}

TEST(ShapeReader, CircleIsCentredOnTheFrame) {
    auto c = ShapeReader::createCircle(5, 0, 0, 32, 32);
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->m_radius, 0.5f);
    // The given position is the corner of the circle's bounding box: 0 + 5 for the radius - 16 for
    // half the frame is -11 pixels, or -1.1 units.
    EXPECT_FLOAT_EQ(c->m_p.x, -1.1f);
    EXPECT_FLOAT_EQ(c->m_p.y, -1.1f);
    auto noFrame = ShapeReader::createCircle(5, 10, 20);  // -1 stands in for the frame size
    // Half of -1 is kept as a fraction here: 10 + 5 + 0.5 is 15.5 pixels, or 1.55 units.
    EXPECT_FLOAT_EQ(noFrame->m_p.x, 1.55f);
    EXPECT_FLOAT_EQ(noFrame->m_p.y, 2.55f);
    rt::TraceCapture trace;
    EXPECT_EQ(ShapeReader::createCircle(0, 0, 0, 32, 32), nullptr);
    EXPECT_EQ(ShapeReader::createCircle(-2, 0, 0, 32, 32), nullptr);
    // One line for the zero radius and one for the negative radius.
    EXPECT_EQ(trace.lines().size(), 2u);
}

TEST(ShapeReader, PolygonsAreCentredOnTheFrameInPhysicsUnits) {
    std::vector<platform::Point> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    auto p = ShapeReader::asPolygon(ShapeReader::createPolygon("MbsPolygon", square, 20, 20));
    ASSERT_TRUE(p);
    // Half of the 20-pixel frame is 10, so pixel 0 becomes -1 and pixel 10 becomes 0.
    std::set<std::pair<float, float>> expected{{-1, -1}, {0, -1}, {0, 0}, {-1, 0}};
    EXPECT_EQ(corners(*p), expected);

    // Listed the other way round and in a region record: the same polygon.
    std::vector<platform::Point> reversed{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    auto r = ShapeReader::asPolygon(ShapeReader::createPolygon("MbsPolyRegion", reversed, 20, 20));
    ASSERT_TRUE(r);
    EXPECT_EQ(corners(*r), expected);

    // A 7-pixel frame shifts by -3 pixels, not -3.5.
    auto odd = ShapeReader::asPolygon(ShapeReader::createPolygon("MbsPolygon", square, 7, 7));
    std::set<std::pair<float, float>> shifted{{-0.3f, -0.3f}, {0.7f, -0.3f}, {0.7f, 0.7f}, {-0.3f, 0.7f}};
    EXPECT_EQ(corners(*odd), shifted);
}

TEST(ShapeReader, OtherTypeNamesAndUnusablePolygonsGiveNothing) {
    std::vector<platform::Point> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ShapeReader::createPolygon("MbsCircle", square)));
    rt::TraceCapture trace;
    // Three points on one line enclose no area, so no polygon can be made of them.
    std::vector<platform::Point> line{{0, 0}, {5, 0}, {10, 0}};
    EXPECT_EQ(ShapeReader::asPolygon(ShapeReader::createPolygon("MbsPolygon", line)), nullptr);
    std::vector<platform::Point> nine;
    // These points lie on a circle and are convex, so only their number is wrong: a Box2D polygon
    // holds eight vertices by default.
    for (int i = 0; i < 9; ++i) nine.push_back({10 * std::cos(i * 0.7), 10 * std::sin(i * 0.7)});
    EXPECT_EQ(ShapeReader::asPolygon(ShapeReader::createPolygon("MbsPolygon", nine)), nullptr);
    EXPECT_EQ(ShapeReader::asEdgeChain(ShapeReader::createPolygon("MbsWireframe", {})), nullptr);
    // The line, the nine points and the empty wireframe leave one trace each.
    EXPECT_EQ(trace.lines().size(), 3u);
}

TEST(ShapeReader, WireframeIsAClosedChainWithGhostVertices) {
    std::vector<platform::Point> outline{{0, 0}, {40, 0}, {40, 20}, {0, 20}};
    auto chain = ShapeReader::asEdgeChain(ShapeReader::createPolygon("MbsWireframe", outline));
    ASSERT_TRUE(chain);
    ASSERT_EQ(chain->edges.size(), 4u);
    EXPECT_DOUBLE_EQ(chain->width, 4);
    EXPECT_DOUBLE_EQ(chain->height, 2);
    // Four vertices make four edges; the last runs from vertex 3 back to vertex 0 and closes the
    // outline.
    const b2EdgeShape& last = *chain->edges[3];
    EXPECT_EQ(last.m_vertex1, b2Vec2(0, 2));
    EXPECT_EQ(last.m_vertex2, b2Vec2(0, 0));
    EXPECT_EQ(last.m_vertex0, b2Vec2(4, 2));  // the next-to-last vertex
    EXPECT_EQ(last.m_vertex3, b2Vec2(4, 0));  // the second vertex
    EXPECT_FALSE(last.m_oneSided);
    EXPECT_EQ(chain->edges[0]->m_vertex0, b2Vec2(0, 2));  // the last vertex
}

TEST(ShapeReader, VertexDirection) {
    std::vector<b2Vec2> ccw{{0, 0}, {1, 0}, {1, 1}};
    std::vector<b2Vec2> cw{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    std::vector<b2Vec2> straight{{0, 0}, {1, 0}, {2, 0}};
    EXPECT_TRUE(ShapeReader::CheckVertexDirection(ccw));
    EXPECT_FALSE(ShapeReader::CheckVertexDirection(cw));
    // Points without area count as correctly ordered, and so does a list of two, which has no
    // direction.
    EXPECT_TRUE(ShapeReader::CheckVertexDirection(straight));
    EXPECT_TRUE(ShapeReader::CheckVertexDirection({{0, 0}, {1, 1}}));
    // The result tells whether the order was already right. Here it was not, so the list is
    // reversed in place and the second call returns true.
    EXPECT_FALSE(ShapeReader::EnsureCorrectVertexDirection(cw));
    EXPECT_EQ(cw, (std::vector<b2Vec2>{{1, 0}, {1, 1}, {0, 1}, {0, 0}}));
    EXPECT_TRUE(ShapeReader::EnsureCorrectVertexDirection(cw));

    // Extents over the points themselves, also left of or above the origin.
    std::vector<b2Vec2> left{{-5, -2}, {-1, -4}};
    // Largest minus smallest: -1 - -5 is 4, and -2 - -4 is 2. An empty list gives 0.
    EXPECT_DOUBLE_EQ(ShapeReader::getWidth(left), 4);
    EXPECT_DOUBLE_EQ(ShapeReader::getHeight(left), 2);
    EXPECT_DOUBLE_EQ(ShapeReader::getWidth({}), 0);
}

}  // namespace

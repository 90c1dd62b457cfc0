#pragma once

#include <box2d/box2d.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/geom/Point.h"
#include "runtime/Types.h"

namespace tindral::utils {

// Splits a simple polygon (a closed list of points, the last joined to the first) into convex pieces: at the first
// reflex vertex it cuts along a diagonal to a well-placed vertex, or to the midpoint between the two places where
// the vertex's extended edges meet the boundary, and goes on with both halves. Pure geometry on doubles.
//
// Outlines that are not simple (self-touching, self-crossing, doubled back) can make a cut leave a piece on which
// no ray finds the boundary, or one the cut does not shrink: such pieces are skipped with a trace, and the work is
// bounded by a depth limit and a budget of cuts, so decomposition ends on every input.
class PolyDecompBayazit {
public:
    using Point = platform::Point;
    using Callback = std::function<void(const PolyDecompBayazit&)>;

    // The smallest positive normal double; the only tolerance.
    static constexpr rt::Float EPS = 2.2250738585072014e-308;
    // Box2D's limit on the vertices of one polygon.
    static constexpr std::size_t MAX_POLYGON_VERTICES = b2_maxPolygonVertices;

    // Keeps the points without repeats and without points on the line of their neighbours, counter-clockwise in
    // the sense makeCCW gives. Nothing left after the merging is "Mod by 0 Error.".
    explicit PolyDecompBayazit(std::vector<Point> points);

    // The point (i + n) mod n; with no points "Mod by 0 Error.".
    const Point& at(rt::Int i) const;
    bool isReflex(rt::Int i) const;
    // Calls back once per convex piece, smaller piece first, depth first.
    void decompose(const Callback& callback) const;
    PolyDecompBayazit polyFromRange(rt::Int lower, rt::Int upper) const;

    static rt::Float area(const Point& a, const Point& b, const Point& c);
    static bool left(const Point& a, const Point& b, const Point& c) { return area(a, b, c) > 0; }
    static bool leftOn(const Point& a, const Point& b, const Point& c) { return area(a, b, c) >= 0; }
    static bool right(const Point& a, const Point& b, const Point& c) { return area(a, b, c) < 0; }
    static bool rightOn(const Point& a, const Point& b, const Point& c) { return area(a, b, c) <= 0; }
    static rt::Float sqdist(const Point& a, const Point& b);
    // Where the infinite lines p1-p2 and q1-q2 meet; null when they are parallel.
    static std::shared_ptr<Point> getIntersection(const Point& p1, const Point& p2, const Point& q1, const Point& q2);
    // The same without allocating, for the decomposition's inner loops: false when parallel, else the point.
    static std::optional<Point> intersection(const Point& p1, const Point& p2, const Point& q1, const Point& q2);

    // A convex polygon cut into fans of at most maxVertices points each (the first point shared by all); a
    // polygon that fits is returned whole.
    static std::vector<std::vector<Point>> splitConvex(const std::vector<Point>& convex,
                                                       std::size_t maxVertices = MAX_POLYGON_VERTICES);
    // The convex pieces of an outline, each of at most maxVertices points; an outline that leaves nothing to cut
    // gives no piece (traced) instead of an error.
    static std::vector<std::vector<Point>> convexPieces(const std::vector<Point>& outline,
                                                        std::size_t maxVertices = MAX_POLYGON_VERTICES);
    // Box2D polygons of the pieces (already in physics units), scaled by `scale` about the origin; a piece Box2D
    // cannot use is skipped with a trace.
    static std::vector<std::shared_ptr<b2PolygonShape>> polygonShapes(const std::vector<std::vector<Point>>& pieces,
                                                                      rt::Float scale = 1);

    std::vector<Point> points;

private:
    struct Budget {
        rt::Int cuts;
        bool traced = false;
    };

    PolyDecompBayazit() = default;
    void combineClosePoints();
    void combineColinearPoints();
    void makeCCW();
    void decompose(const Callback& callback, rt::Int depth, Budget& budget) const;
};

}  // namespace tindral::utils

/*
 * Cuts a polygon outline into convex pieces and turns such pieces into Box2D shapes. Construction
 * cleans the outline and fixes its winding, which the left and right tests of the cutting step
 * depend on. decompose then finds a reflex vertex, builds two smaller polygons through the same
 * constructor and recurses until a piece has no reflex vertex, which goes to the callback.
 * convexPieces collects those pieces within a vertex limit, and polygonShapes scales and checks
 * them for physics.
 */
#include "tindral/utils/PolyDecompBayazit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "tindral/physics/PolygonCheck.h"

namespace tindral::utils {

namespace {

constexpr rt::TracePlace HERE{"com/tindral/utils/PolyDecompBayazit", "com.tindral.utils.PolyDecompBayazit"};
// Starting value of the nearest-hit searches, so that the first hit at a smaller distance replaces
// it.
constexpr rt::Float MAX_FLOAT = std::numeric_limits<rt::Float>::max();
// A cut goes at most this deep; well-formed outlines of hundreds of points stay far below it.
constexpr rt::Int MAX_DEPTH = 256;

}  // namespace

// The order matters. A repeated corner makes an edge of no length, which the colinear pass takes
// for parallel: in A, B, B, C it would drop both copies of B, so repeats go first. Winding is
// judged last, on the cleaned points.
PolyDecompBayazit::PolyDecompBayazit(std::vector<Point> initial) : points(std::move(initial)) {
    combineClosePoints();
    combineColinearPoints();
    makeCCW();
}

const PolyDecompBayazit::Point& PolyDecompBayazit::at(rt::Int i) const {
    const auto n = static_cast<rt::Int>(points.size());
    if (n == 0) throw rt::TextError{"Mod by 0 Error."};
    // The second addition and modulo bring negative indices into range: with n = 5, i = -1 gives
    // -1 + 5 = 4, the last point.
    return points[static_cast<std::size_t>(((i % n) + n) % n)];
}

// Twice the signed area of the triangle; callers use its sign to tell the side of line a-b on
// which c lies. For (0,0), (1,0), (0,1) it is 1, so c is to the left.
rt::Float PolyDecompBayazit::area(const Point& a, const Point& b, const Point& c) {
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

rt::Float PolyDecompBayazit::sqdist(const Point& a, const Point& b) {
    const rt::Float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

std::optional<PolyDecompBayazit::Point> PolyDecompBayazit::intersection(const Point& p1, const Point& p2,
                                                                        const Point& q1, const Point& q2) {
    const rt::Float a1 = p2.y - p1.y, b1 = p1.x - p2.x, c1 = a1 * p1.x + b1 * p1.y;
    const rt::Float a2 = q2.y - q1.y, b2 = q1.x - q2.x, c2 = a2 * q1.x + b2 * q1.y;
    const rt::Float det = a1 * b2 - a2 * b1;
    // Each line is held as a*x + b*y = c and the pair is solved by determinants. The negated
    // comparison also sends a NaN determinant down the parallel path.
    if (!(std::abs(det) > EPS)) return std::nullopt;
    return Point((b2 * c1 - b1 * c2) / det, (a1 * c2 - a2 * c1) / det);
}

std::shared_ptr<PolyDecompBayazit::Point> PolyDecompBayazit::getIntersection(const Point& p1, const Point& p2,
                                                                             const Point& q1, const Point& q2) {
    const auto p = intersection(p1, p2, q1, q2);
    return p ? std::make_shared<Point>(*p) : nullptr;
}

// A right turn is an inward corner only while the points run counter-clockwise; a straight corner
// does not count.
bool PolyDecompBayazit::isReflex(rt::Int i) const {
    return right(at(i - 1), at(i), at(i + 1));
}

// Compares each point with its successor, the last with the first, and keeps the last of a run of
// repeats. A lone point is its own successor and is dropped. Results go to a separate list because
// at() still reads the old one.
void PolyDecompBayazit::combineClosePoints() {
    std::vector<Point> kept;
    // Room for the midpoint a cut may append, so that a piece is made with one allocation.
    kept.reserve(points.size() + 1);
    const auto n = static_cast<rt::Int>(points.size());
    for (rt::Int i = 0; i < n; ++i) {
        if (sqdist(at(i), at(i + 1)) > EPS) kept.push_back(at(i));
    }
    points = std::move(kept);
}

// Drops a point when the edges before and after it are parallel, judged by its neighbours before
// this pass. Two points alone give the same line twice, so both go and makeCCW then throws on the
// empty list.
void PolyDecompBayazit::combineColinearPoints() {
    std::vector<Point> kept;
    // Room for the midpoint a cut may append, so that a piece is made with one allocation.
    kept.reserve(points.size() + 1);
    const auto n = static_cast<rt::Int>(points.size());
    for (rt::Int i = 0; i < n; ++i) {
        if (intersection(at(i - 1), at(i), at(i), at(i + 1))) kept.push_back(at(i));
    }
    points = std::move(kept);
}

// The lowest point, rightmost on a tie, is an extreme corner of the outline, so the turn there
// shows the winding of a simple polygon. Anything but a left turn reverses the list.
void PolyDecompBayazit::makeCCW() {
    rt::Int k = 0;
    const auto n = static_cast<rt::Int>(points.size());
    if (n >= 2) {
        for (rt::Int i = 1; i < n; ++i) {
            const Point& p = points[static_cast<std::size_t>(i)];
            const Point& best = points[static_cast<std::size_t>(k)];
            if (p.y < best.y || (p.y == best.y && p.x > best.x)) k = i;
        }
    }
    if (!left(at(k - 1), at(k), at(k + 1))) std::reverse(points.begin(), points.end());
}

// Copies the points from lower to upper, both included, passing the end of the list when lower is
// not below upper: with n = 6, (4, 1) takes 4, 5, 0, 1. The constructor cleans the copy, so its
// indices need not match the source and it can throw.
PolyDecompBayazit PolyDecompBayazit::polyFromRange(rt::Int lower, rt::Int upper) const {
    std::vector<Point> range;
    const auto n = static_cast<rt::Int>(points.size());
    range.reserve(points.size() + 1);
    const auto take = [&](rt::Int from, rt::Int to) {
        for (rt::Int k = std::max<rt::Int>(from, 0); k <= to && k < n; ++k) range.push_back(points[k]);
    };
    if (lower < upper) {
        take(lower, upper);
    } else {
        take(lower, n - 1);
        take(0, upper);
    }
    return PolyDecompBayazit(std::move(range));
}

void PolyDecompBayazit::decompose(const Callback& callback) const {
    // One budget is passed by reference through the whole recursion, so all branches draw on it:
    // an outline of 10 points gets 104 cuts.
    Budget budget{4 * static_cast<rt::Int>(points.size()) + 64};
    decompose(callback, 0, budget);
}

void PolyDecompBayazit::decompose(const Callback& callback, rt::Int depth, Budget& budget) const {
    const auto n = static_cast<rt::Int>(points.size());
    if (n < 3) return;
    rt::Int i = 0;
    while (i < n && !isReflex(i)) ++i;
    if (i == n) {
        // Below the top level this piece is a temporary of its parent's call, so a callback must
        // copy what it wants to keep.
        callback(*this);
        return;
    }
    // Convex pieces have returned by now and cost nothing. The traced flag limits the message to
    // one per outline, however many branches give up.
    if (depth >= MAX_DEPTH || --budget.cuts < 0) {
        if (!budget.traced)
            rt::trace(HERE.at(0, "decompose"),
                      "Polygon decomposition gave up on an outline it cannot cut; pieces skipped");
        budget.traced = true;
        return;
    }

    rt::Float lowerDist = MAX_FLOAT, upperDist = MAX_FLOAT;
    std::optional<Point> lowerInt, upperInt;
    rt::Int lowerIndex = 0, upperIndex = 0;
    for (rt::Int j = 0; j < n; ++j) {
        // Extends edge i-1 to i past vertex i and looks for a boundary edge j-1 to j crossing it
        // from right to left. One end is tested strictly and the other not, so a line through a
        // vertex is not counted on both its edges. The right() test keeps hits ahead of vertex i,
        // and the nearest wins.
        if (left(at(i - 1), at(i), at(j)) && rightOn(at(i - 1), at(i), at(j - 1))) {
            const auto p = intersection(at(i - 1), at(i), at(j), at(j - 1));
            if (p && right(at(i + 1), at(i), *p)) {
                const rt::Float d = sqdist(at(i), *p);
                if (d < lowerDist) {
                    lowerDist = d;
                    lowerInt = p;
                    lowerIndex = j;
                }
            }
        }
        // The mirror search, extending edge i+1 to i backwards past vertex i; here the index kept
        // is the start of the edge that was hit.
        if (left(at(i + 1), at(i), at(j + 1)) && rightOn(at(i + 1), at(i), at(j))) {
            const auto p = intersection(at(i + 1), at(i), at(j), at(j + 1));
            if (p && left(at(i - 1), at(i), *p)) {
                const rt::Float d = sqdist(at(i), *p);
                if (d < upperDist) {
                    upperDist = d;
                    upperInt = p;
                    upperIndex = j;
                }
            }
        }
    }

    // Pieces that cannot be built (all their points merged away) or cut are skipped; the rest goes on.
    try {
        std::vector<PolyDecompBayazit> pieces;
        // Both extensions hit the same edge, with no vertex between them to cut to. For (0,0),
        // (8,0), (8,6), (4,2), (0,6) the reflex vertex is 3, the hits are (2,0) and (6,0), and the
        // cut ends at (4,0), giving two convex quadrilaterals.
        if (lowerIndex == (upperIndex + 1) % n) {
            // An index left at 0 by a search without a hit can still pass the test above, so both
            // points must exist before they are read.
            if (!lowerInt || !upperInt) {
                rt::trace(HERE.at(0, "decompose"),
                          "Polygon decomposition found no cut at a reflex vertex; piece skipped");
                return;
            }
            const Point p{(lowerInt->x + upperInt->x) * 0.5, (lowerInt->y + upperInt->y) * 0.5};
            PolyDecompBayazit lowerPoly = polyFromRange(i, upperIndex);
            lowerPoly.points.push_back(p);
            PolyDecompBayazit upperPoly = polyFromRange(lowerIndex, i);
            upperPoly.points.push_back(p);
            pieces.push_back(std::move(lowerPoly));
            pieces.push_back(std::move(upperPoly));
        } else {
            // Unwraps the range so that the loop can cross the end of the list: with n = 6, lower
            // 4 and upper 1 become 4 to 7, which tries 4, 5, 0, 1.
            if (upperIndex < lowerIndex) upperIndex += n;
            rt::Int bestIndex = 0;
            rt::Float closestDist = MAX_FLOAT;
            for (rt::Int j = lowerIndex; j <= upperIndex; ++j) {
                if (leftOn(at(i - 1), at(i), at(j)) && rightOn(at(i + 1), at(i), at(j))) {
                    const rt::Float d = sqdist(at(i), at(j));
                    if (d < closestDist) {
                        closestDist = d;
                        bestIndex = j % n;
                    }
                }
            }
            // The halves share both ends of the diagonal, so vertex i and the chosen vertex appear
            // in each.
            pieces.push_back(polyFromRange(i, bestIndex));
            pieces.push_back(polyFromRange(bestIndex, i));
        }
        // On equal counts the second piece goes first.
        const bool lowerFirst = pieces[0].points.size() < pieces[1].points.size();
        pieces[lowerFirst ? 0 : 1].decompose(callback, depth + 1, budget);
        pieces[lowerFirst ? 1 : 0].decompose(callback, depth + 1, budget);
    } catch (const rt::TextError& e) {
        rt::trace(HERE.at(0, "decompose"), "Polygon decomposition skipped a piece: " + e.text);
    }
}

std::vector<std::vector<PolyDecompBayazit::Point>> PolyDecompBayazit::splitConvex(const std::vector<Point>& convex,
                                                                                  std::size_t maxVertices) {
    // With fewer than 3 the end index below would not pass start, and the loop would not advance.
    maxVertices = std::max<std::size_t>(maxVertices, 3);
    if (convex.size() <= maxVertices) return {convex};
    std::vector<std::vector<Point>> out;
    // Fans around the first point: each takes maxVertices - 1 edges of the outline.
    std::size_t start = 1;
    while (start + 1 < convex.size()) {
        // With 10 points and a limit of 8 the first fan is 0, 1 to 7 and the second 0, 7, 8, 9;
        // starting again at the previous end leaves no gap between fans.
        const std::size_t end = std::min(convex.size() - 1, start + maxVertices - 2);
        std::vector<Point> piece{convex[0]};
        for (std::size_t k = start; k <= end; ++k) piece.push_back(convex[k]);
        out.push_back(std::move(piece));
        start = end;
    }
    return out;
}

std::vector<std::vector<PolyDecompBayazit::Point>> PolyDecompBayazit::convexPieces(const std::vector<Point>& outline,
                                                                                   std::size_t maxVertices) {
    std::vector<std::vector<Point>> out;
    try {
        PolyDecompBayazit poly(outline);
        poly.decompose([&](const PolyDecompBayazit& piece) {
            for (auto& part : splitConvex(piece.points, maxVertices)) out.push_back(std::move(part));
        });
    } catch (const rt::TextError& e) {
        rt::trace(HERE.at(0, "convexPieces"), "Polygon decomposition skipped an outline: " + e.text);
    }
    return out;
}

std::vector<std::shared_ptr<b2PolygonShape>> PolyDecompBayazit::polygonShapes(
    const std::vector<std::vector<Point>>& pieces, rt::Float scale) {
    std::vector<std::shared_ptr<b2PolygonShape>> out;
    for (const auto& piece : pieces) {
        for (const auto& part : splitConvex(piece)) {
            std::vector<b2Vec2> vertices;
            for (const auto& p : part) {
                vertices.emplace_back(static_cast<float>(p.x * scale), static_cast<float>(p.y * scale));
            }
            // The check runs on the scaled floats that Box2D will get, since narrowing from double
            // can bring distinct points together.
            if (auto problem = physics::PolygonCheck::problem(vertices)) {
                rt::trace(HERE.at(0, "polygonShapes"), "Skipping a polygon piece Box2D cannot use: " + *problem);
                continue;
            }
            out.push_back(physics::PolygonCheck::make(vertices));
        }
    }
    return out;
}

}  // namespace tindral::utils

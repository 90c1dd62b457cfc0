/*
 * Splits outlines into convex pieces and judges the result with geometry helpers kept apart from
 * the decomposer's own steps. Small shapes are compared point by point, including the clean-up
 * done by the constructor. Larger concave outlines are checked by total area and a grid of sample
 * points, so the exact cuts stay free to change. Damaged outlines have to finish and give pieces
 * of bounded size, and the last tests follow pieces on into Box2D shapes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "tindral/utils/PolyDecompBayazit.h"

namespace polydecomp_test {

using tindral::utils::PolyDecompBayazit;
using P = PolyDecompBayazit::Point;
using Outline = std::vector<P>;

// Copies the points of the pieces in the order the callback receives them; tests that name exact
// pieces depend on that order.
std::vector<Outline> piecesOf(const Outline& outline) {
    std::vector<Outline> out;
    PolyDecompBayazit(outline).decompose([&](const PolyDecompBayazit& piece) { out.push_back(piece.points); });
    return out;
}

// Shoelace sum, positive for a counter-clockwise outline with y pointing up. The modulo joins the
// last point to the first. The unit square gives 0 + 1 + 1 + 0 = 2, halved to 1.
double signedArea(const Outline& poly) {
    double a = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const P& p = poly[i];
        const P& q = poly[(i + 1) % poly.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5;
}

// Looks at the turn at each run of three neighbouring points: turns to both sides mean a dent.
// Winding does not matter, and turns within 1e-9 of straight count for neither side, so rounding
// noise does not fail a piece.
bool convex(const Outline& poly) {
    const std::size_t n = poly.size();
    bool pos = false, neg = false;
    for (std::size_t i = 0; i < n; ++i) {
        const double c = PolyDecompBayazit::area(poly[i], poly[(i + 1) % n], poly[(i + 2) % n]);
        pos = pos || c > 1e-9;
        neg = neg || c < -1e-9;
    }
    return !(pos && neg);
}

// Inside-or-on test of a point against a convex polygon of either winding.
bool insideConvex(const Outline& poly, const P& p) {
    bool pos = false, neg = false;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const double c = PolyDecompBayazit::area(poly[i], poly[(i + 1) % poly.size()], p);
        pos = pos || c > 1e-9;
        neg = neg || c < -1e-9;
    }
    return !(pos && neg);
}

// Even-odd test: each side that crosses the height of p to its right flips the answer. The strict
// comparison on both ends skips level sides, which also keeps the division away from zero. Index j
// trails i and starts at the last point, which closes the outline.
bool insideOutline(const Outline& poly, const P& p) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x) {
            in = !in;
        }
    }
    return in;
}

// A comb of `teeth` notches: 4 * teeth + 2 points, concave at every notch.
Outline comb(int teeth) {
    // Teeth are 2 wide and reach from y 10 down to y 0, and the notch beside each ends at y 6.
    // That is 2 * 10 + 2 * 4 = 28 of area per tooth, and comb(16) spans x from 0 to 64.
    Outline out;
    for (int t = 0; t < teeth; ++t) {
        out.push_back({t * 4.0, 0});
        out.push_back({t * 4.0 + 2, 0});
        out.push_back({t * 4.0 + 2, 6});
        out.push_back({t * 4.0 + 4, 6});
    }
    out.push_back({teeth * 4.0, 0});
    out.push_back({teeth * 4.0, 10});
    out.push_back({0, 10});
    return out;
}

TEST(PolyDecompBayazit, NormalisesItsPoints) {
    struct Case {
        const char* name;
        Outline in;
        Outline kept;
    } cases[] = {
        {"counter-clockwise square stays", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"other winding is reversed", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {{1, 0}, {1, 1}, {0, 1}, {0, 0}}},
        {"point on a side is dropped", {{0, 0}, {0.5, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"repeated point is dropped", {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
    };
    // These outlines are convex once normalised, so the decomposition must hand back a single
    // piece with exactly the kept points. Reversing changes the start as well: the last input
    // point comes first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PolyDecompBayazit poly(c.in);
        EXPECT_EQ(poly.points, c.kept);
        const auto pieces = piecesOf(c.in);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0], c.kept);
    }
}

TEST(PolyDecompBayazit, NothingLeftIsModByZero) {
    // Points on one line, repeats, one or two points and no points at all leave nothing to build a
    // polygon from. The constructor itself must throw, so reaching the line after it is the
    // failure.
    const Outline cases[] = {{{0, 0}, {1, 1}, {2, 2}}, {{3, 3}}, {{0, 0}, {1, 0}}, {}, {{1, 1}, {1, 1}, {1, 1}}};
    for (const auto& c : cases) {
        try {
            PolyDecompBayazit poly(c);
            ADD_FAILURE() << "constructed with " << poly.points.size() << " points";
        } catch (const rt::TextError& e) {
            EXPECT_EQ(e.text, "Mod by 0 Error.");
        }
    }
}

TEST(PolyDecompBayazit, LShapeCutsAtItsReflexCorner) {
    // The corner at (1,1) turns inward and is joined to (0,0). Both ends of the cut appear in both
    // pieces, so 6 points become 4 + 4. The reversed outline is turned back by the constructor and
    // must give the same pieces in the same order.
    const Outline l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    Outline reversed(l.rbegin(), l.rend());
    for (const auto& outline : {l, reversed}) {
        const auto pieces = piecesOf(outline);
        EXPECT_EQ(pieces, (std::vector<Outline>{{{0, 0}, {2, 0}, {2, 1}, {1, 1}}, {{1, 1}, {1, 2}, {0, 2}, {0, 0}}}));
    }
}

TEST(PolyDecompBayazit, ConcaveOutlineIsCoveredExactlyByConvexPieces) {
    const Outline outlines[] = {comb(16), comb(3), {{0, 0}, {10, 0}, {10, 10}, {5, 4}, {0, 10}},
                                {{0, 0}, {6, 0}, {6, 6}, {4, 6}, {4, 2}, {2, 2}, {2, 6}, {0, 6}}};
    for (const auto& outline : outlines) {
        SCOPED_TRACE(outline.size());
        const auto pieces = piecesOf(outline);
        ASSERT_FALSE(pieces.empty());
        double sum = 0;
        for (const auto& piece : pieces) {
            EXPECT_TRUE(convex(piece));
            sum += std::abs(signedArea(piece));
        }
        // Absolute areas keep the comparison independent of winding. Overlapping pieces would push
        // the sum above the area of the outline.
        EXPECT_NEAR(sum, std::abs(signedArea(outline)), 1e-9);
        // Areas adding up, every piece inside and every sample point covered: no overlaps, no gaps.
        for (double y = 0.25; y < 10; y += 0.5) {
            // Samples lie at odd quarters and so miss the upright and level sides, which are on
            // whole numbers; there the even-odd test would depend on the side. A sample on a cut
            // counts as inside both neighbours. The range fits comb(16), and for narrower outlines
            // the samples beyond must stay uncovered.
            for (double x = 0.25; x < 64; x += 0.5) {
                const P p{x, y};
                bool covered = false;
                for (const auto& piece : pieces) covered = covered || insideConvex(piece, p);
                EXPECT_EQ(covered, insideOutline(outline, p)) << x << "," << y;
            }
        }
    }
}

TEST(PolyDecompBayazit, DamagedOutlinesEndAndYieldUsablePieces) {
    const Outline cases[] = {
        {{0, 0}, {4, 4}, {4, 0}, {0, 4}},                          // crossing itself
        {{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}},                  // touching itself
        {{0, 0}, {4, 0}, {4, 0}, {4, 4}, {0, 0}, {0, 4}, {0, 0}},  // repeats and a return to the start
        {{0, 0}, {8, 0}, {0, 0}, {8, 8}, {0, 8}},                  // doubling back
        {{0, 0}, {5, 0}, {5, 5}, {1e308, 1e308}, {0, 5}},
        {{0, 0}, {5, 0}, {NAN, 1}, {5, 5}, {0, 5}, {2, 3}},
        {{0, 0}, {1e-300, 0}, {1e-300, 1e-300}, {3, 2}, {0, 1e-300}},
    };
    // Pieces that cannot become shapes are reported by trace, and the capture takes those lines
    // in.
    rt::TraceCapture quiet;
    for (const auto& outline : cases) {
        // No exact pieces are expected here. The calls have to return without throwing, and no
        // piece may exceed the 8 points a Box2D polygon can hold.
        const auto pieces = PolyDecompBayazit::convexPieces(outline);
        for (const auto& piece : pieces) EXPECT_LE(piece.size(), 8u);
        PolyDecompBayazit::polygonShapes(pieces, 0.1);
    }
}

TEST(PolyDecompBayazit, LargeConvexPiecesAreSplitForBox2D) {
    Outline circle;
    // The step of 0.314159 is close to a twentieth of a full turn, giving 20 points on a circle of
    // radius 10. Such a polygon divides into 18 triangles and a piece of 8 points holds 6 of them,
    // hence 18 / 6 = 3 pieces.
    for (int k = 0; k < 20; ++k) circle.push_back({std::cos(k * 0.314159) * 10, std::sin(k * 0.314159) * 10});
    const auto pieces = PolyDecompBayazit::splitConvex(circle);
    ASSERT_EQ(pieces.size(), 3u);  // 8 + 8 + 6 points, sharing the first point and an edge each
    double sum = 0;
    for (const auto& piece : pieces) {
        EXPECT_LE(piece.size(), 8u);
        sum += signedArea(piece);
    }
    EXPECT_NEAR(sum, signedArea(circle), 1e-9);
    EXPECT_EQ(PolyDecompBayazit::polygonShapes({circle}, 0.1).size(), 3u);
    // Exactly 8 points is still within the limit, so the outline stays whole.
    EXPECT_EQ(PolyDecompBayazit::splitConvex(Outline(circle.begin(), circle.begin() + 8)).size(), 1u);
}

TEST(PolyDecompBayazit, PieceBox2DCannotUseIsSkippedWithATrace) {
    rt::TraceCapture trace;
    // The second triangle has sides of 0.0001, too small for Box2D to make a polygon from. It is
    // left out with a message while the first one still becomes a shape, so one bad piece does not
    // cost the rest.
    const std::vector<Outline> pieces{{{0, 0}, {1, 0}, {1, 1}}, {{0, 0}, {0.0001, 0}, {0, 0.0001}}};
    EXPECT_EQ(PolyDecompBayazit::polygonShapes(pieces, 1).size(), 1u);
    EXPECT_NE(trace.text().find("Skipping a polygon piece Box2D cannot use"), std::string::npos);
}

}  // namespace polydecomp_test

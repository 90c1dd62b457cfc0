#include "tindral/physics/PolygonCheck.h"

#include <algorithm>
#include <cmath>

namespace tindral::physics {

namespace {

double cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
           (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// The strictly convex hull (collinear points dropped), counter-clockwise.
std::vector<b2Vec2> hullOf(std::vector<b2Vec2> points) {
    std::sort(points.begin(), points.end(),
              [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<b2Vec2> hull(points.size() * 2);
    std::size_t k = 0;
    for (const auto& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    hull.resize(k > 0 ? k - 1 : 0);
    return hull;
}

// Box2D welds points closer than half the linear slop.
constexpr float WELD = 0.5f * b2_linearSlop;

// Box2D's polygon set-up in its own single-precision steps (hull search from the right-most point, then the
// edges and the centroid's area), answering whether it would succeed: where it would not, it aborts the
// program. Far-out or nearly straight outlines that pass the checks in double precision can still fail here.
bool acceptedByBox2D(const std::vector<b2Vec2>& ps) {
    const int n = static_cast<int>(ps.size());
    int i0 = 0;
    float x0 = ps[0].x;
    for (int i = 1; i < n; ++i) {
        const float x = ps[i].x;
        if (x > x0 || (x == x0 && ps[i].y < ps[i0].y)) {
            i0 = i;
            x0 = x;
        }
    }
    int hull[b2_maxPolygonVertices];
    int m = 0;
    for (int ih = i0;;) {
        if (m >= b2_maxPolygonVertices) return false;
        hull[m] = ih;
        int ie = 0;
        for (int j = 1; j < n; ++j) {
            if (ie == ih) {
                ie = j;
                continue;
            }
            const b2Vec2 r = ps[ie] - ps[hull[m]];
            const b2Vec2 v = ps[j] - ps[hull[m]];
            const float c = b2Cross(r, v);
            if (c < 0.0f) ie = j;
            if (c == 0.0f && v.LengthSquared() > r.LengthSquared()) ie = j;
        }
        ++m;
        ih = ie;
        if (ie == i0) break;
    }
    if (m < 3) return false;
    b2Vec2 vs[b2_maxPolygonVertices];
    for (int i = 0; i < m; ++i) vs[i] = ps[hull[i]];
    for (int i = 0; i < m; ++i) {
        const b2Vec2 edge = vs[i + 1 < m ? i + 1 : 0] - vs[i];
        if (!(edge.LengthSquared() > b2_epsilon * b2_epsilon)) return false;
    }
    float area = 0.0f;
    const b2Vec2 s = vs[0];
    for (int i = 0; i < m; ++i) {
        const b2Vec2 e1 = vs[i] - s;
        const b2Vec2 e2 = (i + 1 < m ? vs[i + 1] : vs[0]) - s;
        area += 0.5f * b2Cross(e1, e2);
    }
    return area > b2_epsilon;
}

// The polygon Box2D would build, or why it cannot: the welded points' strictly convex hull, with corners that lie
// within the weld distance of the line through their neighbours dropped as well. Box2D's own hull search works
// in single precision and can cycle on such nearly straight corners, so it is only ever handed this hull.
std::vector<b2Vec2> safeHull(const std::vector<b2Vec2>& vertices, std::string& why) {
    const auto n = vertices.size();
    if (n < 3) return why = "fewer than 3 vertices", std::vector<b2Vec2>{};
    if (n > static_cast<std::size_t>(b2_maxPolygonVertices)) {
        return why = "more than " + std::to_string(b2_maxPolygonVertices) + " vertices", std::vector<b2Vec2>{};
    }
    for (const auto& v : vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return why = "a vertex is not a finite number", std::vector<b2Vec2>{};
    }
    std::vector<b2Vec2> unique;
    for (const auto& v : vertices) {
        bool seen = false;
        for (const auto& u : unique) seen = seen || b2DistanceSquared(v, u) < WELD * WELD;
        if (!seen) unique.push_back(v);
    }
    if (unique.size() < 3) return why = "vertices too close together", std::vector<b2Vec2>{};
    auto hull = hullOf(unique);
    const auto straight = [&](std::size_t i) {
        const b2Vec2& a = hull[(i + hull.size() - 1) % hull.size()];
        const b2Vec2& b = hull[(i + 1) % hull.size()];
        const double length = std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
        return std::abs(cross(a, b, hull[i])) <= WELD * length;
    };
    for (std::size_t i = 0; hull.size() >= 3 && i < hull.size();) {
        if (straight(i)) {
            hull.erase(hull.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    if (hull.size() < 3 || !acceptedByBox2D(hull)) return why = "vertices on one line", std::vector<b2Vec2>{};
    double area = 0;
    for (std::size_t i = 0; i < hull.size(); ++i) area += cross(hull[0], hull[i], hull[(i + 1) % hull.size()]);
    if (area * 0.5 <= b2_epsilon) return why = "no area", std::vector<b2Vec2>{};
    // Convex: every point is a corner of the hull or lies on one of its edges.
    for (const auto& p : unique) {
        bool onHull = false;
        for (std::size_t i = 0; i < hull.size() && !onHull; ++i) {
            const b2Vec2& a = hull[i];
            const b2Vec2& b = hull[(i + 1) % hull.size()];
            const double length = std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
            onHull = std::abs(cross(a, b, p)) <= 2 * WELD * length;
        }
        if (!onHull) return why = "not convex", std::vector<b2Vec2>{};
    }
    return hull;
}

}  // namespace

std::optional<std::string> PolygonCheck::problem(const std::vector<b2Vec2>& vertices) {
    std::string why;
    if (safeHull(vertices, why).empty()) return why;
    return std::nullopt;
}

std::shared_ptr<b2PolygonShape> PolygonCheck::make(const std::vector<b2Vec2>& vertices) {
    std::string why;
    const auto hull = safeHull(vertices, why);
    if (hull.empty()) return nullptr;
    auto shape = std::make_shared<b2PolygonShape>();
    shape->Set(hull.data(), static_cast<int32>(hull.size()));
    return shape;
}

}  // namespace tindral::physics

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

}  // namespace

std::optional<std::string> PolygonCheck::problem(const std::vector<b2Vec2>& vertices) {
    const auto n = vertices.size();
    if (n < 3) return "fewer than 3 vertices";
    if (n > static_cast<std::size_t>(b2_maxPolygonVertices)) {
        return "more than " + std::to_string(b2_maxPolygonVertices) + " vertices";
    }
    for (const auto& v : vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return "a vertex is not a finite number";
    }
    // Box2D welds points closer than half the linear slop.
    const float weld = 0.5f * b2_linearSlop;
    std::vector<b2Vec2> unique;
    for (const auto& v : vertices) {
        bool seen = false;
        for (const auto& u : unique) seen = seen || b2DistanceSquared(v, u) < weld * weld;
        if (!seen) unique.push_back(v);
    }
    if (unique.size() < 3) return "vertices too close together";
    const auto hull = hullOf(unique);
    if (hull.size() < 3) return "vertices on one line";
    double area = 0;
    for (std::size_t i = 0; i < hull.size(); ++i) area += cross(hull[0], hull[i], hull[(i + 1) % hull.size()]);
    if (area * 0.5 <= b2_epsilon) return "no area";
    // Convex: every point is a corner of the hull or lies on one of its edges.
    for (const auto& p : unique) {
        bool onHull = false;
        for (std::size_t i = 0; i < hull.size() && !onHull; ++i) {
            const b2Vec2& a = hull[i];
            const b2Vec2& b = hull[(i + 1) % hull.size()];
            const double length = std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
            onHull = std::abs(cross(a, b, p)) <= weld * length;
        }
        if (!onHull) return "not convex";
    }
    return std::nullopt;
}

std::shared_ptr<b2PolygonShape> PolygonCheck::make(const std::vector<b2Vec2>& vertices) {
    if (problem(vertices)) return nullptr;
    auto shape = std::make_shared<b2PolygonShape>();
    shape->Set(vertices.data(), static_cast<int32>(vertices.size()));
    return shape;
}

}  // namespace tindral::physics

/*
 * Vets vertex lists before they become Box2D polygon shapes. The count, finiteness and spacing
 * tests come first because the winding and area pass builds on them. The shape maker runs the
 * whole check itself and returns null on a refusal, so its callers must test the result.
 */
#include "tindral/physics/B2Shapes.h"

#include <cmath>
#include <numbers>

#include "runtime/Trace.h"

namespace tindral::physics {

namespace {

// Positive when o, a, b turn counter-clockwise, negative when clockwise, 0 on one line.
double cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
    return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

// Always false, so a failed test can store its reason and return in one statement; reason may be
// null.
bool refuse(std::string* reason, const char* why) {
    if (reason) *reason = why;
    return false;
}

}  // namespace

bool isValidPolygon(const std::vector<b2Vec2>& v, std::string* reason) {
    const std::size_t n = v.size();
    if (n < 3) return refuse(reason, "fewer than 3 vertices");
    if (n > static_cast<std::size_t>(b2_maxPolygonVertices)) return refuse(reason, "more than 8 vertices");
    // Comparisons with NaN are false, so a NaN vertex could slip past the tests below.
    for (const b2Vec2& p : v) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return refuse(reason, "a vertex is not a number");
    }
    const float weld = 0.5f * b2_linearSlop;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (b2DistanceSquared(v[i], v[j]) < weld * weld) return refuse(reason, "two vertices coincide");
        }
    }
    // Every turn the same way (or straight on), and the turns adding up to one full winding.
    int sign = 0;
    // Turns of one sign alone would admit a star: a square's four turns of 90 degrees sum to 360,
    // a pentagram's five of 144 to 720.
    double turning = 0;
    double area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const b2Vec2& a = v[i];
        const b2Vec2& b = v[(i + 1) % n];
        const b2Vec2& c = v[(i + 2) % n];
        double w = cross(a, b, c);
        if (w != 0) {
            int s = w > 0 ? 1 : -1;
            if (sign != 0 && s != sign) return refuse(reason, "not convex");
            sign = s;
        }
        double e1 = std::atan2(double(b.y) - a.y, double(b.x) - a.x);
        double e2 = std::atan2(double(c.y) - b.y, double(c.x) - b.x);
        double turn = e2 - e1;
        while (turn > std::numbers::pi) turn -= 2 * std::numbers::pi;
        while (turn < -std::numbers::pi) turn += 2 * std::numbers::pi;
        turning += turn;
        // Shoelace sum: twice the area, negative for clockwise vertices, hence the abs and the
        // halving below.
        area += double(a.x) * b.y - double(b.x) * a.y;
    }
    if (sign == 0) return refuse(reason, "all vertices on one line");
    if (std::abs(std::abs(turning) - 2 * std::numbers::pi) > 1e-3) return refuse(reason, "not convex");
    if (std::abs(area) * 0.5 <= 4 * double(b2_epsilon)) return refuse(reason, "no area");
    return true;
}

std::shared_ptr<b2PolygonShape> makePolygon(const std::vector<b2Vec2>& vertices) {
    std::string reason;
    if (!isValidPolygon(vertices, &reason)) {
        RT_TRACE("Skipping an unusable polygon (" + reason + ")");
        return nullptr;
    }
    auto shape = std::make_shared<b2PolygonShape>();
    shape->Set(vertices.data(), static_cast<int32>(vertices.size()));
    return shape;
}

}  // namespace tindral::physics

/*
 * Converts the pixel data of shape records into Box2D shapes. Points are copied out of a record
 * list first; createCircle and createPolygon then move them to the frame's centre (a wireframe
 * stays where it is) and scale them to physics units. Input that cannot make a shape is traced and
 * gives an empty result, not an error. No state is kept between calls.
 */
#include "tindral/io/ShapeReader.h"

#include <algorithm>
#include <cmath>

#include "runtime/Number.h"
#include "runtime/Trace.h"
#include "tindral/Engine.h"
#include "tindral/physics/PolygonCheck.h"

namespace tindral::io {

namespace {

float units(rt::Float pixels) {
    return static_cast<float>(Engine::toPhysicalUnits(pixels));
}

// Positive when b turns counter-clockwise from a with y pointing up: (1, 0) and (0, 1) give 1. The
// factors are widened to rt::Float before they are multiplied.
rt::Float cross(const b2Vec2& a, const b2Vec2& b) {
    return rt::Float(a.x) * b.y - rt::Float(a.y) * b.x;
}

}  // namespace

platform::Point ShapeReader::readPoint(mbs::shape::MbsPoint& point) {
    return {point.getX(), point.getY()};
}

std::vector<platform::Point> ShapeReader::readPoints(::tindral::mbs::io::MbsListOf<mbs::shape::MbsPoint>& list) {
    std::vector<platform::Point> out;
    // The list is walked forward, so each point's coordinates are copied out before the next
    // object is asked for.
    for (rt::Int i = 0, n = list.length(); i < n; ++i) out.push_back(readPoint(*list.getNextObject()));
    return out;
}

std::shared_ptr<b2CircleShape> ShapeReader::createCircle(rt::Float r, rt::Float x, rt::Float y, rt::Float w,
                                                         rt::Float h) {
    // Moves the corner to the circle's centre (+r) and the origin to the frame's centre (-w/2) in
    // one step. With r = 16, x = 0 and w = 64, cx is 0 - (64 - 32) * 0.5 = -16. The default size
    // of -1 gives x + r + 0.5.
    rt::Float cx = x - (w - 2 * r) * 0.5, cy = y - (h - 2 * r) * 0.5;
    // Written as !(r > 0) so that NaN is refused along with zero and negative radii.
    if (!(r > 0) || !std::isfinite(r) || !std::isfinite(cx) || !std::isfinite(cy)) {
        RT_TRACE("Skipping a circle shape Box2D cannot use (radius " + rt::floatToString(r) + ")");
        return nullptr;
    }
    auto shape = std::make_shared<b2CircleShape>();
    shape->m_radius = units(r);
    shape->m_p.Set(units(cx), units(cy));
    return shape;
}

ShapeReader::Created ShapeReader::createPolygon(const std::string& typeName, const std::vector<platform::Point>& points,
                                                rt::Int w, rt::Int h) {
    if (typeName == "MbsPolygon" || typeName == "MbsPolyRegion") {
        // An odd size loses its half pixel here: a width of 33 gives -16.5, which becomes -16.
        const rt::Int dx = rt::toInt(-w * 0.5), dy = rt::toInt(-h * 0.5);
        std::vector<b2Vec2> vertices;
        for (const auto& p : points) vertices.emplace_back(units(p.x + dx), units(p.y + dy));
        // The winding is put right before the check, so a list given in the opposite direction is
        // not refused for that alone.
        if (!CheckVertexDirection(vertices)) ReverseVertices(vertices);
        if (auto problem = physics::PolygonCheck::problem(vertices)) {
            RT_TRACE("Skipping a polygon Box2D cannot use: " + *problem);
            return {};
        }
        return physics::PolygonCheck::make(vertices);
    }
    if (typeName == "MbsWireframe") {
        const std::size_t n = points.size();
        if (n == 0) {
            RT_TRACE("Skipping a wireframe without points");
            return {};
        }
        std::vector<b2Vec2> v;
        for (const auto& p : points) v.emplace_back(units(p.x), units(p.y));
        auto chain = std::make_shared<EdgeChain>();
        // Measured over all the points, including those whose edge is left out below.
        chain->width = getWidth(v);
        chain->height = getHeight(v);
        // Two-sided edges, as the older Box2D made them; the ghost vertices are kept but one-sided collision
        // (which would use them) is not asked for.
        const float weld = 0.5f * b2_linearSlop;
        // The index wraps, so the last edge runs back to point 0. With four points, i = 0 joins
        // points 0 and 1 with ghosts 3 and 2. Adding n before taking 1 away keeps the unsigned
        // index from going below zero. A single point yields a chain without edges.
        for (std::size_t i = 0; i < n; ++i) {
            const b2Vec2& a = v[i];
            const b2Vec2& b = v[(i + 1) % n];
            if (b2DistanceSquared(a, b) < weld * weld) continue;  // no length: nothing to collide with
            auto edge = std::make_shared<b2EdgeShape>();
            edge->SetTwoSided(a, b);
            edge->m_vertex0 = v[(i + n - 1) % n];
            edge->m_vertex3 = v[(i + 2) % n];
            chain->edges.push_back(edge);
        }
        return chain;
    }
    return {};
}

// Null when nothing was made and also when an edge chain was made, so the caller cannot tell the
// two apart.
std::shared_ptr<b2PolygonShape> ShapeReader::asPolygon(const Created& created) {
    auto* p = std::get_if<std::shared_ptr<b2PolygonShape>>(&created);
    return p ? *p : nullptr;
}

std::shared_ptr<ShapeReader::EdgeChain> ShapeReader::asEdgeChain(const Created& created) {
    auto* p = std::get_if<std::shared_ptr<EdgeChain>>(&created);
    return p ? *p : nullptr;
}

// Looks at the turns in list order and lets the first non-zero one decide; the turns across the
// end of the list are not looked at. (0, 0), (1, 0), (1, 1) gives a cross product of 1, so true.
// Two points or fewer have no turn and count as right.
bool ShapeReader::CheckVertexDirection(const std::vector<b2Vec2>& v) {
    const std::size_t n = v.size();
    if (n <= 2) return true;
    for (std::size_t i = 0; i + 2 < n; ++i) {
        rt::Float w = cross(v[i + 1] - v[i], v[i + 2] - v[i + 1]);
        if (w != 0) return w > 0;
    }
    return true;
}

bool ShapeReader::EnsureCorrectVertexDirection(std::vector<b2Vec2>& v) {
    if (CheckVertexDirection(v)) return true;
    ReverseVertices(v);
    return false;
}

void ShapeReader::ReverseVertices(std::vector<b2Vec2>& v) {
    std::reverse(v.begin(), v.end());
}

namespace {

// The extent of one coordinate over the vertices; 0 without vertices.
template <class Get>
rt::Float extent(const std::vector<b2Vec2>& v, Get get) {
    // The first vertex seeds both bounds, so an empty list has to leave before it is read.
    if (v.empty()) return 0;
    rt::Float hi = get(v[0]), lo = hi;
    for (const b2Vec2& p : v) {
        hi = std::max(hi, rt::Float(get(p)));
        lo = std::min(lo, rt::Float(get(p)));
    }
    return hi - lo;
}

}  // namespace

rt::Float ShapeReader::getWidth(const std::vector<b2Vec2>& v) {
    return extent(v, [](const b2Vec2& p) { return p.x; });
}

rt::Float ShapeReader::getHeight(const std::vector<b2Vec2>& v) {
    return extent(v, [](const b2Vec2& p) { return p.y; });
}

}  // namespace tindral::io

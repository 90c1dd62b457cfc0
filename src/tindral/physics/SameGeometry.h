#pragma once

#include <box2d/box2d.h>

namespace tindral::physics {

// Whether two shapes have the same geometry: the type, and a polygon's vertices in order or a circle's centre
// and radius; shapes of the other types count as the same.
inline bool sameGeometry(const b2Shape& a, const b2Shape& b) {
    if (a.GetType() != b.GetType()) return false;
    if (a.GetType() == b2Shape::e_polygon) {
        const auto& p = static_cast<const b2PolygonShape&>(a);
        const auto& q = static_cast<const b2PolygonShape&>(b);
        if (p.m_count != q.m_count) return false;
        for (int i = 0; i < p.m_count; ++i) {
            if (p.m_vertices[i].x != q.m_vertices[i].x || p.m_vertices[i].y != q.m_vertices[i].y) return false;
        }
        return true;
    }
    if (a.GetType() == b2Shape::e_circle) {
        const auto& p = static_cast<const b2CircleShape&>(a);
        const auto& q = static_cast<const b2CircleShape&>(b);
        return p.m_radius == q.m_radius && p.m_p.x == q.m_p.x && p.m_p.y == q.m_p.y;
    }
    return true;
}

}  // namespace tindral::physics

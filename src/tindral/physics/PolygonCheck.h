#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <box2d/box2d.h>

namespace tindral::physics {

// Box2D stops the program on a polygon it cannot use (too many vertices, points that weld into fewer than
// three, no area), so every polygon from the game data is checked here before Box2D sees it.
class PolygonCheck {
public:
    PolygonCheck() = delete;

    // Why Box2D cannot take these vertices as a convex polygon, or nothing when it can. Accepted: 3 to
    // b2_maxPolygonVertices finite points, in either winding, convex (points on an edge allowed), with area.
    static std::optional<std::string> problem(const std::vector<b2Vec2>& vertices);

    // The polygon shape of the vertices; null when problem() has an objection.
    static std::shared_ptr<b2PolygonShape> make(const std::vector<b2Vec2>& vertices);
};

}  // namespace tindral::physics

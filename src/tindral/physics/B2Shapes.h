#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

namespace tindral::physics {

// Box2D aborts on polygons it cannot use, so every polygon is checked here first: 3 to 8 finite vertices, no two
// closer than Box2D welds them, convex (collinear neighbours allowed), winding once, and with an area Box2D
// accepts. The reason of a refusal goes to *reason.
bool isValidPolygon(const std::vector<b2Vec2>& vertices, std::string* reason = nullptr);

// A polygon shape of the vertices, or null with a trace naming the reason when they do not make a valid polygon.
std::shared_ptr<b2PolygonShape> makePolygon(const std::vector<b2Vec2>& vertices);

}  // namespace tindral::physics

#pragma once

#include <memory>
#include <vector>

#include "runtime/Class.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral::models::actor {

// One contact point of a collision: a Box2D world point (physics units) and the contact normal, pooled.
class CollisionPoint : public rt::Object {
public:
    RT_CLASS()

    static std::vector<std::shared_ptr<CollisionPoint>> freedCollisionPoints;

    // The last freed point with these values, or a new one.
    static std::shared_ptr<CollisionPoint> get(rt::Float x, rt::Float y, rt::Float normalX, rt::Float normalY);
    // Returns the point to the pool; a point already there is not added again.
    static void free(const std::shared_ptr<CollisionPoint>& p);
    static void resetStatics() { freedCollisionPoints.clear(); }

    CollisionPoint() = default;
    CollisionPoint(rt::Float x, rt::Float y, rt::Float normalX, rt::Float normalY)
        : x(x), y(y), normalX(normalX), normalY(normalY) {}

    rt::Float x = 0;
    rt::Float y = 0;
    rt::Float normalX = 0;
    rt::Float normalY = 0;

private:
    bool pooled = false;
};

}  // namespace tindral::models::actor

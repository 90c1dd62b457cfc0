#pragma once

#include <memory>
#include <vector>

#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral::models::actor {

// One contact point of a collision, pooled.
class CollisionPoint : public rt::Object {
public:
    static std::vector<std::shared_ptr<CollisionPoint>> freedCollisionPoints;
    static void resetStatics() { freedCollisionPoints.clear(); }

    rt::Float x = 0, y = 0, normalX = 0, normalY = 0;
};

}  // namespace tindral::models::actor

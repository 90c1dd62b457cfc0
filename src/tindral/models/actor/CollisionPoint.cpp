#include "tindral/models/actor/CollisionPoint.h"

namespace tindral::models::actor {

std::vector<std::shared_ptr<CollisionPoint>> CollisionPoint::freedCollisionPoints;

}  // namespace tindral::models::actor

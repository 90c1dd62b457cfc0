#include "tindral/models/actor/Collision.h"

namespace tindral::models::actor {

std::vector<std::shared_ptr<Collision>> Collision::recycledCollisions;

std::shared_ptr<Collision> Collision::get() {
    if (recycledCollisions.empty()) return std::make_shared<Collision>();
    auto c = std::move(recycledCollisions.back());
    recycledCollisions.pop_back();
    return c;
}

void Collision::resetStatics() {
    recycledCollisions.clear();
}

std::shared_ptr<Collision> Collision::switchData(const std::shared_ptr<Collision>& target) {
    target->thisActor = otherActor;
    target->otherActor = thisActor;
    target->thisShape = otherShape;
    target->otherShape = thisShape;
    target->thisCollidedWithTerrain = otherCollidedWithTerrain;
    target->otherCollidedWithTerrain = thisCollidedWithTerrain;
    target->linkedCollision = std::static_pointer_cast<Collision>(shared_from_this());
    linkedCollision = target;
    return target;
}

}  // namespace tindral::models::actor

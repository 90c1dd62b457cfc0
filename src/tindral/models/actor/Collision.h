#pragma once

#include <memory>
#include <vector>

#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral::physics {
class B2Fixture;
}
namespace tindral::models {
class Actor;
}

namespace tindral::models::actor {

// The pooled record handed to collision listeners: the two actors and shapes of one collision.
class Collision : public rt::Object {
public:
    static std::vector<std::shared_ptr<Collision>> recycledCollisions;

    // The last record of the pool, or a new one.
    static std::shared_ptr<Collision> get();
    static void resetStatics();

    // Copies this record into target with this and other swapped, links the two and returns target.
    std::shared_ptr<Collision> switchData(const std::shared_ptr<Collision>& target);

    std::shared_ptr<Actor> thisActor;
    std::shared_ptr<Actor> otherActor;
    // Observers of the fixtures; null in simple collision.
    physics::B2Fixture* thisShape = nullptr;
    physics::B2Fixture* otherShape = nullptr;
    bool thisCollidedWithTerrain = false;
    bool otherCollidedWithTerrain = false;
    std::weak_ptr<Collision> linkedCollision;
};

}  // namespace tindral::models::actor

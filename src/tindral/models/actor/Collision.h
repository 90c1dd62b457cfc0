#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "platform/geom/Rectangle.h"
#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Map.h"
#include "runtime/Object.h"
#include "runtime/Types.h"
#include "tindral/models/actor/CollisionPoint.h"

namespace tindral::physics {
class B2Fixture;
}
namespace tindral::models {
class Actor;
}
namespace tindral::models::collision {
class Mask;
}

namespace tindral::models::actor {

// One ongoing touch between two actors, seen from one of them ("this"), as collision listeners receive it. The
// simple system takes its records from a pool; records built from Box2D contacts live as long as their contact.
class Collision : public rt::Object {
public:
    RT_CLASS()

    using Points = rt::Array<std::shared_ptr<CollisionPoint>>;
    using Responses = rt::IntMap<std::shared_ptr<rt::IntMap<std::string>>>;

    static std::vector<std::shared_ptr<Collision>> recycledCollisions;
    // Group to group to response; "sensor" is the only response acted on.
    static std::shared_ptr<Responses> collisionResponses;

    // The last record of the pool, or a new one.
    static std::shared_ptr<Collision> get();
    // Clears the record and puts it in the pool.
    static void recycle(const std::shared_ptr<Collision>& c);
    // Disables the contact for this step when the two bodies' groups respond as sensors.
    static void preSolve(b2Contact* contact, const b2Manifold* oldManifold);
    // Keys: an actor type's groupID, a group's ID, else -1.
    static void addResponse(const rt::Dynamic& a, const rt::Dynamic& b, const std::string& response);
    static void resetStatics();

    Collision();

    void clear();
    // Copies this record into c with the sides swapped, shares the points array and links the two; null for null.
    std::shared_ptr<Collision> switchData(const std::shared_ptr<Collision>& c);

    bool thisFromTop = false;
    bool thisFromLeft = false;
    bool thisFromBottom = false;
    bool thisFromRight = false;
    bool thisCollidedWithActor = false;
    bool thisCollidedWithTile = false;
    bool thisCollidedWithSensor = false;
    bool thisCollidedWithTerrain = false;
    bool otherFromTop = false;
    bool otherFromLeft = false;
    bool otherFromBottom = false;
    bool otherFromRight = false;
    bool otherCollidedWithActor = false;
    bool otherCollidedWithTile = false;
    bool otherCollidedWithSensor = false;
    bool otherCollidedWithTerrain = false;
    std::shared_ptr<Points> points;
    std::shared_ptr<Actor> thisActor;
    std::shared_ptr<Actor> otherActor;
    // Observers of the fixtures; null in simple collision.
    physics::B2Fixture* thisShape = nullptr;
    physics::B2Fixture* otherShape = nullptr;
    std::shared_ptr<Actor> actorA;
    std::shared_ptr<Actor> actorB;
    // Null in the Box2D system.
    std::shared_ptr<collision::Mask> maskA;
    std::shared_ptr<collision::Mask> maskB;
    rt::Int groupA = 0;
    rt::Int groupB = 0;
    platform::Rectangle bounds;
    bool useBounds = false;
    bool remove = false;
    bool solidCollision = false;
    // The mirror record; the two refer to each other, so one side is weak.
    std::weak_ptr<Collision> linkedCollision;

    std::shared_ptr<Collision> getLinkedCollision() const { return linkedCollision.lock(); }
    // The shapes by name: values that scripts can hand back (Script.internalGetGroup), null without a shape.
    rt::Dynamic get_thisShape() const;
    rt::Dynamic get_otherShape() const;
};

}  // namespace tindral::models::actor

#pragma once

#include <box2d/box2d.h>

#include "runtime/Types.h"

namespace tindral::models {
class ActorBase;
}

namespace tindral::physics {

class B2Body;

// The engine's side of a Box2D fixture: its group and its actor. Made and owned by its B2Body; Box2D's user
// data of the fixture points at it.
class B2Fixture {
public:
    static constexpr rt::Int INHERIT_GROUP = -1000;

    B2Fixture(b2Fixture* fixture, B2Body* body, rt::Int groupID, models::ActorBase* actor)
        : fixture(fixture), body(body), groupID(groupID), actor(actor) {}
    B2Fixture(const B2Fixture&) = delete;
    B2Fixture& operator=(const B2Fixture&) = delete;

    // The record of a fixture made through B2Body::createFixture, else null.
    static B2Fixture* from(b2Fixture* fixture) {
        return fixture ? reinterpret_cast<B2Fixture*>(fixture->GetUserData().pointer) : nullptr;
    }

    b2Fixture* get() const { return fixture; }
    b2Fixture* operator->() const { return fixture; }
    B2Body* getBody() const { return body; }

    b2Fixture* fixture;
    B2Body* body;
    // -1000 means the body's group.
    rt::Int groupID;
    // Observer of the owning actor, or null.
    models::ActorBase* actor;
};

}  // namespace tindral::physics

#pragma once

#include <box2d/box2d.h>

#include <memory>

#include "runtime/Types.h"

namespace tindral::models {
class ActorBase;
}

namespace tindral::physics {

// A Box2D fixture definition with the engine's group. It owns its shape, so copies of the definition (the
// actor keeps one per animation shape) stay valid; `shape` always points at `ownedShape` or is null.
struct B2FixtureDef : b2FixtureDef {
    B2FixtureDef() = default;
    B2FixtureDef(const B2FixtureDef& other) : b2FixtureDef(other), groupID(other.groupID), actor(other.actor) {
        setShape(other.ownedShape);
    }
    B2FixtureDef& operator=(const B2FixtureDef& other) {
        b2FixtureDef::operator=(other);
        groupID = other.groupID;
        actor = other.actor;
        setShape(other.ownedShape);
        return *this;
    }

    void setShape(std::shared_ptr<b2Shape> value) {
        ownedShape = std::move(value);
        shape = ownedShape.get();
    }

    // The fixture's group; -1000 takes the group of the body.
    rt::Int groupID = 3;
    // The actor the fixture belongs to (an observer).
    models::ActorBase* actor = nullptr;
    std::shared_ptr<b2Shape> ownedShape;
};

}  // namespace tindral::physics

#pragma once

#include <box2d/box2d.h>

#include "runtime/Types.h"

namespace tindral::models {
class ActorBase;
}

namespace tindral::physics {

// A Box2D body definition with the engine's additions. The stock fields keep Box2D's names and defaults
// (`enabled` is the older `active`; `gravityScale` is set from `ignoreGravity` when the body is made).
struct B2BodyDef : b2BodyDef {
    // The body's collision group.
    rt::Int groupID = 3;
    // Gravity is not applied to the body.
    bool ignoreGravity = false;
    // Friction and restitution of the fixtures the actor adds, and its mass data; the body itself does not read them.
    rt::Float friction = 0;
    rt::Float bounciness = 0;
    rt::Float mass = 0;
    rt::Float aMass = 0;
    // The actor the body belongs to (an observer; the actor owns the body).
    models::ActorBase* actor = nullptr;
};

}  // namespace tindral::physics

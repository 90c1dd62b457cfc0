/*
 * Holds an actor type, a position and a layer as plain data, stored unchecked by the constructor.
 */
#pragma once

#include <memory>

#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral::models::actor {
class ActorType;
}

namespace tindral::models::scene {

// An actor queued for the next scene.
class DeferredActor : public rt::Object {
public:
    DeferredActor(std::shared_ptr<actor::ActorType> type, rt::Float x, rt::Float y, rt::Int layer)
        : type(std::move(type)), x(x), y(y), layer(layer) {}

    // Shared ownership keeps the type alive while the entry waits.
    std::shared_ptr<actor::ActorType> type;
    rt::Float x;
    rt::Float y;
    rt::Int layer;
};

}  // namespace tindral::models::scene

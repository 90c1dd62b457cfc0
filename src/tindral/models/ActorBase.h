#pragma once

#include <memory>
#include <vector>

#include "platform/geom/Point.h"
#include "runtime/Types.h"
#include "tindral/models/collision/GridLink.h"

namespace tindral::models {

namespace actor {
class ActorType;
}

// The part of an actor that groups, simple-collision masks, physics bodies and sprites reach. The actor class
// derives from it and owns these fields as its own (they are part of its field list); the code here knows actors
// only through this base. It is not an rt::Object: the actor is one already, through its display base.
class ActorBase {
public:
    virtual ~ActorBase() = default;

    // The actor's own collision group (the authoritative one without a body; a body carries B2Body::groupID).
    rt::Int groupID = 0;
    // Top-left corner and size of the simple-collision box, in scene pixels.
    rt::Float colX = 0;
    rt::Float colY = 0;
    rt::Float cacheWidth = 0;
    rt::Float cacheHeight = 0;
    // The origin point's offset from the frame centre, in scene pixels.
    platform::Point currOffset{0, 0};
    bool dead = false;
    bool recycled = false;
    std::shared_ptr<actor::ActorType> type;
    // The group grids this actor is filed in (collision::GroupGrid); not one of the actor's fields.
    std::vector<collision::GridLink> gridLinks;

    // Called after the actor's sprite reloaded the frames of animation animID (-1: all of them): the actor
    // refreshes the bitmaps it shows from them.
    virtual void reloadAnimationGraphics(rt::Int animID) { (void)animID; }
};

}  // namespace tindral::models

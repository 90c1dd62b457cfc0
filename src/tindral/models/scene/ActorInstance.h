#pragma once

#include <memory>

#include "runtime/Object.h"
#include "runtime/Types.h"
#include "tindral/models/actor/ActorType.h"

namespace tindral::models::scene {

// An actor a scene places, or one the engine makes at run time (elementID 100000000, orderInLayer -1).
class ActorInstance : public rt::Object {
public:
    using BehaviorValues = actor::ActorType::BehaviorValues;

    static constexpr rt::Int RUNTIME_ELEMENT_ID = 100000000;

    // Looks the actor type up in the game-data registry: a missing resource, or one of another kind, leaves
    // actorType null and the engine skips the instance.
    ActorInstance(rt::Int elementID, rt::Int x, rt::Int y, rt::Float scaleX, rt::Float scaleY, rt::Int layerID,
                  rt::Int orderInLayer, rt::Int angle, rt::Int groupID, rt::Int actorID,
                  std::shared_ptr<BehaviorValues> behaviorValues, bool isCustomized);

    rt::Int elementID;
    rt::Int x;
    rt::Int y;
    rt::Float scaleX;
    rt::Float scaleY;
    rt::Int layerID;
    rt::Int orderInLayer;
    rt::Int angle;
    rt::Int groupID;
    rt::Int actorID;
    bool isCustomized;
    std::shared_ptr<BehaviorValues> behaviorValues;
    std::shared_ptr<actor::ActorType> actorType;
};

}  // namespace tindral::models::scene

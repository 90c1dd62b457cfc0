#pragma once

#include <memory>
#include <string>

#include "runtime/Class.h"
#include "runtime/Map.h"
#include "runtime/Types.h"
#include "tindral/behavior/BehaviorInstance.h"
#include "tindral/models/Resource.h"
#include "tindral/physics/B2BodyDef.h"

namespace tindral::models::actor {

class Sprite;

// The template actors are made from: their sprite, group, behaviours, body definition and physics mode.
class ActorType : public Resource {
public:
    RT_CLASS()

    using BehaviorValues = behavior::BehaviorInstance::Map;

    ActorType() = default;
    ActorType(rt::Int ID, rt::Int atlasID, std::string name, rt::Int groupID, rt::Int spriteID,
              std::shared_ptr<BehaviorValues> behaviorValues, std::shared_ptr<physics::B2BodyDef> bodyDef,
              rt::Int physicsMode, bool autoScale, bool pausable, bool ignoreGravity);

    // Forward to the type's sprite; a type whose sprite is missing (or is not a sprite) is traced and skipped.
    void loadGraphics() override;
    void unloadGraphics() override;

    // The sprite named by spriteID, or null (traced) when there is none.
    std::shared_ptr<Sprite> getSprite() const;

    rt::Int groupID = 0;
    rt::Int spriteID = 0;
    std::shared_ptr<BehaviorValues> behaviorValues;
    std::shared_ptr<physics::B2BodyDef> bodyDef;
    rt::Int physicsMode = 0;
    bool autoScale = false;
    bool pausable = false;
    bool ignoreGravity = false;
};

}  // namespace tindral::models::actor

/*
 * Keeps the settings actors are made from and passes graphics loading on to the sprite they name.
 * The type stores only the sprite's ID and looks the sprite up among the game's resources on each
 * call, so it neither owns the sprite nor keeps it alive.
 */
#include "tindral/models/actor/ActorType.h"

#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "runtime/Trace.h"
#include "tindral/Data.h"
#include "tindral/models/actor/Sprite.h"

namespace tindral::models::actor {

namespace {
constexpr rt::TracePlace HERE{"com/tindral/models/actor/ActorType", "com.tindral.models.actor.ActorType"};
}

ActorType::ActorType(rt::Int ID, rt::Int atlasID, std::string name, rt::Int groupID, rt::Int spriteID,
                     std::shared_ptr<BehaviorValues> behaviorValues, std::shared_ptr<physics::B2BodyDef> bodyDef,
                     rt::Int physicsMode, bool autoScale, bool pausable, bool ignoreGravity)
    : Resource(ID, std::move(name), atlasID),
      groupID(groupID),
      spriteID(spriteID),
      behaviorValues(std::move(behaviorValues)),
      bodyDef(std::move(bodyDef)),
      physicsMode(physicsMode),
      autoScale(autoScale),
      pausable(pausable),
      ignoreGravity(ignoreGravity) {}

std::shared_ptr<Sprite> ActorType::getSprite() const {
    auto data = Data::get();
    // Missing data, a missing resource table and an unknown ID all end as null here.
    auto resource = data && data->resources ? data->resources->get(spriteID).as<Resource>() : nullptr;
    // An ID that belongs to another kind of resource also becomes null, so one trace below covers
    // every case.
    auto sprite = std::dynamic_pointer_cast<Sprite>(resource);
    if (!sprite) {
        rt::trace(HERE.at(0, "getSprite"),
                  "Actor type " + sID + " has no sprite " + rt::intToString(spriteID) + "; its graphics are skipped.");
    }
    return sprite;
}

void ActorType::loadGraphics() {
    // Null has already been traced by getSprite, so the call simply does nothing.
    if (auto sprite = getSprite()) sprite->loadGraphics();
}

void ActorType::unloadGraphics() {
    if (auto sprite = getSprite()) sprite->unloadGraphics();
}

}  // namespace tindral::models::actor

RT_CLASS_BEGIN(tindral::models::actor::ActorType)
    RT_PARENT(tindral::models::Resource);
    RT_FIELD(groupID);
    RT_FIELD(spriteID);
    RT_FIELD(behaviorValues);
    RT_FIELD(bodyDef);
    RT_FIELD(physicsMode);
    RT_FIELD(autoScale);
    RT_FIELD(pausable);
    RT_FIELD(ignoreGravity);
RT_CLASS_END()

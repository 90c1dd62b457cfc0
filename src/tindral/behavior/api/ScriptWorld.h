#pragma once

#include <memory>
#include <string>

#include "runtime/Array.h"
#include "runtime/Types.h"
#include "tindral/behavior/ScriptArea.h"

namespace tindral::models {
class Actor;
class Region;
class Resource;
namespace actor {
class ActorType;
class Group;
}  // namespace actor
namespace scene {
class RegularLayer;
}
}  // namespace tindral::models

namespace tindral::behavior::api {

// The script operations that create, find, recycle and query actors, actor types, groups and regions, through
// the engine and the game data. The created actor and region are remembered in Script::lastCreatedActor and
// Script::lastCreatedRegion. Static members of Script.
struct ScriptWorld {
    using ActorPtr = std::shared_ptr<models::Actor>;
    using ActorTypePtr = std::shared_ptr<models::actor::ActorType>;
    using RegionPtr = std::shared_ptr<models::Region>;
    using ActorArray = rt::Array<ActorPtr>;

    // ---- actors
    // At (x, y) truncated to whole pixels; null (traced) for a null type.
    static ActorPtr createActor(const ActorTypePtr& type, rt::Float x, rt::Float y, rt::Int layerID);
    // A free actor of the type's pool revived at (x, y) as given, else a new one; layerOrder is FRONT, MIDDLE or
    // BACK. Paused when the game is.
    static ActorPtr createRecycledActor(const ActorTypePtr& type, rt::Float x, rt::Float y, rt::Int layerOrder);
    static ActorPtr createRecycledActorOnLayer(const ActorTypePtr& type, rt::Float x, rt::Float y,
                                               const std::shared_ptr<models::scene::RegularLayer>& layer);
    // Made once the next scene has loaded; the last created actor stays as it is.
    static void createActorInNextScene(const ActorTypePtr& type, rt::Float x, rt::Float y, rt::Int layerID);
    static void recycleActor(const ActorPtr& actor);
    static ActorPtr getActor(rt::Int actorID);
    static ActorPtr getLastCreatedActor();
    // Null unless the resource is an actor type.
    static ActorTypePtr getActorType(rt::Int actorTypeID);
    static ActorTypePtr getActorTypeByName(const std::string& typeName);
    static std::shared_ptr<rt::Array<std::shared_ptr<models::Resource>>> getAllActorTypes();
    // The engine's own list of the type's actors, not a copy.
    static std::shared_ptr<const ActorArray> getActorsOfType(const ActorTypePtr& type);
    // Continuous collision against terrain for the actor: a bullet body, or the simple mover's sweep. Box2D's
    // continuous physics is on while any body is a bullet.
    static void makeActorNotPassThroughTerrain(const ActorPtr& actor = nullptr);
    static void makeActorPassThroughTerrain(const ActorPtr& actor = nullptr);

    // ---- groups
    static std::shared_ptr<models::actor::Group> getActorGroup(rt::Int groupID);
    // An unknown name gives group 3.
    static std::shared_ptr<models::actor::Group> getGroupByName(const std::string& groupName);

    // ---- regions; positions and sizes in scene pixels, (x, y) the top-left corner
    static RegionPtr createBoxRegion(rt::Float x, rt::Float y, rt::Float w, rt::Float h);
    static RegionPtr createCircularRegion(rt::Float x, rt::Float y, rt::Float r);
    static RegionPtr getLastCreatedRegion();
    static RegionPtr getRegion(rt::Int regionID);
    static void removeRegion(rt::Int regionID);
    static std::shared_ptr<rt::Array<RegionPtr>> getAllRegions();
    // A new list; an actor the region still counts but that is no longer alive is null there.
    static std::shared_ptr<ActorArray> getActorsInRegion(const RegionPtr& region);
    // An unknown region is traced and gives false.
    static bool isInRegion(const ActorPtr& actor, const RegionPtr& region);

    TINDRAL_SCRIPT_AREA()
};

}  // namespace tindral::behavior::api

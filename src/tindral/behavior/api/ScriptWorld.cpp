/*
 * Carries script calls about actors, groups and regions to the engine returned by game(), and
 * looks up actor types in Data. Actors and regions created for the current scene pass through
 * remembered and rememberedRegion, which store them in Script's statics for the getLastCreated
 * methods to read back. The two terrain methods keep a flag on one actor in step with a setting
 * shared by the whole Box2D world. The Script methods at the end work out which group a collision
 * shape belongs to, and the closing table makes the operations callable by name.
 */
#include "tindral/behavior/api/ScriptWorld.h"

#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "tindral/Data.h"
#include "tindral/Engine.h"
#include "tindral/behavior/Script.h"
#include "tindral/behavior/api/ScriptEngine.h"
#include "tindral/models/Actor.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/models/Region.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/models/actor/Collision.h"
#include "tindral/models/actor/Group.h"
#include "tindral/models/scene/RegularLayer.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2Fixture.h"
#include "tindral/physics/B2World.h"
#include "tindral/utils/LazyIntMap.h"
#include "tindral/utils/LazyStringMap.h"

namespace tindral::behavior::api {

namespace {

constexpr rt::TracePlace HERE{"com/tindral/behavior/Script", "com.tindral.behavior.Script"};

// Stores the result unchecked, so a creation that gives null also replaces the actor remembered
// before.
ScriptWorld::ActorPtr remembered(const ScriptWorld::ActorPtr& actor) {
    Script::lastCreatedActor = actor;
    return actor;
}

ScriptWorld::RegionPtr rememberedRegion(const ScriptWorld::RegionPtr& region) {
    Script::lastCreatedRegion = region;
    return region;
}

// Box2D's body of an actor in normal physics, else null.
b2Body* bodyOf(const models::Actor& actor) {
    // The raw pointer is borrowed: callers use it at once and do not keep it.
    return actor.hasBody() ? actor.body->get() : nullptr;
}

void setContinuousPhysics(bool on) {
    // Does nothing while the engine has no physics world.
    if (auto& world = game().world) world->get().SetContinuousPhysics(on);
}

// By name the engine's list is an array like any other.
std::shared_ptr<ScriptWorld::ActorArray> actorsOfTypeByName(const ScriptWorld::ActorTypePtr& type) {
    // The cast only drops const and copies nothing, so a change made through the result changes
    // the engine's own list.
    return std::const_pointer_cast<ScriptWorld::ActorArray>(ScriptWorld::getActorsOfType(type));
}

}  // namespace

// ---- actors

ScriptWorld::ActorPtr ScriptWorld::createActor(const ActorTypePtr& type, rt::Float x, rt::Float y, rt::Int layerID) {
    return remembered(game().createActorOfType(type, x, y, layerID));
}

ScriptWorld::ActorPtr ScriptWorld::createRecycledActor(const ActorTypePtr& type, rt::Float x, rt::Float y,
                                                       rt::Int layerOrder) {
    return remembered(game().getRecycledActorOfType(type, x, y, layerOrder));
}

ScriptWorld::ActorPtr ScriptWorld::createRecycledActorOnLayer(
    const ActorTypePtr& type, rt::Float x, rt::Float y, const std::shared_ptr<models::scene::RegularLayer>& layer) {
    // Passes the layer's ID, where createRecycledActor passes a layer order; the two numbers are
    // not interchangeable.
    return remembered(game().getRecycledActorOfTypeOnLayer(type, x, y, rt::deref(layer).ID));
}

void ScriptWorld::createActorInNextScene(const ActorTypePtr& type, rt::Float x, rt::Float y, rt::Int layerID) {
    game().createActorInNextScene(type, x, y, layerID);
}

void ScriptWorld::recycleActor(const ActorPtr& actor) {
    game().recycleActor(actor);
}

ScriptWorld::ActorPtr ScriptWorld::getActor(rt::Int actorID) {
    return game().getActor(actorID);
}

ScriptWorld::ActorPtr ScriptWorld::getLastCreatedActor() {
    // The cast gives null when nothing has been remembered yet.
    return std::dynamic_pointer_cast<models::Actor>(Script::lastCreatedActor);
}

ScriptWorld::ActorTypePtr ScriptWorld::getActorType(rt::Int actorTypeID) {
    return rt::deref(Data::get()->resources).get(actorTypeID).as<models::actor::ActorType>();
}

ScriptWorld::ActorTypePtr ScriptWorld::getActorTypeByName(const std::string& typeName) {
    // Names are looked up in resourceMap and IDs in resources, with the same type check on both:
    // the name of another kind of resource gives null.
    return rt::deref(Data::get()->resourceMap).get(typeName).as<models::actor::ActorType>();
}

std::shared_ptr<rt::Array<std::shared_ptr<models::Resource>>> ScriptWorld::getAllActorTypes() {
    return Data::get()->getAllActorTypes();
}

std::shared_ptr<const ScriptWorld::ActorArray> ScriptWorld::getActorsOfType(const ActorTypePtr& type) {
    return game().getActorsOfType(type);
}

// With Box2D the world setting is switched on even for a null actor or one without a body; only
// the bullet flag needs a body. Without Box2D there is no world setting, and just the simple
// mover's own flag changes.
void ScriptWorld::makeActorNotPassThroughTerrain(const ActorPtr& actor) {
    if (!Engine::NO_PHYSICS) {
        setContinuousPhysics(true);
        if (b2Body* body = actor ? bodyOf(*actor) : nullptr) body->SetBullet(true);
    } else if (actor && actor->physicsMode == models::PhysicsMode::SIMPLE_PHYSICS) {
        actor->continuousCollision = true;
    }
}

// Continuous physics belongs to the world, so it may go off only when no bullet body is left. With
// bullets A and B, releasing A finds B in the scan and returns early; releasing B then finds none
// and switches the setting off.
void ScriptWorld::makeActorPassThroughTerrain(const ActorPtr& actor) {
    if (Engine::NO_PHYSICS) {
        if (actor && actor->physicsMode == models::PhysicsMode::SIMPLE_PHYSICS) actor->continuousCollision = false;
        return;
    }
    // Unlike the method that switches it on, a null actor or one outside normal physics leaves the
    // world setting as it is.
    if (!actor || actor->physicsMode != models::PhysicsMode::NORMAL_PHYSICS) return;
    // Must come before the scan: allActors may hold this actor too, and its own bullet flag would
    // then keep continuous physics on.
    if (b2Body* body = bodyOf(*actor)) body->SetBullet(false);
    if (auto& all = game().allActors) {
        for (const auto& other : all->values()) {
            b2Body* body = other ? bodyOf(*other) : nullptr;
            if (body && body->IsBullet()) return;
        }
    }
    setContinuousPhysics(false);
}

// ---- groups

std::shared_ptr<models::actor::Group> ScriptWorld::getActorGroup(rt::Int groupID) {
    return game().getGroup(groupID, nullptr);
}

std::shared_ptr<models::actor::Group> ScriptWorld::getGroupByName(const std::string& groupName) {
    return game().getGroupByName(groupName);
}

// ---- regions

ScriptWorld::RegionPtr ScriptWorld::createBoxRegion(rt::Float x, rt::Float y, rt::Float w, rt::Float h) {
    return rememberedRegion(game().createBoxRegion(x, y, w, h));
}

ScriptWorld::RegionPtr ScriptWorld::createCircularRegion(rt::Float x, rt::Float y, rt::Float r) {
    return rememberedRegion(game().createCircularRegion(x, y, r));
}

ScriptWorld::RegionPtr ScriptWorld::getLastCreatedRegion() {
    return std::dynamic_pointer_cast<models::Region>(Script::lastCreatedRegion);
}

ScriptWorld::RegionPtr ScriptWorld::getRegion(rt::Int regionID) {
    return game().getRegion(regionID);
}

void ScriptWorld::removeRegion(rt::Int regionID) {
    game().removeRegion(regionID);
}

std::shared_ptr<rt::Array<ScriptWorld::RegionPtr>> ScriptWorld::getAllRegions() {
    // A fresh array, empty when the engine has no regions, so a script can remove regions while
    // walking through it.
    auto all = std::make_shared<rt::Array<RegionPtr>>();
    if (auto& regions = game().regions) {
        for (const auto& region : regions->values()) all->push(region);
    }
    return all;
}

std::shared_ptr<ScriptWorld::ActorArray> ScriptWorld::getActorsInRegion(const RegionPtr& region) {
    auto inside = std::make_shared<ActorArray>();
    // The region keeps its contents keyed by actor ID, so each actor is looked up in the engine
    // below. A region without such a map gives an empty list, not null.
    const auto& contained = rt::deref(region).getContainedActors();
    if (!contained) return inside;
    Engine& e = game();
    for (rt::Int actorID : contained->keys()) inside->push(e.getActor(actorID));
    return inside;
}

bool ScriptWorld::isInRegion(const ActorPtr& actor, const RegionPtr& region) {
    return game().isInRegion(actor, region);
}

}  // namespace tindral::behavior::api

namespace tindral::behavior {

// Finds the group that counts for one side of a collision. Without Box2D the shape is ignored and
// the event decides. With Box2D the event is ignored: a group set on the shape wins, then the
// group of the actor owning the shape's body. The actor argument matters there only when the shape
// is null.
std::shared_ptr<models::actor::Group> Script::internalGetGroup(const std::shared_ptr<models::Actor>& actor,
                                                               physics::B2Fixture* shape,
                                                               const std::shared_ptr<models::actor::Collision>& event) {
    Engine& e = api::game();
    if (Engine::NO_PHYSICS) {
        const auto& collision = rt::deref(event);
        // An actor equal to actorA gets groupA; any other, even one that takes no part in the
        // collision, gets groupB.
        return e.getGroup(rt::Dynamic(actor) == rt::Dynamic(collision.actorA) ? collision.groupA : collision.groupB);
    }
    if (!shape) {
        rt::trace(api::HERE.at(0, "internalGetGroup"), "internalGetGroup - Warning - null shape passed in");
        return rt::deref(actor).getGroup();
    }
    // INHERIT_GROUP marks a shape without a group of its own; any other value overrides the
    // actor's group for this shape alone.
    if (shape->groupID != physics::B2Fixture::INHERIT_GROUP) return e.getGroup(shape->groupID);
    if (physics::B2Body* body = shape->getBody(); body && body->actor) return e.getGroup(body->actor->groupID);
    rt::trace(api::HERE.at(0, "internalGetGroup"),
              "internalGetGroup - Warning - shape inherits groupID from actor but is not attached to a body");
    return e.getGroup(physics::B2Fixture::INHERIT_GROUP);
}

std::shared_ptr<models::actor::Group> Script::internalGetGroupByName(
    const std::shared_ptr<models::Actor>& actor, const rt::Dynamic& shape,
    const std::shared_ptr<models::actor::Collision>& event) {
    // A value that holds no fixture becomes a null shape, so with Box2D it takes the traced path
    // that falls back on the actor's group. The local holder stays alive until the call returns.
    auto value = shape.as<physics::B2FixtureRef>();
    return internalGetGroup(actor, value ? value->fixture : nullptr, event);
}

}  // namespace tindral::behavior

TINDRAL_SCRIPT_AREA_BEGIN(tindral::behavior::api::ScriptWorld)
    RT_STATIC_METHOD(createActor);
    RT_STATIC_METHOD(createRecycledActor);
    RT_STATIC_METHOD(createRecycledActorOnLayer);
    RT_STATIC_METHOD(createActorInNextScene);
    RT_STATIC_METHOD(recycleActor);
    RT_STATIC_METHOD(getActor);
    RT_STATIC_METHOD(getLastCreatedActor);
    RT_STATIC_METHOD(getActorType);
    RT_STATIC_METHOD(getActorTypeByName);
    RT_STATIC_METHOD(getAllActorTypes);
    // Registers the wrapper under the public name, so callers by name receive a plain array
    // instead of the const one.
    table.staticMethod("getActorsOfType", &tindral::behavior::api::actorsOfTypeByName);
    RT_STATIC_METHOD(makeActorNotPassThroughTerrain);
    RT_STATIC_METHOD(makeActorPassThroughTerrain);
    RT_STATIC_METHOD(getActorGroup);
    RT_STATIC_METHOD(getGroupByName);
    RT_STATIC_METHOD(createBoxRegion);
    RT_STATIC_METHOD(createCircularRegion);
    RT_STATIC_METHOD(getLastCreatedRegion);
    RT_STATIC_METHOD(getRegion);
    RT_STATIC_METHOD(removeRegion);
    RT_STATIC_METHOD(getAllRegions);
    RT_STATIC_METHOD(getActorsInRegion);
    RT_STATIC_METHOD(isInRegion);
    // resetStatics is a member of Script and not of ScriptWorld, so it is registered by its full
    // name.
    table.staticMethod("resetStatics", &tindral::behavior::Script::resetStatics);
TINDRAL_SCRIPT_AREA_END()

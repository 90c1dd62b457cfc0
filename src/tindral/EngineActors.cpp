// The actor registry and the per-type pool, and actors on layers: placing an actor's display object on a
// layer, and taking it off again.
#include <algorithm>
#include <cmath>

#include "platform/app/System.h"
#include "runtime/Number.h"
#include "runtime/Trace.h"
#include "tindral/Data.h"
#include "tindral/Engine.h"
#include "tindral/behavior/BehaviorManager.h"
#include "tindral/behavior/Script.h"
#include "tindral/behavior/TimedTask.h"
#include "tindral/models/Actor.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/models/actor/Group.h"
#include "tindral/models/actor/Sprite.h"
#include "tindral/models/scene/ActorInstance.h"
#include "tindral/models/scene/DeferredActor.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2World.h"
#include "tindral/utils/Mathematics.h"

namespace tindral {

namespace {
// The place that the trace calls below report; each call adds its own number and method name
// through at().
constexpr rt::TracePlace HERE{"com/tindral/Engine", "com.tindral.Engine"};

// A missing list counts as one that does not hold the actor, so callers can pass the result of a
// map lookup straight in.
void dropFrom(Engine::ActorArray* list, const Engine::ActorPtr& actor) {
    if (list) list->remove(actor);
}

// The list of the key, made when missing.
Engine::ActorArray& listOf(rt::IntMap<std::shared_ptr<Engine::ActorArray>>& map, rt::Int key) {
    auto list = map.get(key);
    if (!list) {
        list = std::make_shared<Engine::ActorArray>();
        // The map shares ownership of the new list, so what a caller pushes through the returned
        // reference is found by the next lookup of the same key.
        map.set(key, list);
    }
    return *list;
}

// Runs the created or dies listeners that apply to one actor. An actor without a type or group
// simply skips that half, and a null map means nobody is listening.
void dispatchLifeListeners(const std::shared_ptr<rt::ObjectMap<rt::Object, std::shared_ptr<Engine::ListenerList>>>& lists,
                           const Engine::ActorPtr& actor) {
    if (!lists) return;
    // The type's list, then the group's; both are looked up before either runs.
    auto typeList = actor->type ? lists->get(std::static_pointer_cast<rt::Object>(actor->type)) : nullptr;
    auto group = actor->getGroup();
    auto groupList = group ? lists->get(std::static_pointer_cast<rt::Object>(group)) : nullptr;
    if (typeList) Engine::invokeListeners2(typeList, rt::toDynamic(actor));
    if (groupList) Engine::invokeListeners2(groupList, rt::toDynamic(actor));
}
}  // namespace

// ---- registry

Engine::ActorPtr Engine::createActor(const std::shared_ptr<models::scene::ActorInstance>& ai, bool) {
    // Builds and registers the actor but starts no scripts and tells no listeners;
    // createActorOfType does both after this returns.
    if (!ai) return nullptr;
    const auto& type = ai->actorType;
    std::shared_ptr<models::actor::Sprite> sprite;
    if (type) {
        const rt::Dynamic resource = Data::get()->resources->get(type->spriteID);
        // A missing resource is accepted and leaves the actor without a sprite, while a resource
        // of another kind throws.
        if (!resource.isNull()) {
            sprite = resource.as<models::actor::Sprite>();
            if (!sprite) throw rt::TextError("Invalid Cast");
        }
    }
    auto self = std::static_pointer_cast<Engine>(shared_from_this());
    // Without a type the actor falls back to auto scaling, normal gravity and NORMAL_PHYSICS. The
    // body definition is passed only when there is a type and NO_PHYSICS is off.
    auto actor = models::Actor::create(
        self, ai->elementID, ai->groupID, rt::Float(ai->x), rt::Float(ai->y), ai->layerID, -1, -1, sprite,
        ai->behaviorValues, type, type && !NO_PHYSICS ? type->bodyDef : nullptr, false, false, false, false,
        models::Actor::ShapeArg{}, type ? type->autoScale : true, type ? type->ignoreGravity : false,
        type ? type->physicsMode : models::PhysicsMode::NORMAL_PHYSICS);
    // The instance's turn and size as the scene was laid out: turned about the frame centre, and scaled so that
    // the frame stays where it was placed although the drawing scales about the origin.
    if (ai->angle != 0) {
        if (actor->currOffset.x == 0 && actor->currOffset.y == 0) {
            actor->setAngle(ai->angle, false);
        } else {
            // The origin is moved to half the frame size for the turn only and then put back,
            // because later code still expects the actor's own origin.
            const rt::Int ox = rt::toInt(actor->currOrigin.x), oy = rt::toInt(actor->currOrigin.y);
            actor->setOriginPoint(rt::toInt(actor->cacheWidth * 0.5), rt::toInt(actor->cacheHeight * 0.5));
            actor->setAngle(ai->angle, false);
            actor->setOriginPoint(ox, oy);
        }
    }
    if (ai->scaleX != 1 || ai->scaleY != 1) {
        const rt::Int hw = rt::toInt(actor->cacheWidth * 0.5), hh = rt::toInt(actor->cacheHeight * 0.5);
        if (actor->currOrigin.x != hw || actor->currOrigin.y != hh) {
            // The shift is worked out unrotated, then turned by the instance's angle. With a half
            // width of 50, an origin of 20, an offset of -30 and scaleX 2, dx is (20 - 50) * 2 +
            // 30 = -30. At angle 0 the actor moves 30 to the left; at 90 degrees the same dx goes
            // into y instead.
            const rt::Float r = ai->angle * utils::DEG_TO_RAD, s = std::sin(r), c = std::cos(r);
            const rt::Float dx = (actor->currOrigin.x - hw) * ai->scaleX - actor->currOffset.x;
            const rt::Float dy = (actor->currOrigin.y - hh) * ai->scaleY - actor->currOffset.y;
            actor->setX(actor->getX(false) + dx * c - dy * s);
            actor->setY(actor->getY(false) + dx * s + dy * c);
        }
        actor->growTo(ai->scaleX, ai->scaleY, 0, nullptr);
    }
    if (type) actor->setName(type->name);
    if (type) {
        // The pool takes the actor at birth, not when it is recycled. It therefore holds live and
        // free actors side by side, and only the recycled flag tells them apart.
        listOf(*recycledActorsOfType, type->ID).push(actor);
        // Actors with minimal physics are kept out of their group, here and again on reuse.
        if (type->physicsMode != models::PhysicsMode::MINIMAL_PHYSICS) {
            if (auto group = groups->get(ai->groupID)) group->addChild(actor);
        }
    }
    // An actor laid out in the scene keeps its element ID and lifts nextID to at least that value,
    // so that runtime IDs follow it. If nextID is 5 and the scene brings ID 12, nextID becomes 12
    // and the next runtime actor gets 13.
    if (ai->elementID != models::scene::ActorInstance::RUNTIME_ELEMENT_ID) {
        allActors->set(actor->ID, actor);
        nextID = std::max(nextID, actor->ID);
    } else {
        actor->ID = ++nextID;
        allActors->set(actor->ID, actor);
    }
    actor->internalUpdate(0, false);
    actor->updateDrawingMatrix();
    if (type && type->ID != -1) {
        // Unlike the pool above, this list leaves out types whose ID is -1.
        listOf(*actorsOfType, type->ID).push(actor);
    }
    behavior::Script::lastCreatedActor = actor;
    return actor;
}

Engine::ActorPtr Engine::createActorOfType(const ActorTypePtr& type, rt::Float x, rt::Float y, rt::Int layerID) {
    if (!type) {
        rt::trace(HERE.at(2435, "createActorOfType"), "Tried to create actor with null or invalid type.");
        return nullptr;
    }
    // The position is converted to whole numbers here, so a fraction in x or y does not reach a
    // newly created actor, whereas a reused one is placed with the values as given.
    auto ai = std::make_shared<models::scene::ActorInstance>(
        models::scene::ActorInstance::RUNTIME_ELEMENT_ID, rt::toInt(x), rt::toInt(y), 1.0, 1.0, layerID, -1, 0,
        type->groupID, type->ID, nullptr, false);
    auto actor = createActor(ai, true);
    // Scripts start before the created listeners run, so a listener meets an actor whose scripts
    // are already set up.
    actor->initScripts();
    dispatchLifeListeners(whenTypeGroupCreatedListeners, actor);
    return actor;
}

void Engine::createActorInNextScene(const ActorTypePtr& type, rt::Float x, rt::Float y, rt::Int layerID) {
    // Only records the request; no actor is made here. The list is created on first use, so a null
    // list means nothing was asked for.
    if (!actorsToCreateInNextScene) {
        actorsToCreateInNextScene = std::make_shared<rt::Array<std::shared_ptr<models::scene::DeferredActor>>>();
    }
    actorsToCreateInNextScene->push(std::make_shared<models::scene::DeferredActor>(type, x, y, layerID));
}

Engine::ActorPtr Engine::getRecycledActorOfType(const ActorTypePtr& type, rt::Float x, rt::Float y,
                                                rt::Int layerOrder) {
    // Translates a layer order into a layer ID; an order that matches no layer falls back to ID 0.
    auto layer = getLayerByOrder(layerOrder);
    auto actor = getRecycledActorOfTypeOnLayer(type, x, y, layer ? layer->ID : 0);
    // An actor handed out while the engine is paused must be paused too. Its matrix is brought up
    // to date first.
    if (actor && paused) {
        actor->updateDrawingMatrix();
        actor->pause();
    }
    return actor;
}

Engine::ActorPtr Engine::getRecycledActorOfTypeOnLayer(const ActorTypePtr& type, rt::Float x, rt::Float y,
                                                       rt::Int layerID) {
    // A null type is passed on so that createActorOfType traces the error and returns null.
    if (!type) return createActorOfType(type, x, y, layerID);
    ActorPtr actor;
    // Takes the first free actor in the order of creation. Live ones are in the same list and are
    // passed over, so the search grows with the whole pool and not just its free part.
    for (const auto& candidate : listOf(*recycledActorsOfType, type->ID)) {
        if (candidate && candidate->recycled) {
            actor = candidate;
            break;
        }
    }
    if (!actor) return createActorOfType(type, x, y, layerID);
    // A reused actor starts as a new one would: its type's default animation and behaviours with fresh scripts,
    // its body awake at the place asked for, upright, opaque and at its natural size.
    actor->createTime = platform::System::getTimer();
    // Undoes the removal made by recycleActor. The actor comes back under the ID it had before, so
    // an ID kept from an earlier life finds it again.
    allActors->set(actor->ID, actor);
    actor->dead = actor->dying = actor->recycled = actor->killLeaveScreen = false;
    if (actor->physicsMode != models::PhysicsMode::MINIMAL_PHYSICS) {
        if (auto group = groups->get(actor->groupID)) group->addChild(actor);
    }
    actor->switchToDefaultAnimation();
    // Customized behaviours are thrown away and rebuilt from the type's values; otherwise the
    // existing ones are just enabled again.
    if (actor->customizedBehaviors) {
        actor->customizedBehaviors = false;
        actor->behaviors = std::make_shared<behavior::BehaviorManager>();
        initBehaviors(actor->behaviors, type->behaviorValues, rt::toDynamic(actor),
                      std::static_pointer_cast<Engine>(shared_from_this()), false);
    } else {
        actor->enableAllBehaviors();
    }
    if (actor->physicsMode == models::PhysicsMode::NORMAL_PHYSICS && actor->body) {
        actor->body->get()->SetEnabled(true);
        actor->body->get()->SetAwake(true);
    }
    // A new map, so that values stored during the former life do not carry over.
    actor->registry = std::make_shared<rt::StringMap<rt::Dynamic>>();
    actor->enableActorDrawing();
    // The pivot at once; a body follows with setXY and gives the actor its place from the next step on.
    actor->resetReal(x + actor->cacheWidth / 2, y + actor->cacheHeight / 2);
    actor->setXY(x, y, false, true);
    if (actor->physicsMode == models::PhysicsMode::NORMAL_PHYSICS) {
        actor->colX = x;
        actor->colY = y;
        actor->boxChanged();
    }
    actor->setAngle(0, false);
    actor->setIgnoreGravity(actor->defaultGravity);
    actor->setAlpha(1);
    actor->realScaleX = actor->realScaleY = 1.0;
    // recycleActor cleared this flag, so it is read again from the body definition.
    if (actor->bodyDef) actor->continuousCollision = actor->bodyDef->bullet;
    actor->updateDrawingMatrix(true);
    // recycleActor took the actor off its layer, so it has to be placed anew. An ID that yields no
    // Layer casts to null, and the move then does nothing.
    moveActorToLayer(actor, std::dynamic_pointer_cast<models::scene::Layer>(getLayerById(layerID)));
    actor->initScripts();
    dispatchLifeListeners(whenTypeGroupCreatedListeners, actor);
    return actor;
}

std::shared_ptr<const Engine::ActorArray> Engine::getRecycledActorsOfType(const ActorTypePtr& type) {
    // Returns the whole pool of the type, live actors included, so a caller must check the
    // recycled flag. The result is null if the type has no pool yet.
    if (!type || !recycledActorsOfType) return nullptr;
    return recycledActorsOfType->get(type->ID);
}

void Engine::recycleActor(const ActorPtr& actor) {
    // The flag makes a second call on an already recycled actor do nothing.
    if (!actor || actor->recycled) return;
    // Listeners run first, while the actor still has its place, layer, group and registry entry.
    if (actor->whenKilledListeners) invokeListeners(actor->whenKilledListeners);
    dispatchLifeListeners(whenTypeGroupDiesListeners, actor);
    if (actor->isHUD) actor->unanchorFromScreen();
    if (actor->alwaysSimulate) actor->makeSometimesSimulate(false);
    // Far off the stage, body included, so that nothing meets it and its next life starts from a clean place.
    actor->firstMove = false;
    actor->setXY(1000000, 1000000, false, true);
    actor->colX = actor->colY = 1000000;
    actor->boxChanged();
    // From here on getRecycledActorOfTypeOnLayer regards the actor as free.
    actor->recycled = true;
    actor->killLeaveScreen = false;
    actor->lastScreenState = actor->lastSceneState = false;
    actor->isOnScreenCache = false;
    actor->cancelTweens();
    actor->clearFilters();
    actor->resetBlendMode();
    actor->setAlpha(1);
    actor->realScaleX = actor->realScaleY = 1.0;
    actor->switchToDefaultAnimation();
    actor->disableActorDrawing();
    actor->removeAttachedImages();
    if (actor->physicsMode == models::PhysicsMode::NORMAL_PHYSICS && actor->body) actor->body->endContacts();
    // The listeners its scripts registered go with this life; the next one registers its own.
    actor->removeAllListeners();
    actor->resetListeners();
    if (actor->layer) removeActorFromLayer(actor, actor->layer);
    if (actor->physicsMode == models::PhysicsMode::NORMAL_PHYSICS && actor->body) {
        actor->body->get()->SetEnabled(false);
        actor->body->get()->SetAwake(false);
        // Puts the body back to its type's bullet setting, in case it was changed during this
        // life.
        if (actor->type && actor->type->bodyDef) actor->body->get()->SetBullet(actor->type->bodyDef->bullet);
    }
    actor->xSpeed = actor->ySpeed = actor->rSpeed = 0;
    actor->continuousCollision = false;
    // A free actor is no member of its group, so group queries and collision tests do not meet it.
    if (groups) {
        if (auto group = groups->get(actor->groupID)) group->removeChild(actor);
    }
    // In place: a game over recycles many actors in one step, each against every task of the scene.
    if (tasks) std::erase_if(tasks->items(), [&actor](const auto& task) { return task && task->actor == actor; });
    // Only the lookup by ID forgets the actor. It stays in its pool and in actorsOfType, ready for
    // reuse.
    if (allActors) allActors->remove(actor->ID);
}

void Engine::removeActor(const ActorPtr& actor) {
    // The final end of an actor, where recycleActor only sets it aside. It is unlinked from
    // registry, layer, parent, group and joints before destroy() is called, and from the lists by
    // type afterwards.
    if (!actor) return;
    if (allActors) allActors->remove(actor->ID);
    if (actor->layer) removeActorFromLayer(actor, actor->layer);
    if (auto p = actor->parent()) p->removeChild(actor.get());
    if (groups) {
        if (auto group = groups->get(actor->groupID)) group->removeChild(actor);
    }
    if (actor->body) forgetJointsOf(actor->body);
    actor->destroy();
    if (actor->type && actor->typeID != -1 && actorsOfType) dropFrom(actorsOfType->get(actor->typeID).get(), actor);
    // A removed actor is never handed out again, so it has no place in its pool either.
    if (actor->type && recycledActorsOfType) dropFrom(recycledActorsOfType->get(actor->type->ID).get(), actor);
}

void Engine::optimizePool() {
    if (!recycledActorsOfType) return;
    for (rt::Int key : recycledActorsOfType->keys()) {
        auto pool = recycledActorsOfType->get(key);
        if (!pool) continue;
        // The free actors are collected first because removeActor takes each one out of the very
        // pool being walked. The copied pointers also keep them alive until their removal is done.
        std::vector<ActorPtr> free;
        for (const auto& a : *pool) {
            if (a && a->recycled) free.push_back(a);
        }
        for (const auto& a : free) removeActor(a);
    }
}

Engine::ActorPtr Engine::getActor(rt::Int ID) { return allActors ? allActors->get(ID) : nullptr; }

std::shared_ptr<const Engine::ActorArray> Engine::getActorsOfType(const ActorTypePtr& type) {
    if (!type) {
        rt::trace(HERE.at(3392, "getActorsOfType"), "Error: getActorsOfType was passed a null type");
        return std::make_shared<ActorArray>();
    }
    if (actorsOfType) {
        // This is the registry's own list, not a copy: it grows when an actor of the type is
        // created, even during a caller's loop, and it also contains recycled actors.
        if (auto list = actorsOfType->get(type->ID)) return list;
    }
    // A type without actors gets a new empty list, so callers need no null check.
    return std::make_shared<ActorArray>();
}

std::shared_ptr<models::actor::Group> Engine::getGroup(rt::Int ID, const ActorPtr& actor) {
    // The ID -1000 stands for the group of the given actor; without an actor it is looked up like
    // any other ID.
    if (ID == -1000 && actor) ID = actor->groupID;
    return groups ? groups->get(ID) : nullptr;
}

std::shared_ptr<models::actor::Group> Engine::getGroupByName(const std::string& name) {
    if (reverseGroups) {
        if (auto group = reverseGroups->get(name)) return group;
    }
    // An unknown name yields the group with ID 3, not null.
    return groups ? groups->get(3) : nullptr;
}

// ---- layers

void Engine::moveActorToLayer(const ActorPtr& actor, const LayerPtr& layer) {
    if (!actor || !layer || layer == actor->layer) return;
    // Layers with equal scroll factors leave the matrix as it is; a different factor, or coming
    // from no layer at all, asks for a new one.
    if (!actor->layer || actor->layer->scrollFactorX != layer->scrollFactorX ||
        actor->layer->scrollFactorY != layer->scrollFactorY) {
        actor->updateMatrix = true;
    }
    if (layer == hudLayer) {
        if (actor->physicsMode == models::PhysicsMode::NORMAL_PHYSICS && actor->body)
            actor->body->setAlwaysActive(true);
        actor->isHUD = true;
        // Must be read before the removal below, which clears actor->layer. That removal leaves
        // the HUD marks alone, since the layer being left is not the HUD layer.
        actor->cachedLayer = actor->layer;
    }
    if (actor->layer) removeActorFromLayer(actor, actor->layer);
    layer->actorContainer->addChild(actor);
    actor->layer = layer;
}

void Engine::removeActorFromLayer(const ActorPtr& actor, const LayerPtr& layer) {
    // Does nothing unless the actor is really on the layer named.
    if (!actor || !layer || layer != actor->layer) return;
    if (layer == hudLayer) {
        // Leaving the HUD layer returns the body to the actor's own alwaysSimulate setting instead
        // of simply switching it off.
        if (actor->physicsMode == models::PhysicsMode::NORMAL_PHYSICS && actor->body)
            actor->body->setAlwaysActive(actor->alwaysSimulate);
        actor->isHUD = false;
        actor->cachedLayer = nullptr;
    }
    if (layer->actorContainer->contains(actor)) {
        layer->actorContainer->removeChild(actor.get());
        // Has to stay the last step: callers pass actor->layer itself by reference, so the layer
        // parameter may become null here too.
        actor->layer = nullptr;
    }
}

}  // namespace tindral

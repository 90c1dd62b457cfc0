// Starting, screen and scene state, death and release of an actor; its state queries, values and pausing.
#include <functional>
#include <span>

#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "tindral/Engine.h"
#include "tindral/Input.h"
#include "tindral/behavior/Behavior.h"
#include "tindral/behavior/BehaviorManager.h"
#include "tindral/behavior/Script.h"
#include "tindral/graphics/BitmapAnimation.h"
#include "tindral/models/Actor.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/models/Region.h"
#include "tindral/models/actor/ActorTweenProperties.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/models/actor/Collision.h"
#include "tindral/models/actor/CollisionPoint.h"
#include "tindral/models/actor/Group.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2BodyDef.h"
#include "tindral/physics/B2ContactListener.h"
#include "tindral/physics/B2World.h"

namespace tindral::models {

namespace {

constexpr rt::TracePlace HERE{"com/tindral/models/Actor", "com.tindral.models.Actor"};

}  // namespace

void Actor::initScripts() {
    if (physicsMode == PhysicsMode::MINIMAL_PHYSICS) {
        handlesCollisions = false;
        return;
    }
    handlesCollisions = true;
    if (behaviors) behaviors->initScripts();
    // The engine's dispatch rule, traced at the actor's own position.
    const auto listeners = whenCreatedListeners;
    if (!listeners) return;
    const rt::Dynamic list(listeners);
    rt::Int i = 0;
    while (i < listeners->length()) {
        rt::Function f = listeners->get(i);
        try {
            f.call(std::span<const rt::Dynamic>(&list, 1));
        } catch (const rt::TextError& e) {
            rt::trace(HERE.at(844, "initScripts"), e.text);
            ++i;
            continue;
        }
        if (listeners->indexOf(f) >= 0) ++i;
    }
}

bool Actor::isOnScreen() {
    if (physicsMode == PhysicsMode::NORMAL_PHYSICS && body && !body->get()->IsEnabled()) return false;
    const rt::Float x = getX(true), y = getY(true);
    const rt::Float cx = Engine::cameraX / Engine::SCALE, cy = Engine::cameraY / Engine::SCALE;
    return x + cacheWidth >= cx - Engine::paddingLeft && y + cacheHeight >= cy - Engine::paddingTop &&
           x < cx + Engine::screenWidth + Engine::paddingRight && y < cy + Engine::screenHeight + Engine::paddingBottom;
}

bool Actor::isInScene() {
    if (physicsMode == PhysicsMode::NORMAL_PHYSICS && body && !body->get()->IsEnabled()) return false;
    const rt::Float x = getX(true), y = getY(true);
    return x + cacheWidth >= 0 && y + cacheHeight >= 0 && x < Engine::sceneWidth && y < Engine::sceneHeight;
}

bool Actor::checkScreenState() {
    const bool onScreen = isOnScreen();
    const bool inScene = onScreen || isInScene();
    const bool enteredScreen = onScreen && !lastScreenState, exitedScreen = lastScreenState && !onScreen;
    const bool enteredScene = inScene && !lastSceneState, exitedScene = lastSceneState && !inScene;
    if (positionListeners) {
        Engine::invokeListeners5(positionListeners, enteredScreen, exitedScreen, enteredScene, exitedScene);
    }
    if (engine && engine->typeGroupPositionListeners) {
        const rt::Dynamic me(self());
        for (rt::Int key : {groupID + GROUP_OFFSET, typeID}) {
            if (auto list = engine->typeGroupPositionListeners->get(key)) {
                Engine::invokeListeners6(list, me, enteredScreen, exitedScreen, enteredScene, exitedScene);
            }
        }
    }
    lastScreenState = onScreen;
    lastSceneState = inScene;
    return inScene;
}

void Actor::die() {
    dying = true;
    std::shared_ptr<ListenerList> typeList, groupList;
    if (engine && engine->whenTypeGroupDiesListeners) {
        if (type) typeList = engine->whenTypeGroupDiesListeners->get(type);
        if (auto group = getGroup()) groupList = engine->whenTypeGroupDiesListeners->get(group);
    }
    if (whenKilledListeners) Engine::invokeListeners(whenKilledListeners);
    const rt::Dynamic me(self());
    if (typeList) Engine::invokeListeners2(typeList, me);
    if (groupList) Engine::invokeListeners2(groupList, me);
    // Last, so that the actor's own killed listeners hear of it.
    removeAllListeners();
}

void Actor::destroy() {
    if (destroyed) return;
    destroyed = true;
    if (animationMap) {
        for (const auto& anim : animationMap->values()) {
            if (anim) anim->setVisible(false);
        }
    }
    removeChildren();
    if (body) {
        if (physics::B2World* world = body->getWorld()) {
            body->endContacts();
            world->destroyBody(body);
        }
        body = nullptr;
    }
    if (isRegion) {
        if (auto* region = dynamic_cast<Region*>(this)) region->releaseMembers();
    }
    if (tweenProps) tweenProps->cancel();
    lastCollided = nullptr;
    colMask = nullptr;
    if (collidedList) collidedList->clear();
    removeAttachedImages();
    label = nullptr;
    shapeMap = nullptr;
    originMap = nullptr;
    defaultAnim.clear();
    animationMap = nullptr;
    currAnimation = nullptr;
    sprite = nullptr;
    contacts = nullptr;
    regionContacts = nullptr;
    // Takes this actor's scripts' registrations off every list, wherever it lives, then lets go of its own lists.
    clearListenerReferences();
    registry = nullptr;
    contactCount = collisionsCount = 0;
    if (collisions) {
        for (const auto& record : collisions->values()) {
            if (!record || !record->points) continue;
            for (const auto& point : *record->points) actor::CollisionPoint::free(point);
            record->points->clear();
        }
    }
    collisions = nullptr;
    simpleCollisions = nullptr;
    if (bodyDef) {
        bodyDef->actor = nullptr;
        bodyDef = nullptr;
    }
    if (behaviors) behaviors->destroy();
}

namespace {

void eachScript(behavior::BehaviorManager* behaviors, void (behavior::Script::*f)()) {
    if (!behaviors || !behaviors->behaviors) return;
    for (const auto& b : *behaviors->behaviors) {
        if (b && b->script) ((*b->script).*f)();
    }
}

}  // namespace

bool Actor::isPausable() const {
    return type && type->pausable;
}

void Actor::pause() {
    if (!isPausable()) return;
    if (tweenProps) tweenProps->pause();
    eachScript(behaviors.get(), &behavior::Script::pauseTweens);
    paused = true;
    if (physicsMode == PhysicsMode::NORMAL_PHYSICS && body) body->setPaused(true);
}

void Actor::unpause() {
    if (!isPausable()) return;
    if (tweenProps) tweenProps->unpause();
    eachScript(behaviors.get(), &behavior::Script::unpauseTweens);
    paused = false;
    if (physicsMode == PhysicsMode::NORMAL_PHYSICS && body) body->setPaused(false);
}

bool Actor::isMouseDown() {
    return isMouseOver() && Input::mouseDown;
}

bool Actor::isMouseHover() {
    return isMouseOver() && !Input::mouseDown;
}

bool Actor::isMousePressed() {
    return isMouseOver() && Input::mousePressed;
}

bool Actor::isMouseReleased() {
    return isMouseOver() && Input::mouseReleased;
}

void Actor::setActorValue(const std::string& name, const rt::Dynamic& value) {
    if (registry) registry->set(name, value);
}

rt::Dynamic Actor::getActorValue(const std::string& name) const {
    return registry ? registry->get(name) : rt::Dynamic();
}

bool Actor::hasActorValue(const std::string& name) const {
    return registry && !registry->get(name).isNull();
}

}  // namespace tindral::models

namespace tindral::models {

void Actor::addBehavior(const std::shared_ptr<behavior::Behavior>& b) {
    if (behaviors) behaviors->add(b);
}

void Actor::enableBehavior(const std::string& name) {
    if (behaviors) behaviors->enableBehavior(name);
}

void Actor::disableBehavior(const std::string& name) {
    if (behaviors) behaviors->disableBehavior(name);
}

void Actor::enableAllBehaviors() {
    if (!behaviors || !behaviors->behaviors) return;
    for (const auto& b : *behaviors->behaviors) {
        if (b) b->enabled = true;
    }
}

bool Actor::hasBehavior(const std::string& name) {
    return behaviors && behaviors->hasBehavior(name);
}

bool Actor::isBehaviorEnabled(const std::string& name) {
    return behaviors && behaviors->isBehaviorEnabled(name);
}

rt::Dynamic Actor::getValue(const std::string& behaviorName, const std::string& attributeName) {
    return behaviors ? behaviors->getAttribute(behaviorName, attributeName) : rt::Dynamic();
}

void Actor::setValue(const std::string& behaviorName, const std::string& attributeName, const rt::Dynamic& value) {
    if (behaviors) behaviors->setAttribute(behaviorName, attributeName, value);
}

rt::Dynamic Actor::shout(const std::string& message, const std::shared_ptr<rt::DynamicArray>& args) {
    return behaviors ? behaviors->call(message, args) : rt::Dynamic();
}

rt::Dynamic Actor::say(const std::string& behaviorName, const std::string& message,
                       const std::shared_ptr<rt::DynamicArray>& args) {
    return behaviors ? behaviors->call2(behaviorName, message, args) : rt::Dynamic();
}

}  // namespace tindral::models

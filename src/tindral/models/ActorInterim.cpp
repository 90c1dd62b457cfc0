// Plain forms of operations that construction and the engine call before placement, animation switching and
// motion give them their full behaviour; those replace this file.
#include "tindral/graphics/BitmapAnimation.h"
#include "tindral/models/Actor.h"
#include "tindral/models/actor/Animation.h"
#include "tindral/models/collision/Masklist.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2World.h"

namespace tindral::models {

void Actor::follow(const std::shared_ptr<Actor>&) {}

rt::Float Actor::getWidth() {
    return cacheWidth;
}

rt::Float Actor::getHeight() {
    return cacheHeight;
}

void Actor::setLocation(rt::Float x, rt::Float y) {
    realX = x;
    realY = y;
}

void Actor::switchAnimation(const std::string& name, bool force) {
    if (name == currAnimationName && !force) return;
    auto anim = animationMap ? animationMap->get(name) : nullptr;
    if (!anim) return;
    currAnimationName = name;
    currAnimation = anim;
    if (anim->model) {
        cacheWidth = anim->model->frameWidth;
        cacheHeight = anim->model->frameHeight;
    }
    if (physicsMode != 0 && shapeMap) {
        if (const ShapeList* shapes = shapeMap->find(name); shapes && shapes->masks) set_shape(shapes->masks);
    }
}

void Actor::moveActorBy(rt::Float dx, rt::Float dy, bool, bool) {
    resetReal(realX + dx, realY + dy);
}

void Actor::checkScreenState() {}

void Actor::applyImpulse(rt::Float dirX, rt::Float dirY, rt::Float force) {
    if (physicsMode != 0) {
        dummy.Set(static_cast<float>(dirX), static_cast<float>(dirY));
        dummy.Normalize();
        xSpeed += dummy.x * force;
        ySpeed += dummy.y * force;
        return;
    }
    if ((dirX == 0 && dirY == 0) || !body) return;
    dummy.Set(static_cast<float>(dirX), static_cast<float>(dirY));
    dummy.Normalize();
    dummy *= static_cast<float>(force);
    body->get()->ApplyLinearImpulse(dummy, body->get()->GetWorldCenter(), true);
}

void Actor::push(rt::Float dirX, rt::Float dirY, rt::Float magnitude) {
    if (physicsMode != 0) {
        dummy.Set(static_cast<float>(dirX), static_cast<float>(dirY));
        dummy.Normalize();
        xSpeed += dummy.x * magnitude * 0.01;
        ySpeed += dummy.y * magnitude * 0.01;
        return;
    }
    if ((dirX == 0 && dirY == 0) || !body) return;
    dummy.Set(static_cast<float>(dirX), static_cast<float>(dirY));
    dummy.Normalize();
    dummy *= static_cast<float>(magnitude);
    body->get()->ApplyForce(dummy, body->get()->GetWorldCenter(), true);
}

void Actor::destroy() {
    if (destroyed) return;
    destroyed = true;
    if (body) {
        if (physics::B2World* world = body->getWorld()) {
            // The other side of each contact forgets it before the body goes.
            std::vector<b2Contact*> touching;
            for (b2ContactEdge* e = body->get()->GetContactList(); e; e = e->next) touching.push_back(e->contact);
            for (b2Contact* c : touching) world->listener.endContact(c);
            world->destroyBody(body);
        }
        body = nullptr;
    }
    if (lastCollided.get() == this) lastCollided = nullptr;
    if (collisions) collisions->clear();
    if (simpleCollisions) simpleCollisions->clear();
    if (contacts) contacts->clear();
    if (collisionListeners) collisionListeners->clear();
    contactCount = collisionsCount = collisionListenerCount = 0;
}

}  // namespace tindral::models

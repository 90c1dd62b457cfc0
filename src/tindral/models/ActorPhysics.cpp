// The actor's physical properties and forces, and the contact tables the contact listener keeps.
#include <cmath>

#include "tindral/Engine.h"
#include "tindral/models/Actor.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/models/actor/Collision.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2ContactListener.h"
#include "tindral/physics/B2Fixture.h"
#include "tindral/utils/Mathematics.h"

namespace tindral::models {

namespace {

// The contact tables below are indexed by the key that the contact's listener gives. A contact
// without a listener yields -1, which removeContact takes as nothing to remove.
rt::Int keyOf(b2Contact* contact) {
    auto* listener = physics::B2ContactListener::of(contact);
    return listener ? listener->keyOf(contact) : -1;
}

}  // namespace

// A normal-physics actor without a body (never built, or destroyed) answers as one with no body would: the
// operations below test `body` as well as the mode.

rt::Float Actor::getAngle() {
    // Answers in radians in every mode. realAngle is in degrees, so 180 comes back as about 3.14.
    if (physicsMode == PhysicsMode::NORMAL_PHYSICS && body) return body->get()->GetAngle();
    return realAngle * utils::DEG_TO_RAD;
}

rt::Float Actor::getAngleInDegrees() {
    if (physicsMode == PhysicsMode::NORMAL_PHYSICS && body) return body->get()->GetAngle() * utils::RAD_TO_DEG;
    return realAngle;
}

// The result is in radians, like Box2D's own; rSpeed is held in degrees.
rt::Float Actor::getAngularVelocity() {
    if (physicsMode == PhysicsMode::NORMAL_PHYSICS && body) return body->getAngularVelocity();
    return rSpeed * utils::DEG_TO_RAD;
}

// Takes radians. Without a body in normal physics the call has no effect, and rSpeed is not
// changed as a substitute.
void Actor::setAngularVelocity(rt::Float omega) {
    if (physicsMode == PhysicsMode::NORMAL_PHYSICS) {
        if (!body) return;
        body->setAngularVelocity(static_cast<float>(omega));
        // A sleeping body would not turn, whatever its angular velocity.
        body->get()->SetAwake(true);
        return;
    }
    rSpeed = omega * utils::RAD_TO_DEG;
}

// Adds to the present spin, where setAngularVelocity replaces it. In the other modes the change is
// converted to degrees first: 3.14 adds about 180 to rSpeed.
void Actor::changeAngularVelocity(rt::Float omega) {
    if (physicsMode == PhysicsMode::NORMAL_PHYSICS) {
        if (!body) return;
        body->setAngularVelocity(static_cast<float>(body->getAngularVelocity() + omega));
        body->get()->SetAwake(true);
        return;
    }
    rSpeed += omega * utils::RAD_TO_DEG;
}

void Actor::applyTorque(rt::Float torque) {
    if (physicsMode == PhysicsMode::NORMAL_PHYSICS) {
        if (!body) return;
        // Box2D gathers the torque and applies it in the next step, weighed against the body's
        // inertia; the second argument wakes the body.
        body->get()->ApplyTorque(static_cast<float>(torque), true);
        return;
    }
    // Kept as scripts have always seen it: subtracted, without a unit conversion.
    if (!fixedRotation) rSpeed -= torque;
}

// In normal physics the body holds this setting itself. The fixedRotation field serves the other
// modes, where applyTorque reads it.
void Actor::enableRotation() {
    if (physicsMode == PhysicsMode::NORMAL_PHYSICS) {
        if (body) body->get()->SetFixedRotation(false);
        return;
    }
    fixedRotation = false;
}

void Actor::disableRotation() {
    if (physicsMode == PhysicsMode::NORMAL_PHYSICS) {
        // Box2D also stops the body's present spin when this setting changes.
        if (body) body->get()->SetFixedRotation(true);
        return;
    }
    fixedRotation = true;
}

// The angle, in degrees, becomes a unit vector, so speed alone is the strength: 0 with 5 is an
// impulse of 5 along the positive x axis.
void Actor::applyImpulseInDirection(rt::Float angle, rt::Float speed) {
    const rt::Float a = angle * utils::DEG_TO_RAD;
    applyImpulse(std::cos(a), std::sin(a), speed);
}

void Actor::pushInDirection(rt::Float angle, rt::Float speed) {
    const rt::Float a = angle * utils::DEG_TO_RAD;
    push(std::cos(a), std::sin(a), speed);
}

bool Actor::ignoresGravity() {
    if (physicsMode == PhysicsMode::NORMAL_PHYSICS && body) return body->isIgnoringGravity();
    return ignoreGravity;
}

physics::B2Fixture* Actor::getLastCreatedFixture() {
    if (physicsMode != PhysicsMode::NORMAL_PHYSICS || !body) return nullptr;
    // Box2D puts each new fixture at the head of the body's list, so the first entry is the one
    // created last.
    return physics::B2Fixture::from(body->get()->GetFixtureList());
}

// Reads the fixture created last and speaks for that one alone. Without a body or without fixtures
// the answer is 0.
rt::Float Actor::getFriction() {
    if (physicsMode != PhysicsMode::NORMAL_PHYSICS || !body) return 0;
    b2Fixture* f = body->get()->GetFixtureList();
    return f ? f->GetFriction() : 0;
}

rt::Float Actor::getBounciness() {
    if (physicsMode != PhysicsMode::NORMAL_PHYSICS || !body) return 0;
    b2Fixture* f = body->get()->GetFixtureList();
    return f ? f->GetRestitution() : 0;
}

// The mass operations work on `md`, which a body made from a definition has; any other body gets one from its
// own mass data when first asked.
rt::Float Actor::getMass() {
    if (physicsMode != PhysicsMode::NORMAL_PHYSICS || !body) return 0;
    // Once md exists it is the answer, so a mass set through setMass is read back from there and
    // not from Box2D.
    return md ? md->mass : body->get()->GetMass();
}

rt::Float Actor::getAngularMass() {
    if (physicsMode != PhysicsMode::NORMAL_PHYSICS || !body) return 0;
    return md ? md->I : body->get()->GetInertia();
}

// Box2D takes mass, centre and inertia together, so one of them cannot be changed alone: md
// carries the other two along.
void Actor::setMass(rt::Float value) {
    if (physicsMode != PhysicsMode::NORMAL_PHYSICS || !body) return;
    if (!md) {
        md = std::make_shared<b2MassData>();
        // Filled from the body first; otherwise SetMassData would overwrite the centre and the
        // inertia with zeros.
        body->get()->GetMassData(md.get());
    }
    md->mass = static_cast<float>(value);
    body->get()->SetMassData(md.get());
}

// Box2D measures this inertia about the body's origin, not about its centre of mass, so it depends
// on where the fixtures lie.
void Actor::setAngularMass(rt::Float value) {
    if (physicsMode != PhysicsMode::NORMAL_PHYSICS || !body) return;
    if (!md) {
        md = std::make_shared<b2MassData>();
        body->get()->GetMassData(md.get());
    }
    md->I = static_cast<float>(value);
    body->get()->SetMassData(md.get());
}

rt::Float Actor::getLinearDamping() {
    if (physicsMode != PhysicsMode::NORMAL_PHYSICS || !body) return 0;
    return body->get()->GetLinearDamping();
}

rt::Float Actor::getAngularDamping() {
    if (physicsMode != PhysicsMode::NORMAL_PHYSICS || !body) return 0;
    return body->get()->GetAngularDamping();
}

void Actor::setFriction(rt::Float value) {
    if (physicsMode == PhysicsMode::NORMAL_PHYSICS && body) body->setFriction(value);
}

void Actor::setBounciness(rt::Float value) {
    if (physicsMode == PhysicsMode::NORMAL_PHYSICS && body) body->setBounciness(value);
}

// A negative damping would make the body gain speed each step, and a NaN would spread into its
// velocity. Such values are ignored and the old damping stays.
void Actor::setLinearDamping(rt::Float value) {
    if (physicsMode == PhysicsMode::NORMAL_PHYSICS && body && std::isfinite(value) && value >= 0)
        body->get()->SetLinearDamping(static_cast<float>(value));
}

void Actor::setAngularDamping(rt::Float value) {
    if (physicsMode == PhysicsMode::NORMAL_PHYSICS && body && std::isfinite(value) && value >= 0)
        body->get()->SetAngularDamping(static_cast<float>(value));
}

void Actor::addContact(b2Contact* contact) {
    if (!contacts) return;
    contacts->set(keyOf(contact), contact);
    ++contactCount;
}

// Takes out the contact and the collision record made for it under the same key, so that no record
// outlives its contact.
void Actor::removeContact(b2Contact* contact) {
    const rt::Int key = keyOf(contact);
    if (key < 0) return;
    if (collisions) {
        if (auto record = collisions->get(key)) {
            // The record leaves the table before its points are given back, so a lookup cannot
            // find a record whose points are already freed.
            collisions->remove(key);
            --collisionsCount;
            // The points go back through CollisionPoint::free, so nobody may go on using one after
            // the contact has ended.
            if (record->points) {
                while (!record->points->empty()) actor::CollisionPoint::free(record->points->pop());
            }
        }
    }
    // The count falls only if the key was really in the table, so a second removal of the same
    // contact changes nothing.
    if (contacts && contacts->remove(key)) --contactCount;
}

// Region contacts have a table of their own and do not enter into contactCount.
void Actor::addRegionContact(b2Contact* contact) {
    if (regionContacts) regionContacts->set(keyOf(contact), contact);
}

void Actor::removeRegionContact(b2Contact* contact) {
    if (regionContacts) regionContacts->remove(keyOf(contact));
}

}  // namespace tindral::models

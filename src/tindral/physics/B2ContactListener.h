#pragma once

#include <box2d/box2d.h>

#include <unordered_map>

#include "runtime/Types.h"

namespace tindral::physics {

// The engine's contact listener: gives every contact a key when it begins and keeps the actors' contact tables
// and region memberships. Box2D's contacts carry no engine data, so the keys live in a side table here, keyed by
// the contact and erased when it ends: ending is idempotent (Box2D ends a touching contact again when its
// fixtures or bodies are destroyed) and a contact that never got a key is skipped.
//
// Each world has its own listener (B2World installs it); keys are unique over the program's life.
class B2ContactListener : public b2ContactListener {
public:
    // The next contact key.
    static rt::Int KEY_LOCK;
    static void resetStatics() {}

    void BeginContact(b2Contact* contact) override { beginContact(contact); }
    void EndContact(b2Contact* contact) override { endContact(contact); }
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override { preSolve(contact, oldManifold); }
    void PostSolve(b2Contact*, const b2ContactImpulse*) override {}

    void beginContact(b2Contact* contact);
    void endContact(b2Contact* contact);
    void preSolve(b2Contact* contact, const b2Manifold* oldManifold);

    // The contact's key; -1 for a contact that has not begun (or has ended).
    rt::Int keyOf(const b2Contact* contact) const {
        auto it = keys.find(contact);
        return it == keys.end() ? -1 : it->second;
    }
    std::size_t liveContacts() const { return keys.size(); }

    // The listener of the world the contact belongs to.
    static B2ContactListener* of(b2Contact* contact);

private:
    std::unordered_map<const b2Contact*, rt::Int> keys;
};

// The engine's contact filter: the collision groups and the game's collision matrix in place of Box2D's bits.
class B2ContactFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override { return shouldCollide(fixtureA, fixtureB); }

    static bool shouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB);
    // Null user data collides with everything; otherwise the fixture's test against the other.
    static bool rayCollide(b2Fixture* userData, b2Fixture* fixture);
    // The fixture's group: its own, or its body's for -1000.
    static rt::Int groupOf(b2Fixture* fixture);
};

}  // namespace tindral::physics

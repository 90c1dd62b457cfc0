#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "runtime/Types.h"
#include "tindral/physics/B2Fixture.h"
#include "tindral/physics/B2FixtureDef.h"

namespace tindral::models {
class ActorBase;
}

namespace tindral::physics {

class B2World;

// The engine's side of a Box2D body: its group, its actor's box, and the flags the engine adds. Made and owned
// by B2World::createBody; Box2D's user data of the body points at it. Box2D itself is used through get().
//
// Paused bodies: Box2D has no public way to keep a body from seeding an island, so B2World::step handles them
// around each step. A paused body is solved only in the island of an awake, unpaused body that reaches it
// through touching contacts or joints (without passing a static body); otherwise it is held asleep. Sleeping
// clears a Box2D body's velocity, so a held body keeps its velocity in pausedLinearVelocity /
// pausedAngularVelocity (Box2D reports 0) and gets it back when it is woken for an island or unpaused. A paused
// body that moved in a step on its own (Box2D wakes bodies whose contacts begin or end touching) is put back
// where the step found it, with the velocity it had.
class B2Body {
public:
    // The engine's flags, with the values they have among the body flags.
    static constexpr rt::Int e_ignoreGravityFlag = 0x80;
    static constexpr rt::Int e_alwaysActiveFlag = 0x100;
    static constexpr rt::Int e_pausedFlag = 0x200;

    B2Body(b2Body* body, B2World* world, rt::Int groupID, models::ActorBase* actor);
    B2Body(const B2Body&) = delete;
    B2Body& operator=(const B2Body&) = delete;

    // The record of a body made through B2World::createBody, else null.
    static B2Body* from(b2Body* body) {
        return body ? reinterpret_cast<B2Body*>(body->GetUserData().pointer) : nullptr;
    }

    b2Body* get() const { return body; }
    b2Body* operator->() const { return body; }
    B2World* getWorld() const { return world; }

    // Flags: setting one changes nothing else (no wake-up, no activation). Ignoring gravity is Box2D's gravity
    // scale 0.
    void setIgnoreGravity(bool flag);
    bool isIgnoringGravity() const { return (flags & e_ignoreGravityFlag) != 0; }
    void setAlwaysActive(bool flag);
    bool isAlwaysActive() const { return (flags & e_alwaysActiveFlag) != 0; }
    void setPaused(bool flag);
    bool isPaused() const { return (flags & e_pausedFlag) != 0; }

    // The body's velocity. Box2D reports 0 for a paused body held asleep; these read and write the velocity it
    // keeps, without waking it.
    b2Vec2 getLinearVelocity() const { return held ? pausedLinearVelocity : body->GetLinearVelocity(); }
    float getAngularVelocity() const { return held ? pausedAngularVelocity : body->GetAngularVelocity(); }
    void setLinearVelocity(const b2Vec2& v);
    void setAngularVelocity(float w);

    // Friction, respectively restitution, of every fixture of the body.
    void setFriction(rt::Float value);
    void setBounciness(rt::Float value);

    // Moves the body without waking it; nothing while the world is stepping. Box2D's SetTransform also moves the
    // fixtures in the broad phase and looks for new contacts in the next step.
    void setPositionFast(const b2Vec2& position);

    // A fixture from the definition, with its group and actor; null (and nothing made) when the definition has
    // no shape, a polygon Box2D cannot use (traced), or the world is stepping.
    B2Fixture* createFixture(const B2FixtureDef& def);
    // Nothing while the world is stepping or for a fixture of another body.
    void destroyFixture(B2Fixture* fixture);
    // Every fixture, as destroyFixture does one.
    void destroyFixtures();
    // Ends every contact of the body through the world's contact listener, so that actors and regions forget
    // them now; Box2D's own end of the touching ones, later, finds them forgotten.
    void endContacts();
    const std::vector<std::unique_ptr<B2Fixture>>& getFixtures() const { return fixtures; }

    // The body's collision group.
    rt::Int groupID;
    // Offset from the body's position to the top-left corner of the actor's box, and the box's size, in physics
    // units; the actor keeps them current.
    b2Vec2 origin{0, 0};
    b2Vec2 size{0, 0};
    // Observer of the owning actor, or null.
    models::ActorBase* actor;

    // The velocity a paused body keeps while B2World::step holds it asleep.
    b2Vec2 pausedLinearVelocity{0, 0};
    float pausedAngularVelocity = 0;

private:
    friend class B2World;
    bool locked() const;
    void holdAsleep();
    void wakeWithKeptVelocity();

    b2Body* body;
    B2World* world;
    rt::Int flags = 0;
    // Held asleep because it is paused, with the velocity kept above.
    bool held = false;
    // A paused body's place and velocity before the step.
    b2Vec2 stepPosition{0, 0};
    float stepAngle = 0;
    b2Vec2 stepVelocity{0, 0};
    float stepAngularVelocity = 0;
    std::vector<std::unique_ptr<B2Fixture>> fixtures;
};

}  // namespace tindral::physics

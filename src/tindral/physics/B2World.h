#pragma once

#include <box2d/box2d.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2BodyDef.h"
#include "tindral/physics/B2ContactListener.h"

namespace tindral::physics {

// The physics world of a scene: a Box2D world, the engine's records of its bodies, and the screen bounds
// outside which bodies are switched off.
//
// Before every Box2D step, `step` walks the bodies in Box2D's list order and, for each body b, with b's box at
// b's position + origin and of b's size:
// - an inactive body that is not always active and whose box overlaps the bounds (closed intervals) is
//   activated and woken, whatever its type;
// - an awake, active, unpaused, non-static body that is not always active and lies outside the bounds is put to
//   sleep and deactivated (Box2D ends its contacts and takes its fixtures out of the broad phase), unless a chain
//   of joints (not through a static body) links it to a body that stays simulated: Box2D would solve it in that
//   body's island, so it stays active.
// Then each paused body is held asleep or woken, as B2Body describes.
//
// The screen bounds start as the empty box at the origin, outside which nearly every body lies: the engine sets
// them (from (0, 0) to the screen size in physics units) when it makes the world, before the first step.
class B2World {
public:
    explicit B2World(const b2Vec2& gravity);
    ~B2World();
    B2World(const B2World&) = delete;
    B2World& operator=(const B2World&) = delete;

    b2World& get() { return *world; }
    const b2World& get() const { return *world; }
    bool isLocked() const { return world->IsLocked(); }

    // A body from the definition (gravity scale 0 when it ignores gravity); null while the world is stepping.
    B2Body* createBody(const B2BodyDef& def);
    // Destroys the body, its fixtures and its joints; nothing while the world is stepping.
    void destroyBody(B2Body* body);
    std::size_t bodyCount() const { return bodies.size(); }
    // Whether the record is one of this world's live bodies (the record itself is not read).
    bool contains(const B2Body* body) const;
    // Takes the record of a destroyed fixture. While the last step's collision records are being delivered they
    // may still name it (a listener that switches an animation rebuilds its actor's fixtures in the middle of that
    // delivery), so it is kept until endDelivery or the next step, with its Box2D fixture gone (null) and its group
    // and actor in place. Outside a delivery nothing names it any more and it is freed at once.
    void retire(std::unique_ptr<B2Fixture> fixture);
    // The engine calls this once the step's collision records have been delivered: the retired records go.
    void endDelivery();
    std::size_t retiredCount() const { return retired.size(); }
    // Whether the record is one of the retired ones kept (the record itself is not read).
    bool isRetired(const B2Fixture* fixture) const {
        return std::any_of(retired.begin(), retired.end(), [&](const auto& f) { return f.get() == fixture; });
    }
    // Box2D buffers each new broad-phase proxy until the next step looks for its pairs, and scans that whole buffer
    // for every proxy it destroys. Fixtures rebuilt again and again between steps (or with no step at all) would
    // grow the buffer and slow every destruction without bound, so the fixture code reports the proxies it adds
    // and, before destroying, lets the world look for the pending pairs early once there are many; the next step
    // finds the same contacts.
    void proxiesAdded(int count) { pendingProxies += count; }
    void trimBroadPhase();

    void setScreenBounds(const b2AABB& bounds) { m_aabb = bounds; }
    const b2AABB& getScreenBounds() const { return m_aabb; }

    // Culls and pauses as described above, then runs one Box2D step.
    void step(float timeStep, int velocityIterations, int positionIterations);

    // True when the body's box overlaps the screen bounds.
    bool overlapsScreen(const B2Body& body) const;

    b2AABB m_aabb{};
    // The engine's contact listener and filter, installed in the Box2D world.
    B2ContactListener listener;
    B2ContactFilter filter;

private:
    void prepareStep();
    void keepJointedBodies();
    void finishStep();

    std::unique_ptr<b2World> world;
    std::unordered_map<const b2Body*, std::unique_ptr<B2Body>> bodies;
    std::vector<std::unique_ptr<B2Fixture>> retired;
    // From the end of a step until endDelivery.
    bool delivering = false;
    // Proxies added since pairs were last looked for, as the fixture code reported them.
    int pendingProxies = 0;
    std::vector<B2Body*> paused;
    // Bodies outside the bounds that would be switched off this step.
    std::vector<b2Body*> culled;
    std::vector<b2Body*> searchStack;
    std::unordered_set<b2Body*> searchSeen;
};

}  // namespace tindral::physics

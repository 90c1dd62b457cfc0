#include "tindral/physics/B2World.h"

#include <cmath>
#include <unordered_set>
#include <vector>

#include "runtime/Trace.h"

namespace tindral::physics {

B2World::B2World(const b2Vec2& gravity) : world(std::make_unique<b2World>(gravity)) {
    world->SetContactListener(&listener);
    world->SetContactFilter(&filter);
}

B2World::~B2World() {
    // Box2D's bodies go first, so nothing points at a freed record while they are destroyed.
    world.reset();
    bodies.clear();
}

namespace {

// Box2D aborts on a body definition with values it cannot use; the game data's are made usable first.
void makeUsable(b2BodyDef& def) {
    bool fixed = false;
    auto finite = [&](float& v) {
        if (!std::isfinite(v)) {
            v = 0;
            fixed = true;
        }
    };
    auto damping = [&](float& v) {
        if (!std::isfinite(v) || v < 0) {
            v = 0;
            fixed = true;
        }
    };
    finite(def.position.x);
    finite(def.position.y);
    finite(def.angle);
    finite(def.linearVelocity.x);
    finite(def.linearVelocity.y);
    finite(def.angularVelocity);
    finite(def.gravityScale);
    damping(def.linearDamping);
    damping(def.angularDamping);
    if (fixed) RT_TRACE("A body definition had values Box2D cannot use; they were set to 0.");
}

}  // namespace

B2Body* B2World::createBody(const B2BodyDef& def) {
    if (world->IsLocked()) return nullptr;
    b2BodyDef stock = def;
    makeUsable(stock);
    if (def.ignoreGravity) stock.gravityScale = 0;
    b2Body* made = world->CreateBody(&stock);
    auto record = std::make_unique<B2Body>(made, this, def.groupID, def.actor);
    if (def.ignoreGravity) record->flags |= B2Body::e_ignoreGravityFlag;
    made->GetUserData().pointer = reinterpret_cast<uintptr_t>(record.get());
    B2Body* result = record.get();
    bodies.emplace(made, std::move(record));
    return result;
}

void B2World::destroyBody(B2Body* body) {
    if (!body || world->IsLocked()) return;
    auto it = bodies.find(body->body);
    if (it == bodies.end() || it->second.get() != body) return;
    trimBroadPhase();
    world->DestroyBody(body->body);
    // During a delivery the body's fixture records outlive it, as a destroyed fixture's do; they no longer name a
    // body. Otherwise they go with it.
    if (delivering) {
        for (auto& f : retired) {
            if (f->body == body) f->body = nullptr;
        }
        for (auto& f : body->fixtures) {
            f->fixture = nullptr;
            f->body = nullptr;
            retired.push_back(std::move(f));
        }
        body->fixtures.clear();
    }
    bodies.erase(it);
}

void B2World::retire(std::unique_ptr<B2Fixture> fixture) {
    if (!delivering) return;
    fixture->fixture = nullptr;
    retired.push_back(std::move(fixture));
}

void B2World::endDelivery() {
    delivering = false;
    retired.clear();
}

void B2World::trimBroadPhase() {
    // Small enough that a scan of the buffer stays cheap, large enough that a frame's usual rebuilds never get here.
    constexpr int LIMIT = 256;
    if (pendingProxies < LIMIT || world->IsLocked()) return;
    // Box2D's own step runs this first thing; it only makes the contacts of new overlaps (no listener is called)
    // and empties the buffer. The world is not const: only its accessor is.
    const_cast<b2ContactManager&>(world->GetContactManager()).FindNewContacts();
    pendingProxies = 0;
}

bool B2World::contains(const B2Body* body) const {
    for (const auto& [b, record] : bodies) {
        if (record.get() == body) return true;
    }
    return false;
}

bool B2World::overlapsScreen(const B2Body& record) const {
    const b2Vec2& p = record.body->GetPosition();
    float x = record.origin.x + p.x;
    float y = record.origin.y + p.y;
    return x + record.size.x >= m_aabb.lowerBound.x && y + record.size.y >= m_aabb.lowerBound.y &&
           x <= m_aabb.upperBound.x && y <= m_aabb.upperBound.y;
}

namespace {

// An awake, active, unpaused, non-static body: one that seeds an island.
bool seeds(b2Body* b) {
    B2Body* record = B2Body::from(b);
    return b->IsAwake() && b->IsEnabled() && b->GetType() != b2_staticBody && !(record && record->isPaused());
}

// Whether the island of a seeding body would take the paused body in: a search over touching, enabled,
// non-sensor contacts and joints that does not pass through static bodies.
bool reachedBySeed(b2Body* start, std::vector<b2Body*>& stack, std::unordered_set<b2Body*>& seen) {
    stack.assign(1, start);
    seen.clear();
    seen.insert(start);
    while (!stack.empty()) {
        b2Body* b = stack.back();
        stack.pop_back();
        auto visit = [&](b2Body* other) {
            if (!other->IsEnabled() || !seen.insert(other).second) return false;
            if (seeds(other)) return true;
            if (other->GetType() != b2_staticBody) stack.push_back(other);
            return false;
        };
        for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next) {
            b2Contact* c = ce->contact;
            if (!c->IsEnabled() || !c->IsTouching()) continue;
            if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
            if (visit(ce->other)) return true;
        }
        for (b2JointEdge* je = b->GetJointList(); je; je = je->next) {
            if (visit(je->other)) return true;
        }
    }
    return false;
}

}  // namespace

void B2World::prepareStep() {
    paused.clear();
    culled.clear();
    searchStack.clear();
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        B2Body* record = B2Body::from(b);
        if (!record) continue;
        bool always = record->isAlwaysActive();
        bool overlaps = overlapsScreen(*record);
        if (!b->IsEnabled() && !always && overlaps) {
            b->SetEnabled(true);
            b->SetAwake(true);
        }
        if (record->isPaused()) {
            if (b->IsEnabled() && b->GetType() != b2_staticBody) paused.push_back(record);
            continue;
        }
        if (!b->IsAwake() || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        if (!always && !overlaps) {
            culled.push_back(b);
        } else {
            searchStack.push_back(b);
        }
    }
    keepJointedBodies();
    for (b2Body* b : culled) {
        if (searchSeen.count(b)) continue;
        b->SetAwake(false);
        b->SetEnabled(false);
    }
    // Paused bodies after culling, so a body switched off no longer carries one along.
    for (B2Body* record : paused) {
        b2Body* b = record->body;
        bool reached = reachedBySeed(b, searchStack, searchSeen);
        if (reached && record->held) {
            record->wakeWithKeptVelocity();
        } else if (!reached && b->IsAwake()) {
            record->holdAsleep();
        }
        record->stepPosition = b->GetPosition();
        record->stepAngle = b->GetAngle();
        record->stepVelocity = record->held ? record->pausedLinearVelocity : b->GetLinearVelocity();
        record->stepAngularVelocity = record->held ? record->pausedAngularVelocity : b->GetAngularVelocity();
    }
}

void B2World::keepJointedBodies() {
    // Box2D's islands follow joints from a simulated body to every body jointed to it (not through static
    // bodies), so those stay simulated wherever they are. The stack holds the bodies that seed islands.
    searchSeen.clear();
    if (culled.empty()) return;
    for (b2Body* b : searchStack) searchSeen.insert(b);
    while (!searchStack.empty()) {
        b2Body* b = searchStack.back();
        searchStack.pop_back();
        for (b2JointEdge* je = b->GetJointList(); je; je = je->next) {
            b2Body* other = je->other;
            if (!other->IsEnabled() || other->GetType() == b2_staticBody) continue;
            if (searchSeen.insert(other).second) searchStack.push_back(other);
        }
    }
}

void B2World::finishStep() {
    // The contacts' touching flags are still those the step's islands were built from.
    for (B2Body* record : paused) {
        b2Body* b = record->body;
        if (!b->IsAwake()) continue;
        if (reachedBySeed(b, searchStack, searchSeen)) {
            record->held = false;  // solved with an unpaused body: what it was given is its velocity now
            continue;
        }
        b->SetTransform(record->stepPosition, record->stepAngle);
        record->pausedLinearVelocity = record->stepVelocity;
        record->pausedAngularVelocity = record->stepAngularVelocity;
        b->SetAwake(false);
        record->held = true;
    }
    paused.clear();
}

void B2World::step(float timeStep, int velocityIterations, int positionIterations) {
    if (world->IsLocked()) return;
    // Every record of the last step has been delivered.
    endDelivery();
    prepareStep();
    world->Step(timeStep, velocityIterations, positionIterations);
    pendingProxies = 0;
    finishStep();
    delivering = true;
}

}  // namespace tindral::physics

/*
 * Keeps the engine's record of a Box2D body in step with the body itself. Velocity writes go to
 * Box2D or, while the body is held asleep, to the kept values that wakeWithKeptVelocity later
 * restores. Each fixture gets a record owned here, and Box2D's fixture user data points back at
 * it. Creating, moving and destroying are refused while the world is locked.
 */
#include "tindral/physics/B2Body.h"

#include <algorithm>
#include <cmath>

#include "runtime/Trace.h"

#include "tindral/physics/B2World.h"
#include "tindral/physics/PolygonCheck.h"

namespace tindral::physics {

B2Body::B2Body(b2Body* body, B2World* world, rt::Int groupID, models::ActorBase* actor)
    : groupID(groupID), actor(actor), body(body), world(world) {}

bool B2Body::locked() const {
    return body->GetWorld()->IsLocked();
}

void B2Body::setIgnoreGravity(bool flag) {
    if (flag) {
        flags |= e_ignoreGravityFlag;
    } else {
        flags &= ~e_ignoreGravityFlag;
    }
    // Clearing the flag sets the scale to 1, whatever it was before.
    body->SetGravityScale(flag ? 0.0f : 1.0f);
}

void B2Body::setAlwaysActive(bool flag) {
    if (flag) {
        flags |= e_alwaysActiveFlag;
    } else {
        flags &= ~e_alwaysActiveFlag;
    }
}

void B2Body::setPaused(bool flag) {
    if (flag) {
        // Only marks the body: its velocity stays in Box2D until holdAsleep takes it over.
        flags |= e_pausedFlag;
        return;
    }
    flags &= ~e_pausedFlag;
    if (held) wakeWithKeptVelocity();
}

void B2Body::holdAsleep() {
    // Both velocities must be read before SetAwake(false), which zeroes them.
    pausedLinearVelocity = body->GetLinearVelocity();
    pausedAngularVelocity = body->GetAngularVelocity();
    body->SetAwake(false);
    held = true;
}

void B2Body::wakeWithKeptVelocity() {
    held = false;
    // The explicit wake matters for a body kept at zero velocity, since Box2D's velocity setters
    // wake a body only for a nonzero value.
    body->SetAwake(true);
    body->SetLinearVelocity(pausedLinearVelocity);
    body->SetAngularVelocity(pausedAngularVelocity);
}

void B2Body::setLinearVelocity(const b2Vec2& v) {
    if (held) {
        pausedLinearVelocity = v;
    } else {
        body->SetLinearVelocity(v);
    }
}

void B2Body::setAngularVelocity(float w) {
    if (held) {
        pausedAngularVelocity = w;
    } else {
        body->SetAngularVelocity(w);
    }
}

void B2Body::setFriction(rt::Float value) {
    // Contacts that already exist keep the friction mixed when they were made; new contacts use
    // this value. Restitution below behaves alike.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->SetFriction(static_cast<float>(value));
}

void B2Body::setBounciness(rt::Float value) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->SetRestitution(static_cast<float>(value));
}

void B2Body::setPositionFast(const b2Vec2& position) {
    // A NaN or infinite position is dropped, leaving the body where it was.
    if (locked() || !position.IsValid()) return;
    body->SetTransform(position, body->GetAngle());
}

B2Fixture* B2Body::createFixture(const B2FixtureDef& def) {
    if (!def.shape || locked()) return nullptr;
    // Box2D aborts on a polygon without area once it computes the body's mass.
    if (def.shape->GetType() == b2Shape::e_polygon) {
        const auto* polygon = static_cast<const b2PolygonShape*>(def.shape);
        std::vector<b2Vec2> vertices(polygon->m_vertices, polygon->m_vertices + std::max(0, polygon->m_count));
        if (auto problem = PolygonCheck::problem(vertices)) {
            RT_TRACE("A fixture polygon Box2D cannot use was skipped: " + *problem);
            return nullptr;
        }
    }
    b2FixtureDef stock = def;
    // Box2D aborts on a density it cannot use.
    if (!std::isfinite(stock.density) || stock.density < 0) {
        RT_TRACE("A fixture density Box2D cannot use was set to 0.");
        stock.density = 0;
    }
    // The record exists before the fixture so that its address can go into the definition's user
    // data. Being held by unique_ptr, it keeps that address when the vector grows.
    auto record = std::make_unique<B2Fixture>(nullptr, this, def.groupID, def.actor);
    stock.userData.pointer = reinterpret_cast<uintptr_t>(record.get());
    b2Fixture* made = body->CreateFixture(&stock);
    // Box2D makes broad-phase proxies only for an enabled body, one per child shape; a chain has
    // one child per edge.
    if (world && body->IsEnabled()) world->proxiesAdded(made->GetShape()->GetChildCount());
    record->fixture = made;
    fixtures.push_back(std::move(record));
    return fixtures.back().get();
}

void B2Body::destroyFixture(B2Fixture* fixture) {
    if (!fixture || fixture->body != this || locked()) return;
    auto it = std::find_if(fixtures.begin(), fixtures.end(), [&](const auto& f) { return f.get() == fixture; });
    if (it == fixtures.end()) return;
    if (world) world->trimBroadPhase();
    // Box2D reports the end of touching contacts from inside this call, and listeners may look up
    // the fixture's record, so the record is released only afterwards.
    body->DestroyFixture(fixture->fixture);
    if (world) world->retire(std::move(*it));
    fixtures.erase(it);
}

void B2Body::destroyFixtures() {
    // Without this check the loop would never end in a locked world, because destroyFixture would
    // return without removing anything.
    if (locked()) return;
    while (!fixtures.empty()) destroyFixture(fixtures.front().get());
}

void B2Body::endContacts() {
    if (!world) return;
    // Contacts are collected first so that the listener's work cannot disturb the walk. Box2D's
    // list also holds contacts whose shapes do not touch; endContact skips those without a key.
    std::vector<b2Contact*> touching;
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) touching.push_back(edge->contact);
    for (b2Contact* contact : touching) world->listener.endContact(contact);
}

}  // namespace tindral::physics

/*
 * Routes Box2D's contact events to actors and decides which fixtures may collide. A beginning
 * contact gets a number, then either enters an actor into a region or goes into the contact tables
 * of both actors. An ending contact is paired by the same tests, so it is removed from where it
 * was put. The filter works separately, from group numbers and the game model's collision matrix.
 */
#include "tindral/physics/B2ContactListener.h"

#include "tindral/models/Actor.h"
#include "tindral/models/GameModel.h"
#include "tindral/models/Region.h"
#include "tindral/models/actor/Collision.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2Fixture.h"
#include "tindral/physics/B2World.h"

namespace tindral::physics {

rt::Int B2ContactListener::KEY_LOCK = 0;

namespace {

models::Region* regionOf(models::Actor* a) {
    return a && a->isRegion ? dynamic_cast<models::Region*>(a) : nullptr;
}

bool regionOrTerrain(models::Actor* a) {
    return a && (a->isRegion || a->isTerrainRegion);
}

void enterRegion(models::Region& region, models::Actor& actor, b2Contact* c, rt::Int key) {
    region.addActor(models::Actor::sharedOf(&actor));
    if (actor.regionContacts) actor.regionContacts->set(key, c);
}

void leaveRegion(models::Region& region, models::Actor& actor, rt::Int key) {
    if (!actor.regionContacts) return;
    actor.regionContacts->remove(key);
    // An actor can touch a region through several contacts. If contacts 7 and 8 both join them,
    // ending 7 finds 8 still there and returns; ending 8 finds none and the actor leaves. A
    // recycled actor leaves at its first ended contact, without this scan.
    if (!actor.recycled) {
        for (b2Contact* other : actor.regionContacts->values()) {
            if (!other) continue;
            if (models::Actor::fromFixture(other->GetFixtureA()) == &region ||
                models::Actor::fromFixture(other->GetFixtureB()) == &region)
                return;
        }
    }
    region.removeActor(models::Actor::sharedOf(&actor));
}

}  // namespace

B2ContactListener* B2ContactListener::of(b2Contact* contact) {
    // Fixture A is enough, since both bodies of a contact belong to the same world. A body without
    // a record gives null.
    auto* body = contact ? B2Body::from(contact->GetFixtureA()->GetBody()) : nullptr;
    return body && body->getWorld() ? &body->getWorld()->listener : nullptr;
}

void B2ContactListener::beginContact(b2Contact* c) {
    const rt::Int key = KEY_LOCK++;
    keys[c] = key;
    models::Actor* a1 = models::Actor::fromFixture(c->GetFixtureA());
    models::Actor* a2 = models::Actor::fromFixture(c->GetFixtureB());
    if (auto* region = regionOf(a1); region && a2 && !regionOrTerrain(a2)) {
        enterRegion(*region, *a2, c, key);
        return;
    }
    // Either fixture may be the region's, so both orders are tried. Pairs of two regions, or of a
    // region and terrain, fall through to the ordinary contact tables.
    if (auto* region = regionOf(a2); region && a1 && !regionOrTerrain(a1)) {
        enterRegion(*region, *a1, c, key);
        return;
    }
    for (models::Actor* a : {a1, a2}) {
        if (a && a->contacts) a->addContact(c);
    }
}

void B2ContactListener::endContact(b2Contact* c) {
    auto it = keys.find(c);
    if (it == keys.end()) return;
    const rt::Int key = it->second;
    models::Actor* a1 = models::Actor::fromFixture(c->GetFixtureA());
    models::Actor* a2 = models::Actor::fromFixture(c->GetFixtureB());
    // The actors' tables are cleaned while the key is still known, then the contact is forgotten.
    // The same pairing as at the beginning, so a region touching a terrain leaves both contact tables clean.
    if (auto* region = regionOf(a1); region && a2 && !regionOrTerrain(a2)) {
        leaveRegion(*region, *a2, key);
    } else if (auto* region2 = regionOf(a2); region2 && a1 && !regionOrTerrain(a1)) {
        leaveRegion(*region2, *a1, key);
    } else {
        for (models::Actor* a : {a1, a2}) {
            if (a) a->removeContact(c);
        }
    }
    // Erased by contact, not through the iterator, which would be invalid if a call above had
    // already ended this same contact.
    keys.erase(c);
}

void B2ContactListener::preSolve(b2Contact* contact, const b2Manifold* oldManifold) {
    models::actor::Collision::preSolve(contact, oldManifold);
}

rt::Int B2ContactFilter::groupOf(b2Fixture* fixture) {
    auto* record = B2Fixture::from(fixture);
    // A fixture without a record counts as group 3, the default group of B2BodyDef.
    rt::Int g = record ? record->groupID : 3;
    if (g == B2Fixture::INHERIT_GROUP) {
        auto* body = fixture ? B2Body::from(fixture->GetBody()) : nullptr;
        g = body ? body->groupID : 3;
    }
    return g;
}

bool B2ContactFilter::shouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const rt::Int gA = groupOf(fixtureA), gB = groupOf(fixtureB);
    // The negative groups must be settled before the matrix, whose range check would reject them.
    // Group -1 collides with nothing, even with -2; group -2 collides with all remaining groups
    // except 1, so -2 against 5 is true without reading the matrix.
    if (gA == -1 || gB == -1) return false;
    if (gA == -2) return gB != 1;
    if (gB == -2) return gA != 1;
    const auto& map = models::GameModel::collisionMap;
    // Without a game model (a world of its own, as tools and tests make) Box2D's default holds: all collide.
    if (!map) return true;
    // Only one direction is read: groups 3 and 5 use row 3, column 5. A group outside the matrix,
    // or a missing row, means no collision.
    if (gA < 0 || gA >= map->length()) return false;
    auto row = map->get(gA);
    if (!row || gB < 0 || gB >= row->length()) return false;
    return row->get(gB);
}

bool B2ContactFilter::rayCollide(b2Fixture* userData, b2Fixture* fixture) {
    if (!userData) return true;
    // The ray's fixture goes first, so its group selects the matrix row.
    return shouldCollide(userData, fixture);
}

}  // namespace tindral::physics

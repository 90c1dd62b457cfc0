/*
 * Keeps the records of touches between actors and the table that says which pairs of groups pass
 * through each other. A record leaves the pool through get, is filled by its user, may be mirrored
 * for the other actor with switchData, and is wiped by recycle on its way back. Separately,
 * addResponse fills the table by group, and preSolve reads it during a physics step to disable
 * contacts. Scripts reach the same records and table by name through wrappers that guard the
 * fixture pointers and the pool. The pool and the table are static, so resetStatics affects all
 * users at once.
 */
#include "tindral/models/actor/Collision.h"

#include <algorithm>

#include "runtime/ClassBuilder.h"
#include "tindral/models/Actor.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/models/actor/Group.h"
#include "tindral/models/collision/Mask.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2World.h"
#include "tindral/utils/GeometryByName.h"

namespace tindral::models::actor {

namespace {

// A record's fixture as a value while it is still its actor's: a record kept by a script may outlive it, and the
// pointer is only compared until then.
rt::Dynamic shapeValue(physics::B2Fixture* shape, const std::shared_ptr<Actor>& owner) {
    // An empty value is the answer for simple collision, a cleared record, or an actor without a
    // body.
    if (!shape || !owner || !owner->body) return {};
    physics::B2Body& body = *owner->body;
    const auto& live = body.getFixtures();
    const bool held = std::any_of(live.begin(), live.end(), [&](const auto& f) { return f.get() == shape; });
    // A fixture its body no longer lists still passes while the world reports it as retired. This
    // test must stay ahead of asValue, the first call that reads through the pointer.
    if (!held && !(body.getWorld() && body.getWorld()->isRetired(shape))) return {};
    return rt::Dynamic(shape->asValue());
}

}  // namespace

rt::Dynamic Collision::get_thisShape() const {
    return shapeValue(thisShape, thisActor);
}

// The shape is checked against the actor of its own side; switchData swaps shape and actor
// together, so the pairs still match in a mirror.
rt::Dynamic Collision::get_otherShape() const {
    return shapeValue(otherShape, otherActor);
}

std::vector<std::shared_ptr<Collision>> Collision::recycledCollisions;
std::shared_ptr<Collision::Responses> Collision::collisionResponses = std::make_shared<Collision::Responses>();

// Needs no clearing of its own, because recycle wiped the record before pooling it. The pointer is
// moved out before pop_back, so the pool keeps no share in a record it has handed out.
std::shared_ptr<Collision> Collision::get() {
    if (recycledCollisions.empty()) return std::make_shared<Collision>();
    auto c = std::move(recycledCollisions.back());
    recycledCollisions.pop_back();
    return c;
}

void Collision::recycle(const std::shared_ptr<Collision>& c) {
    if (!c) return;
    // Clearing before pooling releases the actors and masks; otherwise an idle record would keep
    // them alive.
    c->clear();
    recycledCollisions.push_back(c);
}

void Collision::resetStatics() {
    recycledCollisions.clear();
    // A new table replaces the old one, so anyone still holding the old pointer no longer
    // influences preSolve.
    collisionResponses = std::make_shared<Responses>();
}

namespace {

// Values that are neither an actor type nor a group, null included, share the key -1 and therefore
// one set of responses.
rt::Int responseKey(const rt::Dynamic& v) {
    if (auto type = v.as<ActorType>()) return type->groupID;
    if (auto group = v.as<Group>()) return group->ID;
    return -1;
}

// A missing fixture, or a Box2D body with no B2Body behind it, counts as group 0.
rt::Int bodyGroup(b2Fixture* f) {
    auto* body = f ? physics::B2Body::from(f->GetBody()) : nullptr;
    return body ? body->groupID : 0;
}

}  // namespace

// Stores the response in both directions, because Box2D decides which fixture is A and which is B.
// For groups 3 and 5 with "sensor", both [3][5] and [5][3] become "sensor", and preSolve needs one
// lookup in either order. A later call for the same pair overwrites the earlier response.
void Collision::addResponse(const rt::Dynamic& a, const rt::Dynamic& b, const std::string& response) {
    const rt::Int ka = responseKey(a), kb = responseKey(b);
    // Both inner maps must exist before the two writes below, which use them unchecked. With equal
    // keys the second pass finds the map already made.
    for (rt::Int k : {ka, kb}) {
        if (!collisionResponses->get(k)) collisionResponses->set(k, std::make_shared<rt::IntMap<std::string>>());
    }
    collisionResponses->get(ka)->set(kb, response);
    collisionResponses->get(kb)->set(ka, response);
}

void Collision::preSolve(b2Contact* contact, const b2Manifold*) {
    // Called for every touching contact in every step: without responses there is nothing to look up.
    if (!contact || !collisionResponses || collisionResponses->count() == 0) return;
    auto inner = collisionResponses->get(bodyGroup(contact->GetFixtureA()));
    if (!inner) return;
    const std::string* response = inner->find(bodyGroup(contact->GetFixtureB()));
    // Box2D enables a contact again at the next step, so this has to be repeated for as long as
    // the touch lasts. Any other response text leaves the contact solid.
    if (response && *response == "sensor") contact->SetEnabled(false);
}

Collision::Collision() : points(std::make_shared<Points>()) {
    clear();
}

// The array is emptied in place, not replaced, so every holder of it sees the points disappear.
void Collision::clear() {
    // The points are not handed back to the pool: a mirror may share the array.
    while (points && !points->empty()) points->pop();
    thisFromTop = thisFromLeft = thisFromBottom = thisFromRight = false;
    thisCollidedWithActor = thisCollidedWithTile = thisCollidedWithSensor = thisCollidedWithTerrain = false;
    otherFromTop = otherFromLeft = otherFromBottom = otherFromRight = false;
    otherCollidedWithActor = otherCollidedWithTile = otherCollidedWithSensor = otherCollidedWithTerrain = false;
    useBounds = remove = solidCollision = false;
    thisActor = otherActor = actorA = actorB = nullptr;
    thisShape = otherShape = nullptr;
    maskA = maskB = nullptr;
    linkedCollision.reset();
    bounds = {0, 0, 0, 0};
}

std::shared_ptr<Collision> Collision::switchData(const std::shared_ptr<Collision>& c) {
    if (!c) return nullptr;
    // From here to the terrain flags the two sides trade places: what was "other" here becomes
    // "this" in c.
    c->thisActor = otherActor;
    c->thisShape = otherShape;
    c->thisFromTop = otherFromTop;
    c->thisFromLeft = otherFromLeft;
    c->thisFromBottom = otherFromBottom;
    c->thisFromRight = otherFromRight;
    c->thisCollidedWithActor = otherCollidedWithActor;
    c->thisCollidedWithTile = otherCollidedWithTile;
    c->thisCollidedWithSensor = otherCollidedWithSensor;
    c->thisCollidedWithTerrain = otherCollidedWithTerrain;
    c->otherActor = thisActor;
    c->otherShape = thisShape;
    c->otherFromTop = thisFromTop;
    c->otherFromLeft = thisFromLeft;
    c->otherFromBottom = thisFromBottom;
    c->otherFromRight = thisFromRight;
    c->otherCollidedWithActor = thisCollidedWithActor;
    c->otherCollidedWithTile = thisCollidedWithTile;
    c->otherCollidedWithSensor = thisCollidedWithSensor;
    c->otherCollidedWithTerrain = thisCollidedWithTerrain;
    // The A and B fields are copied straight across; they name the pair in a fixed order that does
    // not depend on which side is looking.
    c->actorA = actorA;
    c->actorB = actorB;
    c->maskA = maskA;
    c->maskB = maskB;
    c->groupA = groupA;
    c->groupB = groupB;
    c->solidCollision = solidCollision;
    c->useBounds = useBounds;
    // One array serves both records, so a point pushed through either appears in both. The array c
    // held before is released.
    c->points = points;
    // shared_from_this requires this record to be owned by a shared_ptr, as those from get are.
    // The links are weak in both directions, so the caller must keep both records alive or
    // getLinkedCollision returns null.
    c->linkedCollision = std::static_pointer_cast<Collision>(shared_from_this());
    linkedCollision = c;
    return c;
}

}  // namespace tindral::models::actor

namespace {

using tindral::models::actor::Collision;
namespace byname = tindral::utils::byname;

rt::Dynamic boundsByName(Collision& c) {
    return rt::Dynamic(byname::view(c.bounds));
}
void setBoundsByName(Collision& c, const rt::Dynamic& v) {
    byname::assign(c.bounds, v);
}
// By name the pool reads as a copy: records are taken from it and put back only through get and recycle.
rt::Dynamic recycledCollisionsByName() {
    return rt::Dynamic(rt::Array<std::shared_ptr<Collision>>::make(Collision::recycledCollisions));
}
// Read-only by name, so the table is never replaced by a value addResponse cannot fill; its maps can be changed.
rt::Dynamic collisionResponsesByName() {
    return rt::Dynamic(Collision::collisionResponses);
}
// By name no Box2D contact arrives, so there is no contact to disable.
void preSolveByName(const rt::Dynamic&, const rt::Dynamic&) {}

}  // namespace

RT_CLASS_BEGIN(tindral::models::actor::Collision)
    RT_FIELD(thisFromTop);
    RT_FIELD(thisFromLeft);
    RT_FIELD(thisFromBottom);
    RT_FIELD(thisFromRight);
    RT_FIELD(thisCollidedWithActor);
    RT_FIELD(thisCollidedWithTile);
    RT_FIELD(thisCollidedWithSensor);
    RT_FIELD(thisCollidedWithTerrain);
    RT_FIELD(otherFromTop);
    RT_FIELD(otherFromLeft);
    RT_FIELD(otherFromBottom);
    RT_FIELD(otherFromRight);
    RT_FIELD(otherCollidedWithActor);
    RT_FIELD(otherCollidedWithTile);
    RT_FIELD(otherCollidedWithSensor);
    RT_FIELD(otherCollidedWithTerrain);
    RT_FIELD(points);
    RT_FIELD(thisActor);
    RT_FIELD(otherActor);
    // Without a setter, scripts cannot put a pointer of their own into the record; reads go
    // through the ownership check.
    table.property("thisShape", &Self::get_thisShape, nullptr);
    table.property("otherShape", &Self::get_otherShape, nullptr);
    RT_FIELD(actorA);
    RT_FIELD(actorB);
    RT_FIELD(maskA);
    RT_FIELD(maskB);
    RT_FIELD(groupA);
    RT_FIELD(groupB);
    table.accessors("bounds", &boundsByName, &setBoundsByName);
    RT_FIELD(useBounds);
    RT_FIELD(remove);
    RT_FIELD(solidCollision);
    table.property("linkedCollision", &Self::getLinkedCollision, nullptr);
    RT_METHOD(clear);
    RT_METHOD(switchData);
    table.staticAccessors("recycledCollisions", &recycledCollisionsByName, nullptr);
    table.staticAccessors("collisionResponses", &collisionResponsesByName, nullptr);
    RT_STATIC_METHOD(get);
    RT_STATIC_METHOD(recycle);
    table.staticMethod("preSolve", &preSolveByName);
    RT_STATIC_METHOD(addResponse);
    RT_STATIC_METHOD(resetStatics);
RT_CLASS_END()

// Collision handling: records built from Box2D contacts, and the simple system's mask tests and records.
#include <cmath>
#include <cstdint>
#include <deque>
#include <unordered_set>
#include <vector>

#include "tindral/Engine.h"
#include "tindral/models/Actor.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/models/Region.h"
#include "tindral/models/actor/Collision.h"
#include "tindral/models/actor/CollisionPoint.h"
#include "tindral/models/actor/Group.h"
#include "tindral/models/collision/GroupGrid.h"
#include "tindral/models/collision/Hitbox.h"
#include "tindral/models/collision/Mask.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2Fixture.h"

namespace tindral::models {

namespace {

using actor::Collision;
using actor::CollisionPoint;

// Asks for the cache line at p without waiting for it. To the optimiser the builtin has no effect, and it deletes
// loops that do nothing but ask (the passes below that follow a pointer were gone at -O3), so on x86 the request
// is an instruction of its own, which it must keep. Never faults, whatever p is.
inline void prefetch(const void* p) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 (%0)" : : "r"(p));
#else
    __builtin_prefetch(p);
#endif
}

// The tile-collision actor that stands for the scene's tile grid in simple collision.
constexpr rt::Int TILE_ACTOR_ID = 100000000;

// What the other party of a contact is, by the actor fields (not the body's group).
void kindFlags(Collision& r, const Actor& self, const Actor& other, bool thisSensor, bool otherSensor) {
    if (other.groupID != 1 && other.groupID != -2 && !other.isTerrainRegion) r.thisCollidedWithActor = true;
    if (other.isTerrainRegion) r.thisCollidedWithTerrain = true;
    if (other.groupID == 1) r.thisCollidedWithTile = true;
    if (self.groupID != 1 && self.groupID != -2 && !self.isTerrainRegion) r.otherCollidedWithActor = true;
    if (self.isTerrainRegion) r.otherCollidedWithTerrain = true;
    if (self.groupID == 1) r.otherCollidedWithTile = true;
    if (otherSensor) r.thisCollidedWithSensor = true;
    if (thisSensor) r.otherCollidedWithSensor = true;
}

// Side flags of one body from the normal, which points from body A to body B.
void sideFlags(bool& fromTop, bool& fromLeft, bool& fromBottom, bool& fromRight, const b2Body* of, const b2Body* bodyA,
               const b2Body* bodyB, const b2Vec2& n) {
    if (!of) return;
    if (bodyA == of) {
        if (n.y > 0) fromBottom = true;
        if (n.y < 0) fromTop = true;
        if (n.x < 0) fromLeft = true;
        if (n.x > 0) fromRight = true;
    } else if (bodyB == of) {
        if (n.y < 0) fromBottom = true;
        if (n.y > 0) fromTop = true;
        if (n.x > 0) fromLeft = true;
        if (n.x < 0) fromRight = true;
    }
}

// The world points of the contact's manifold, only the slots it fills: Box2D leaves the others (and the whole
// manifold of a sensor contact) as an earlier call left them.
int worldPoints(b2Contact* c, b2WorldManifold& m) {
    m = b2WorldManifold();
    c->GetWorldManifold(&m);
    return c->GetManifold()->pointCount;
}

}  // namespace

void Actor::deliver(const std::shared_ptr<actor::Collision>& r) {
    deliver(r, Actor::sharedOf(this));
}

void Actor::deliver(const std::shared_ptr<actor::Collision>& r, const std::shared_ptr<Actor>& self) {
    // The same other actor as the last record's, as is usual along one actor's records, costs no new reference.
    if (lastCollided != r->otherActor) lastCollided = r->otherActor;
    if (collisionListeners && !collisionListeners->empty())
        Engine::invokeListeners2(collisionListeners, rt::Dynamic(r));
    Engine* e = engine ? engine : Engine::engine.get();
    if (e) e->handleCollision(self, r);
}

void Actor::refreshRecord(Collision& r, b2Contact* c) {
    const int n = worldPoints(c, manifold);
    const b2Vec2& normal = manifold.normal;
    if (!r.points) r.points = std::make_shared<Collision::Points>();
    auto& points = *r.points;
    auto& items = points.items();
    std::size_t j = 0;
    for (int i = 0; i < n; ++i, ++j) {
        const b2Vec2& p = manifold.points[i];
        if (j < items.size() && items[j]) {
            CollisionPoint& q = *items[j];
            q.x = p.x;
            q.y = p.y;
            q.normalX = normal.x;
            q.normalY = normal.y;
        } else {
            points.set(static_cast<rt::Int>(j), CollisionPoint::get(p.x, p.y, normal.x, normal.y));
        }
    }
    while (items.size() > j) CollisionPoint::free(points.pop());
}

void Actor::makeRecord(rt::Int key, b2Contact* c) {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    Actor* a = Actor::fromFixture(fa);
    Actor* b = Actor::fromFixture(fb);
    const bool thisIsA = a == this;
    Actor* other = thisIsA ? b : a;
    b2Fixture* thisFixture = thisIsA ? fa : fb;
    b2Fixture* otherFixture = thisIsA ? fb : fa;
    auto r = std::make_shared<Collision>();
    r->otherActor = Actor::sharedOf(other);
    r->otherShape = physics::B2Fixture::from(otherFixture);
    r->thisActor = Actor::sharedOf(this);
    r->thisShape = physics::B2Fixture::from(thisFixture);
    r->actorA = Actor::sharedOf(a);
    r->actorB = Actor::sharedOf(b);
    const int n = worldPoints(c, manifold);
    collisions->set(key, r);
    ++collisionsCount;
    const bool thisSensor = thisFixture->IsSensor();
    const bool otherSensor = otherFixture->IsSensor();
    if (!other) return;
    const b2Body* thisBody = body ? body->get() : nullptr;
    const b2Body* otherBody = other->body ? other->body->get() : nullptr;
    const b2Vec2& normal = manifold.normal;
    if (thisSensor) {
        kindFlags(*r, *this, *other, thisSensor, otherSensor);
        return;
    }
    for (int i = 0; i < n; ++i) {
        const b2Vec2& p = manifold.points[i];
        r->points->push(CollisionPoint::get(p.x, p.y, normal.x, normal.y));
        sideFlags(r->thisFromTop, r->thisFromLeft, r->thisFromBottom, r->thisFromRight, thisBody, fa->GetBody(),
                  fb->GetBody(), normal);
        sideFlags(r->otherFromTop, r->otherFromLeft, r->otherFromBottom, r->otherFromRight, otherBody, fa->GetBody(),
                  fb->GetBody(), normal);
        kindFlags(*r, *this, *other, thisSensor, otherSensor);
    }
}

void Actor::handleCollisions() {
    const bool refresh = contactCount > 0 && contacts && collisions;
    if (!refresh && !(collisionsCount > 0 && collisions)) return;
    // The refresh runs no script, so it reads both tables in place; the delivery's walk keeps the table alive, and
    // while it does no other table can take its address.
    const auto* table = collisions.get();
    // The listeners are called for every record: their list, its storage and the first callable are asked for a
    // step at a time while the refresh runs.
    const ListenerList* listeners = collisionListeners.get();
    if (listeners) {
        // Its handle's counts sit just before it.
        prefetch(reinterpret_cast<const char*>(listeners) - 8);
        prefetch(listeners);
    }
    if (refresh) {
        // What the refresh and the delivery read lies all over memory. Every record is asked for before any is
        // read, then what each leads to, so that the fetches overlap instead of waiting on one another.
        table->forEachValue([](const std::shared_ptr<Collision>& r) { prefetch(r.get()); });
        contacts->forEachValue([](const b2Contact* c) { prefetch(c); });
        if (listeners) prefetch(listeners->items().data());
        table->forEachValue([](const std::shared_ptr<Collision>& r) {
            if (!r) return;
            prefetch(r->points.get());
            if (const Actor* other = r->otherActor.get()) {
                // Its handle's counts sit just before it.
                prefetch(reinterpret_cast<const char*>(other) - 8);
                prefetch(&other->ID);
                prefetch(&other->typeID);
                prefetch(&other->handlesCollisions);
            }
        });
        table->forEachValue([](const std::shared_ptr<Collision>& r) {
            if (!r || !r->points) return;
            for (const auto& p : r->points->items()) prefetch(p.get());
        });
        if (listeners && !listeners->empty()) {
            if (const auto* callable = listeners->items().front().callable().get()) {
                prefetch(reinterpret_cast<const char*>(callable) - 8);
                prefetch(callable);
            }
        }
        // Both tables gain their entries as contacts begin, so walked side by side each contact finds its record in
        // the slot after the last one found: a lasting contact costs its refresh and nothing else. A contact
        // without a record (a new one) gets one, made under the contact's key.
        std::size_t hint = 0;
        contacts->forEachEntry([&](rt::Int key, b2Contact* c) {
            if (!c) return;
            const auto* kept = table->findNear(key, hint);
            if (kept && *kept) {
                refreshRecord(**kept, c);
            } else {
                makeRecord(key, c);
            }
        });
    }
    if (collisionsCount > 0) {
        const auto records = table->values();
        std::shared_ptr<Actor> self;
        for (std::shared_ptr<Collision> r : records) {
            // A listener that rebuilt this actor's tables ends the delivery of the records they held.
            if (collisions.get() != table) break;
            if (!r || !r->thisActor || !r->otherActor) continue;
            if (!r->thisActor->handlesCollisions || !r->otherActor->handlesCollisions) continue;
            // The handle the record holds is this actor's own, when it names this actor.
            if (!self) self = r->thisActor.get() == this ? r->thisActor : Actor::sharedOf(this);
            deliver(r, self);
        }
    }
}

namespace {

// The pivot and the collision box, without a word to the group grids.
void placeBox(Actor& a, rt::Float x, rt::Float y) {
    a.realX = x;
    a.realY = y;
    a.colX = a.realX - rt::Int(std::floor(a.cacheWidth * 0.5)) - a.currOffset.x;
    a.colY = a.realY - rt::Int(std::floor(a.cacheHeight * 0.5)) - a.currOffset.y;
}

bool broad(const ActorBase& a, const ActorBase& q) {
    return q.colX <= a.colX + a.cacheWidth && q.colY <= a.colY + a.cacheHeight && a.colX <= q.colX + q.cacheWidth &&
           a.colY <= q.colY + q.cacheHeight;
}

// The candidate lists of group walks, reused from walk to walk; a walk begun inside another gets one of its own.
class CandidateBuffer {
public:
    CandidateBuffer() {
        if (depth_ == pool_.size()) pool_.emplace_back();
        slots = &pool_[depth_++];
    }
    ~CandidateBuffer() { --depth_; }
    CandidateBuffer(const CandidateBuffer&) = delete;
    CandidateBuffer& operator=(const CandidateBuffer&) = delete;

    std::vector<std::uint32_t>* slots;

private:
    static inline std::deque<std::vector<std::uint32_t>> pool_;
    static inline std::size_t depth_ = 0;
};

// Past this many entries a list that takes no duplicates is indexed instead of searched.
constexpr rt::Int SEARCHED_LIST = 16;

}  // namespace

void Actor::resetReal(rt::Float x, rt::Float y) {
    placeBox(*this, x, y);
    if (!gridLinks.empty()) collision::GroupGrid::boxChanged(*this);
}

void Actor::boxChanged() {
    if (!gridLinks.empty()) collision::GroupGrid::boxChanged(*this);
}

// The narrow test of this actor against a candidate; the other's mask that decided it goes to `hit`.
bool Actor::touches(Actor& q, std::shared_ptr<collision::Mask>& hit) {
    if (_mask) {
        const std::shared_ptr<collision::Mask>& m = q._mask ? q._mask : q.HITBOX;
        if (!m || !_mask->collide(*m)) return false;
        hit = m;
        return true;
    }
    if (q._mask && (!HITBOX || !q._mask->collide(*HITBOX))) return false;
    hit = q._mask;
    return true;
}

template <class F>
void Actor::walkGroup(rt::Int groupID, rt::Float x, rt::Float y, F&& found) {
    Engine* e = engine ? engine : Engine::engine.get();
    auto group = e && e->groups ? e->groups->get(groupID) : nullptr;
    if (!group) return;
    if (!group->grid) group->grid = std::make_shared<collision::GroupGrid>();
    const auto grid = group->grid;
    const auto& list = group->list;
    grid->sync(list, group->removals);
    _x = realX;
    _y = realY;
    // The actor is never its own candidate, so the grid need not hear of this stay; the way back tells it.
    placeBox(*this, x, y);
    struct Restore {
        Actor& a;
        ~Restore() { a.resetReal(a._x, a._y); }
    } restore{*this};
    // One member in list order; false ends the walk.
    const auto visit = [&](std::size_t i) {
        ActorBase* base = list[i].get();
        if (!base || base->recycled || base == this || !broad(*this, *base)) return true;
        auto* q = dynamic_cast<Actor*>(base);
        if (!q || !q->collidable) return true;
        std::shared_ptr<collision::Mask> hit;
        return !touches(*q, hit) || found(*q, hit);
    };
    std::size_t from = 0;
    CandidateBuffer buffer;
    if (collision::GroupGrid::enabled &&
        grid->candidates(colX, colY, colX + cacheWidth, colY + cacheHeight, *buffer.slots)) {
        const std::size_t size = list.size();
        const std::uint64_t removals = group->removals, changes = grid->changes();
        const auto& candidates = *buffer.slots;
        std::size_t k = 0;
        for (; k < candidates.size(); ++k) {
            if (!visit(candidates[k])) return;
            // Should a test change the group or a member's box, the rest of the walk reads the list itself.
            if (list.size() != size || group->removals != removals || grid->changes() != changes) break;
        }
        if (k == candidates.size()) return;
        from = candidates[k] + 1;
    }
    for (std::size_t i = from; i < list.size(); ++i) {
        if (!visit(i)) return;
    }
}

std::shared_ptr<Actor> Actor::collide(rt::Int groupID, rt::Float x, rt::Float y) {
    std::shared_ptr<Actor> result;
    walkGroup(groupID, x, y, [&](Actor& q, const std::shared_ptr<collision::Mask>& hit) {
        result = Actor::sharedOf(&q);
        colMask = hit;
        return false;
    });
    return result;
}

void Actor::collideInto(rt::Int groupID, rt::Float x, rt::Float y, const std::shared_ptr<ActorList>& list) {
    if (!list) return;
    // Many actors piled on one spot would make the duplicate search quadratic: a long list is indexed once.
    std::unordered_set<const Actor*> listed;
    bool indexed = false;
    walkGroup(groupID, x, y, [&](Actor& q, const std::shared_ptr<collision::Mask>&) {
        auto a = Actor::sharedOf(&q);
        if (!a) return true;
        if (!indexed && list->length() < SEARCHED_LIST) {
            if (list->indexOf(a) < 0) list->push(a);
            return true;
        }
        if (!indexed) {
            for (const auto& member : list->items()) listed.insert(member.get());
            indexed = true;
        }
        if (listed.insert(&q).second) list->push(a);
        return true;
    });
}

std::shared_ptr<Actor> Actor::collideTypes(const std::shared_ptr<rt::Array<rt::Int>>& groupIDs, rt::Float x,
                                           rt::Float y) {
    if (!groupIDs || !collidedList) return nullptr;
    const rt::Int n = collidedList->length();
    for (rt::Int i = 0; i < groupIDs->length(); ++i) {
        const rt::Int id = groupIDs->get(i);
        if (id != -2) collideInto(id, x, y, collidedList);
    }
    return collidedList->length() > n ? collidedList->get(collidedList->length() - 1) : nullptr;
}

std::shared_ptr<Actor> Actor::collideWith(const std::shared_ptr<Actor>& other, rt::Float x, rt::Float y) {
    if (!other) return nullptr;
    _x = realX;
    _y = realY;
    placeBox(*this, x, y);
    bool hit = false;
    if (collidable && other->collidable && broad(*this, *other)) {
        if (_mask) {
            const auto& m = other->_mask ? other->_mask : other->HITBOX;
            hit = m && _mask->collide(*m);
        } else if (other->_mask) {
            hit = HITBOX && other->_mask->collide(*HITBOX);
        } else {
            hit = true;
        }
    }
    resetReal(_x, _y);
    return hit ? other : nullptr;
}

std::shared_ptr<actor::Collision> Actor::getAllCollisionInfo(rt::Float moveX, rt::Float moveY) {
    std::shared_ptr<Collision> result;
    if (!collidedList || listChecked >= collidedList->length()) return nullptr;
    for (rt::Int i = listChecked; i < collidedList->length(); ++i) {
        auto other = collidedList->get(i);
        listChecked = i + 1;
        if (!other) continue;
        auto r = Collision::get();
        colMask = other->_mask;
        // A region only learns that the actor entered it; its record would carry no actors, so none is kept.
        if (!fillCollisionInfo(r, other, moveX, moveY)) {
            Collision::recycle(r);
            continue;
        }
        addCollision(r);
        if (!r->getLinkedCollision()) {
            auto m = Collision::get();
            r->switchData(m);
            other->addCollision(m);
        }
        if (r->solidCollision) result = r;
    }
    return result;
}

bool Actor::fillCollisionInfo(const std::shared_ptr<actor::Collision>& r, const std::shared_ptr<Actor>& other,
                              rt::Float moveX, rt::Float moveY) {
    if (!r || !other) return false;
    if (other->isRegion) {
        if (auto* region = dynamic_cast<Region*>(other.get())) region->addActor(Actor::sharedOf(this));
        return false;
    }
    r->actorA = r->thisActor = Actor::sharedOf(this);
    r->actorB = r->otherActor = other;
    r->maskA = _mask;
    r->maskB = colMask;
    r->solidCollision = r->maskA && r->maskA->solid && r->maskB && r->maskB->solid;
    const collision::Mask* checked = _mask ? _mask->lastCheckedMask : nullptr;
    r->groupA = checked ? checked->groupID : (_mask ? _mask->groupID : groupID);
    r->groupB = checked ? checked->lastColID : (_mask ? _mask->lastColID : -1);

    auto groupOfActor = [](const Actor& a) {
        return a.physicsMode == PhysicsMode::NORMAL_PHYSICS && a.body ? a.body->groupID : a.groupID;
    };
    int sensorHit = -1;  // -1: no response for the pair
    if (Collision::collisionResponses) {
        if (auto inner = Collision::collisionResponses->get(groupOfActor(*this))) {
            if (const std::string* response = inner->find(groupOfActor(*other))) {
                sensorHit = *response == "sensor" ? 1 : 0;
                r->solidCollision = sensorHit == 0;
            }
        }
    }
    if (colMask) {
        r->useBounds = true;
        // A plain mask is its actor's box, and its own bounds are written only when it makes the test itself:
        // against a plain mask the record takes that box, so a sweep stops flush against it.
        r->bounds = colMask->_class == collision::Mask::CLASS_NAME
                        ? platform::Rectangle(other->colX, other->colY, other->cacheWidth, other->cacheHeight)
                        : colMask->lastBounds;
    }
    const bool tile = other->ID == TILE_ACTOR_ID;
    if (moveX != 0) {
        r->thisFromLeft = tile ? moveX < 0 : colX > other->colX;
        r->thisFromRight = tile ? moveX > 0 : other->colX > colX;
        r->otherFromLeft = !r->thisFromLeft;
        r->otherFromRight = !r->thisFromRight;
        r->thisFromTop = r->thisFromBottom = r->otherFromTop = r->otherFromBottom = false;
    }
    if (moveY != 0) {
        r->thisFromTop = tile ? moveY < 0 : colY > other->colY;
        r->thisFromBottom = tile ? moveY > 0 : other->colY > colY;
        r->otherFromTop = !r->thisFromTop;
        r->otherFromBottom = !r->thisFromBottom;
        r->thisFromLeft = r->thisFromRight = r->otherFromLeft = r->otherFromRight = false;
    }
    r->thisCollidedWithActor = true;
    r->thisCollidedWithTile = tile;
    r->thisCollidedWithSensor = sensorHit >= 0 ? sensorHit == 1 : !(r->maskB && r->maskB->solid);
    r->thisCollidedWithTerrain = false;
    r->otherCollidedWithActor = true;
    r->otherCollidedWithTile = ID == TILE_ACTOR_ID;
    r->otherCollidedWithSensor = !(r->maskA && r->maskA->solid);
    r->otherCollidedWithTerrain = false;
    return true;
}

rt::Int Actor::alreadyCollided(const std::shared_ptr<actor::Collision>& r) {
    if (!r || !simpleCollisions) return -1;
    for (rt::Int k : simpleCollisions->keys()) {
        auto q = simpleCollisions->get(k);
        if (!q) continue;
        const bool same =
            (q->maskA == r->maskA && q->maskB == r->maskB) || (q->maskA == r->maskB && q->maskB == r->maskA);
        if (!same) continue;
        const bool tileMask = (q->maskA && q->maskA->groupID == 1) || (q->maskB && q->maskB->groupID == 1);
        if (!q->solidCollision || !tileMask) return k;
        const bool qx = q->thisFromLeft || q->thisFromRight, rx = r->thisFromLeft || r->thisFromRight;
        const bool qy = q->thisFromTop || q->thisFromBottom, ry = r->thisFromTop || r->thisFromBottom;
        if ((qx && rx) || (qy && ry)) return k;
    }
    return -1;
}

std::shared_ptr<actor::Collision> Actor::addCollision(const std::shared_ptr<actor::Collision>& r) {
    if (!r || !simpleCollisions) return r;
    const rt::Int k = alreadyCollided(r);
    if (k == -1) {
        simpleCollisions->remove(collisionsCount);
        simpleCollisions->set(collisionsCount, r);
        ++collisionsCount;
        return r;
    }
    auto old = simpleCollisions->get(k);
    if (old == r) return r;
    // The old record's mirror becomes the new record's; a mirror its actor has already dropped is not revived
    // (the record stays unlinked and gets a fresh mirror).
    if (auto mirror = old->getLinkedCollision(); mirror && mirror->getLinkedCollision() == old) {
        r->switchData(mirror);
        mirror->remove = false;
    }
    r->remove = false;
    simpleCollisions->set(k, r);
    Collision::recycle(old);
    return r;
}

void Actor::clearCollidedList() {
    if (collidedList) collidedList->clear();
    listChecked = 0;
}

void Actor::clearCollisionInfoList() {
    if (collisionsCount < 1 || !simpleCollisions) return;
    for (const auto& r : simpleCollisions->values()) {
        if (!r) continue;
        r->remove = true;
        if (auto mirror = r->getLinkedCollision()) mirror->remove = true;
    }
}

rt::Int Actor::disposeRemovedCollisionInfo() {
    if (collisionsCount > 0 && simpleCollisions) {
        rt::Int highest = -1;
        for (rt::Int k : simpleCollisions->keys()) {
            auto r = simpleCollisions->get(k);
            if (r && r->remove) {
                simpleCollisions->remove(k);
            } else if (k > highest) {
                highest = k;
            }
        }
        collisionsCount = highest + 1;
    }
    return collisionsCount;
}

void Actor::handleCollisionsSimple() {
    if (collisionsCount <= 0 || !simpleCollisions) return;
    for (rt::Int k : simpleCollisions->keys()) {
        auto r = simpleCollisions->get(k);
        if (!r || r->remove || !r->thisActor || !r->otherActor) continue;
        deliver(r);
    }
}

rt::Float Actor::adjustByWidth(bool right) {
    auto* h = _mask ? dynamic_cast<collision::Hitbox*>(_mask->lastCheckedMask) : nullptr;
    if (!h) return cacheWidth / 2;
    return right ? cacheWidth / 2 - (cacheWidth - (h->_x + h->_width)) : cacheWidth / 2 - h->_x;
}

rt::Float Actor::adjustByHeight(bool bottom) {
    auto* h = _mask ? dynamic_cast<collision::Hitbox*>(_mask->lastCheckedMask) : nullptr;
    if (!h) return cacheHeight / 2;
    return bottom ? cacheHeight / 2 - (cacheHeight - (h->_y + h->_height)) : cacheHeight / 2 - h->_y;
}

std::shared_ptr<Actor> Actor::getLastCollidedActor() {
    return lastCollided;
}

}  // namespace tindral::models

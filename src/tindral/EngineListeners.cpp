// Listener dispatch and the routing of collisions to the listeners of actor types and groups.
#include <array>

#include "runtime/Trace.h"
#include "tindral/Engine.h"
#include "tindral/models/Actor.h"
#include "tindral/models/actor/Collision.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2Fixture.h"

namespace tindral {

namespace {

// Most lists are empty: they cost no arguments and no reference to the list.
bool noListener(const std::shared_ptr<Engine::ListenerList>& listeners) {
    return !listeners || listeners->empty();
}

// The one dispatch rule, for every arity, over the arguments followed by the list. `line` is the dispatcher's
// trace position.
template <std::size_t N>
void dispatch(const std::shared_ptr<Engine::ListenerList>& listeners, const std::array<rt::Dynamic, N + 1>& args,
              rt::Int line, const char* method) {
    rt::Int i = 0;
    while (i < listeners->length()) {
        rt::Function f = listeners->get(i);
        try {
            f.call(std::span<const rt::Dynamic>(args.data(), args.size()));
        } catch (const rt::TextError& e) {
            rt::trace(rt::PosInfos{"com/tindral/Engine", line, "com.tindral.Engine", method}, e.text);
            ++i;
            continue;
        }
        if (listeners->indexOf(f) >= 0) ++i;
    }
}

}  // namespace

void Engine::invokeListeners(const std::shared_ptr<ListenerList>& listeners) {
    if (noListener(listeners)) return;
    const std::array<rt::Dynamic, 1> args{rt::Dynamic(listeners)};
    dispatch<0>(listeners, args, 4242, "invokeListeners");
}

void Engine::invokeListeners2(const std::shared_ptr<ListenerList>& listeners, rt::Dynamic a) {
    if (noListener(listeners)) return;
    const std::array<rt::Dynamic, 2> args{std::move(a), rt::Dynamic(listeners)};
    dispatch<1>(listeners, args, 4269, "invokeListeners2");
}

void Engine::invokeListeners3(const std::shared_ptr<ListenerList>& listeners, const rt::Dynamic& a,
                              const rt::Dynamic& b) {
    if (noListener(listeners)) return;
    const std::array<rt::Dynamic, 3> args{a, b, rt::Dynamic(listeners)};
    dispatch<2>(listeners, args, 4296, "invokeListeners3");
}

void Engine::invokeListeners4(const std::shared_ptr<ListenerList>& listeners, const rt::Dynamic& a,
                              const rt::Dynamic& b, const rt::Dynamic& c) {
    if (noListener(listeners)) return;
    const std::array<rt::Dynamic, 4> args{a, b, c, rt::Dynamic(listeners)};
    dispatch<3>(listeners, args, 4323, "invokeListeners4");
}

void Engine::invokeListeners5(const std::shared_ptr<ListenerList>& listeners, const rt::Dynamic& a,
                              const rt::Dynamic& b, const rt::Dynamic& c, const rt::Dynamic& d) {
    if (noListener(listeners)) return;
    const std::array<rt::Dynamic, 5> args{a, b, c, d, rt::Dynamic(listeners)};
    dispatch<4>(listeners, args, 4350, "invokeListeners5");
}

void Engine::invokeListeners6(const std::shared_ptr<ListenerList>& listeners, const rt::Dynamic& a,
                              const rt::Dynamic& b, const rt::Dynamic& c, const rt::Dynamic& d, const rt::Dynamic& e) {
    if (noListener(listeners)) return;
    const std::array<rt::Dynamic, 6> args{a, b, c, d, e, rt::Dynamic(listeners)};
    dispatch<5>(listeners, args, 4377, "invokeListeners6");
}

namespace {

using models::actor::Collision;
using CollisionListenerMap = rt::IntMap<std::shared_ptr<rt::IntMap<std::shared_ptr<Engine::ListenerList>>>>;

// The group of a shape: its own, or for -1000 the group of its body's actor (-1000 without a body); the
// actor's group when there is no shape.
rt::Int groupOf(const physics::B2Fixture* shape, const models::Actor& actor) {
    if (!shape) return actor.groupID;
    if (shape->groupID != physics::B2Fixture::INHERIT_GROUP) return shape->groupID;
    const physics::B2Body* body = shape->getBody();
    return body && body->actor ? body->actor->groupID : physics::B2Fixture::INHERIT_GROUP;
}

// The list under [key1][key2], looked at without taking a reference: most pairs of keys have none.
bool hasList(const CollisionListenerMap* listeners, rt::Int key1, rt::Int key2) {
    if (!listeners) return false;
    const auto* inner = listeners->find(key1);
    if (!inner || !*inner) return false;
    const auto* list = (*inner)->find(key2);
    return list && *list;
}

// Spare mirror records beyond this many (nested routing) are left to be reclaimed.
constexpr std::size_t MAX_SPARE_MIRRORS = 8;

}  // namespace

// Dispatches the list under [key1][key2] with the record, then drops the inner key if the list is empty. The
// map is read afresh: a listener of an earlier list may have changed it.
void Engine::routeCollision(rt::Int key1, rt::Int key2, const std::shared_ptr<Collision>& record) {
    if (!hasList(collisionListeners.get(), key1, key2)) return;
    auto inner = collisionListeners->get(key1);
    auto list = inner->get(key2);
    invokeListeners2(list, rt::Dynamic(record));
    if (list->empty()) inner->remove(key2);
}

// The record seen from the other side, for one dispatch: a spare one when there is one, else one from the pool.
// switchData links the two; the delivered record keeps its own mirror (the one its other actor holds), or that
// actor would lose the ongoing collision.
std::shared_ptr<Collision> Engine::mirrorOf(const std::shared_ptr<Collision>& event) {
    std::shared_ptr<Collision> copy;
    if (spareMirrors_.empty()) {
        copy = Collision::get();
    } else {
        copy = std::move(spareMirrors_.back());
        spareMirrors_.pop_back();
        // What switchData leaves alone is as a record from the pool has it.
        copy->bounds = {0, 0, 0, 0};
        copy->remove = false;
    }
    auto mirror = event->linkedCollision;
    event->switchData(copy);
    event->linkedCollision = mirror;
    return copy;
}

void Engine::handleCollision(const ActorPtr& actor, const std::shared_ptr<Collision>& event) {
    if (!actor || !event || !event->otherActor) return;
    const models::Actor& self = rt::deref(event->thisActor);
    const models::Actor& other = *event->otherActor;
    // Read before any listener runs: one may change the record.
    const rt::Int idA = actor->ID, idB = other.ID;
    const rt::Int typeA = actor->typeID, typeB = other.typeID;

    // With no listener map at all no listener runs here, so nothing can add one during the routing, and the
    // guard's one probe both tests the pair and records it.
    if (!collisionListeners || collisionListeners->count() == 0) {
        if (collisionPairs) collisionPairs->add(idA, idB);
        return;
    }
    if (collisionPairs && collisionPairs->contains(idA, idB)) return;

    rt::Int keyA, keyB;
    if (NO_PHYSICS) {
        keyA = self.groupID + models::Actor::GROUP_OFFSET;
        keyB = other.groupID + models::Actor::GROUP_OFFSET;
    } else {
        keyA = groupOf(event->thisShape, self) + models::Actor::GROUP_OFFSET;
        keyB = groupOf(event->otherShape, other) + models::Actor::GROUP_OFFSET;
    }
    // The mirrored direction takes its record only when it has listeners; one that no listener kept is
    // reused, so lasting contacts make no record per step.
    auto mirrored = [&](rt::Int key1, rt::Int key2) {
        if (!hasList(collisionListeners.get(), key1, key2)) return;
        auto copy = mirrorOf(event);
        routeCollision(key1, key2, copy);
        if (copy.use_count() == 1 && spareMirrors_.size() < MAX_SPARE_MIRRORS) {
            copy->thisActor = copy->otherActor = copy->actorA = copy->actorB = nullptr;
            copy->thisShape = copy->otherShape = nullptr;
            copy->maskA = copy->maskB = nullptr;
            copy->points = nullptr;
            copy->linkedCollision.reset();
            spareMirrors_.push_back(std::move(copy));
        }
    };
    if (typeA > -1 || typeB > -1) {
        if (!event->otherCollidedWithTerrain) routeCollision(typeA, typeB, event);
        if (typeA != typeB) mirrored(typeB, typeA);
    }
    if (keyA > 0 && keyB > 0) {
        routeCollision(keyA, keyB, event);
        if (keyA != keyB) mirrored(keyB, keyA);
    }

    // The table of now: a listener may have switched the scene.
    if (collisionPairs) collisionPairs->add(idA, idB);
}

void Engine::clearCollisionPairs() {
    if (collisionPairs) collisionPairs->clear();
}

}  // namespace tindral

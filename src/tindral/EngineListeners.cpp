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

// The one dispatch rule, for every arity. `line` is the dispatcher's trace position.
template <std::size_t N>
void dispatch(const std::shared_ptr<Engine::ListenerList>& listeners, std::array<rt::Dynamic, N + 1>& args,
              rt::Int line, const char* method) {
    // Most lists are empty: they cost no reference to the list.
    if (!listeners || listeners->empty()) return;
    args[N] = rt::Dynamic(listeners);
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
    std::array<rt::Dynamic, 1> args;
    dispatch<0>(listeners, args, 4242, "invokeListeners");
}

void Engine::invokeListeners2(const std::shared_ptr<ListenerList>& listeners, const rt::Dynamic& a) {
    std::array<rt::Dynamic, 2> args{a};
    dispatch<1>(listeners, args, 4269, "invokeListeners2");
}

void Engine::invokeListeners3(const std::shared_ptr<ListenerList>& listeners, const rt::Dynamic& a,
                              const rt::Dynamic& b) {
    std::array<rt::Dynamic, 3> args{a, b};
    dispatch<2>(listeners, args, 4296, "invokeListeners3");
}

void Engine::invokeListeners4(const std::shared_ptr<ListenerList>& listeners, const rt::Dynamic& a,
                              const rt::Dynamic& b, const rt::Dynamic& c) {
    std::array<rt::Dynamic, 4> args{a, b, c};
    dispatch<3>(listeners, args, 4323, "invokeListeners4");
}

void Engine::invokeListeners5(const std::shared_ptr<ListenerList>& listeners, const rt::Dynamic& a,
                              const rt::Dynamic& b, const rt::Dynamic& c, const rt::Dynamic& d) {
    std::array<rt::Dynamic, 5> args{a, b, c, d};
    dispatch<4>(listeners, args, 4350, "invokeListeners5");
}

void Engine::invokeListeners6(const std::shared_ptr<ListenerList>& listeners, const rt::Dynamic& a,
                              const rt::Dynamic& b, const rt::Dynamic& c, const rt::Dynamic& d,
                              const rt::Dynamic& e) {
    std::array<rt::Dynamic, 6> args{a, b, c, d, e};
    dispatch<5>(listeners, args, 4377, "invokeListeners6");
}

namespace {

// The group of a shape: its own, or for -1000 the group of its body's actor (-1000 without a body); the
// actor's group when there is no shape.
rt::Int groupOf(const physics::B2Fixture* shape, const models::Actor& actor) {
    if (!shape) return actor.groupID;
    if (shape->groupID != physics::B2Fixture::INHERIT_GROUP) return shape->groupID;
    const physics::B2Body* body = shape->getBody();
    return body && body->actor ? body->actor->groupID : physics::B2Fixture::INHERIT_GROUP;
}

// Dispatches the list under [key1][key2] with the record, then drops the inner key if the list is empty.
void routeTo(rt::IntMap<std::shared_ptr<rt::IntMap<std::shared_ptr<Engine::ListenerList>>>>& listeners,
             rt::Int key1, rt::Int key2, const std::shared_ptr<models::actor::Collision>& record) {
    auto inner = listeners.get(key1);
    if (!inner) return;
    auto list = inner->get(key2);
    if (!list) return;
    Engine::invokeListeners2(list, rt::Dynamic(record));
    if (list->empty()) inner->remove(key2);
}

// The record seen from the other side, for one dispatch. switchData links the two; the delivered record keeps
// its own mirror (the one its other actor holds), or that actor would lose the ongoing collision.
std::shared_ptr<models::actor::Collision> swapped(const std::shared_ptr<models::actor::Collision>& event) {
    auto mirror = event->linkedCollision;
    auto copy = event->switchData(models::actor::Collision::get());
    event->linkedCollision = mirror;
    return copy;
}

}  // namespace

void Engine::handleCollision(const ActorPtr& actor, const std::shared_ptr<models::actor::Collision>& event) {
    if (!actor || !event || !event->otherActor) return;
    const auto& other = event->otherActor;
    const rt::Int typeA = actor->typeID;
    const rt::Int typeB = other->typeID;

    rt::Int keyA, keyB;
    if (NO_PHYSICS) {
        keyA = rt::deref(event->thisActor).groupID + models::Actor::GROUP_OFFSET;
        keyB = other->groupID + models::Actor::GROUP_OFFSET;
    } else {
        keyA = groupOf(event->thisShape, rt::deref(event->thisActor)) + models::Actor::GROUP_OFFSET;
        keyB = groupOf(event->otherShape, *other) + models::Actor::GROUP_OFFSET;
    }

    if (collisionPairs) {
        for (rt::Int id : {actor->ID, other->ID}) {
            if (!collisionPairs->exists(id)) collisionPairs->set(id, std::make_shared<rt::IntMap<bool>>());
        }
        if (collisionPairs->get(actor->ID)->exists(other->ID) || collisionPairs->get(other->ID)->exists(actor->ID))
            return;
    }

    if (collisionListeners) {
        if (typeA > -1 || typeB > -1) {
            if (!event->otherCollidedWithTerrain) routeTo(*collisionListeners, typeA, typeB, event);
            if (typeA != typeB && collisionListeners->get(typeB) && collisionListeners->get(typeB)->get(typeA))
                routeTo(*collisionListeners, typeB, typeA, swapped(event));
        }
        if (keyA > 0 && keyB > 0) {
            routeTo(*collisionListeners, keyA, keyB, event);
            if (keyA != keyB && collisionListeners->get(keyB) && collisionListeners->get(keyB)->get(keyA))
                routeTo(*collisionListeners, keyB, keyA, swapped(event));
        }
    }

    if (collisionPairs) {
        collisionPairs->get(actor->ID)->set(other->ID, false);
        collisionPairs->get(other->ID)->set(actor->ID, false);
    }
}

void Engine::clearCollisionPairs() {
    if (!collisionPairs) return;
    for (rt::Int id : collisionPairs->keys()) {
        auto row = collisionPairs->get(id);
        // A row that stayed empty for a whole step goes, so actors that no longer collide cost nothing.
        if (!row || row->count() == 0) {
            collisionPairs->remove(id);
        } else {
            row->clear();
        }
    }
}

}  // namespace tindral

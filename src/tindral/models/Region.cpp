/*
 * Senses actors inside an area and tells listeners when they enter or leave and when the mouse
 * acts on it. With physics the area is made of sensor fixtures on a body; without, it is a plain
 * rectangle taken from the bounds. Reports of entering and leaving only change the set of
 * contained IDs and two queues; the update then drops stale actors and calls the listeners,
 * entries before exits. containedActors and members_ describe the same actors, one by ID and the
 * other by weak pointer, so they have to change together.
 */
#include "tindral/models/Region.h"

#include <cmath>

#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "runtime/Trace.h"
#include "tindral/Engine.h"
#include "tindral/Input.h"
#include "tindral/models/StillShapes.h"
#include "tindral/models/collision/Mask.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2Fixture.h"
#include "tindral/physics/B2FixtureDef.h"

namespace tindral::models {

namespace {

constexpr rt::TracePlace HERE{"com/tindral/models/Region", "com.tindral.models.Region"};

// Halves round up: 2.5 gives 3 and -2.5 gives -2.
rt::Int roundPixels(rt::Float v) {
    return rt::toInt(std::floor(v + 0.5));
}

std::shared_ptr<b2Shape> firstShape(const Region::Shapes& shapes) {
    return shapes.empty() ? nullptr : shapes.front();
}

}  // namespace

// The base class is initialised before simpleBounds takes over the pointer, so bounds can still be
// read for the size passed to Actor.
Region::Region(const std::shared_ptr<Engine>& engine, rt::Float x, rt::Float y, const Shapes& shapes,
               std::shared_ptr<platform::Rectangle> bounds)
    : Actor(Kind::Region, engine, UNSET_ID, REGION_GROUP, x, y, -1, Engine::NO_PHYSICS && bounds ? bounds->width : 1,
            Engine::NO_PHYSICS && bounds ? bounds->height : 1, nullptr, nullptr, nullptr, nullptr, false, false, false,
            false, Engine::NO_PHYSICS ? ShapeArg{} : ShapeArg{firstShape(shapes)}, Engine::NO_PHYSICS, false, 0),
      containedActors(std::make_shared<rt::IntMap<rt::Int>>()),
      copy(firstShape(shapes)),
      simpleBounds(std::move(bounds)),
      whenActorEntersListeners(std::make_shared<ListenerList>()),
      whenActorExitsListeners(std::make_shared<ListenerList>()),
      justAdded(std::make_shared<ActorList>()),
      justRemoved(std::make_shared<ActorList>()) {
    alwaysSimulate = true;
    isRegion = true;
    isTerrainRegion = false;
    solid = false;
    setName("Region");

    if (!Engine::NO_PHYSICS) {
        if (!body) return;
        StillShapes::settle(*body);
        if (!copy) return;
        if (copy->GetType() == b2Shape::e_polygon) {
            isCircle = false;
            // The box starts at the first shape and grows with each polygon, so the region's size
            // spans them all. At a physicsScale of 10, a span of 3.26 gives 32.6 and is rounded to
            // 33 pixels.
            b2AABB box = StillShapes::boxOf(*copy);
            for (const auto& shape : shapes) {
                if (!shape || shape->GetType() != b2Shape::e_polygon) {
                    rt::trace(HERE.at(0, "new"), "A region shape that is not a polygon was skipped.");
                    continue;
                }
                physics::B2FixtureDef def;
                def.setShape(shape);
                def.actor = this;
                // A sensor reports contacts without pushing other bodies, so actors can pass
                // through.
                def.isSensor = true;
                def.friction = 1.0f;
                def.restitution = 0;
                def.density = 0.1f;
                def.groupID = physics::B2Fixture::INHERIT_GROUP;
                body->createFixture(def);
                box.Combine(StillShapes::boxOf(*shape));
            }
            const rt::Float w = roundPixels(std::abs(box.upperBound.x - box.lowerBound.x) * Engine::physicsScale);
            const rt::Float h = roundPixels(std::abs(box.upperBound.y - box.lowerBound.y) * Engine::physicsScale);
            regionWidth = originalWidth = cacheWidth = w;
            regionHeight = originalHeight = cacheHeight = h;
        } else if (copy->GetType() == b2Shape::e_circle) {
            isCircle = true;
            const rt::Float d = 2 * static_cast<rt::Float>(copy->m_radius) * Engine::physicsScale;
            regionWidth = originalWidth = cacheWidth = d;
            regionHeight = originalHeight = cacheHeight = d;
        }
        return;
    }
    const rt::Float w = simpleBounds ? roundPixels(std::abs(simpleBounds->width)) : 0;
    const rt::Float h = simpleBounds ? roundPixels(std::abs(simpleBounds->height)) : 0;
    regionWidth = originalWidth = cacheWidth = w;
    regionHeight = originalHeight = cacheHeight = h;
    // The offset is minus half the size: bounds of 40 x 20 give (-20, -10).
    currOffset = {-cacheWidth / 2, -cacheHeight / 2};
    resetReal(x, y);
}

// Coming back before the update cancels the queued exit, so listeners hear nothing of the short
// absence. The reverse is not cancelled: an actor that enters and leaves within one step gets both
// calls.
void Region::addActor(const std::shared_ptr<Actor>& actor) {
    if (!actor || actor->ID == UNSET_ID || containedActors->exists(actor->ID)) return;
    containedActors->set(actor->ID, actor->ID);
    members_[actor->ID] = actor;
    const rt::Int at = justRemoved->indexOf(actor);
    if (at >= 0) {
        justRemoved->removeAt(at);
    } else {
        justAdded->push(actor);
    }
}

void Region::removeActor(const std::shared_ptr<Actor>& actor) {
    // An actor that was never inside has nothing to leave.
    if (!actor || actor->ID == UNSET_ID || !containsActor(actor)) return;
    queueExit(actor);
}

void Region::queueExit(const std::shared_ptr<Actor>& actor) {
    containedActors->remove(actor->ID);
    members_.erase(actor->ID);
    if (!justRemoved->contains(actor)) justRemoved->push(actor);
}

// The ID alone is not enough, since another actor may carry it by now; the stored weak pointer has
// to lead to the same object. Only when no pointer is stored does the ID decide.
bool Region::containsActor(const std::shared_ptr<Actor>& actor) const {
    if (!actor || !containedActors || !containedActors->exists(actor->ID)) return false;
    auto it = members_.find(actor->ID);
    return it == members_.end() || it->second.lock() == actor;
}

// Empties the queues without calling listeners, so actors still inside get no exit call.
void Region::releaseMembers() {
    if (containedActors) containedActors->clear();
    members_.clear();
    if (justAdded) justAdded->clear();
    if (justRemoved) justRemoved->clear();
    if (whenActorEntersListeners) whenActorEntersListeners->clear();
    if (whenActorExitsListeners) whenActorExitsListeners->clear();
}

void Region::setRegionSize(rt::Float width, rt::Float height) {
    const rt::Float oldWidth = regionWidth, oldHeight = regionHeight;
    const rt::Float w = Engine::toPhysicalUnits(width), h = Engine::toPhysicalUnits(height);
    auto shape = StillShapes::sized(isCircle, w, h);
    physics::B2FixtureDef def;
    def.setShape(shape);
    def.actor = this;
    def.isSensor = true;
    def.groupID = physics::B2Fixture::INHERIT_GROUP;
    // The size fields change only together with the fixtures, so they keep matching the body. A
    // circle takes both sizes from w: asking for 30 x 50 gives 30 x 30.
    if (body && body->get()->GetFixtureList() && shape) {
        body->destroyFixtures();
        body->createFixture(def);
        regionWidth = cacheWidth = Engine::toPixelUnits(w);
        regionHeight = cacheHeight = Engine::toPixelUnits(isCircle ? w : h);
        boxChanged();
    }
    // Growing from 40 to 60 wide adds 10 to x. If the fixtures were not replaced, both differences
    // are 0.
    setLocation(getX(true) + (regionWidth - oldWidth) / 2, getY(true) + (regionHeight - oldHeight) / 2);
}

void Region::innerUpdate(rt::Float, bool) {
    clearCollisionInfoList();
    // Forget actors that are gone or were destroyed, so that an ID used again is not taken for one inside; an
    // actor that is still there leaves with an exit. Without physics also those whose mask no longer meets
    // the region's.
    for (rt::Int id : containedActors->keys()) {
        auto it = members_.find(id);
        std::shared_ptr<Actor> actor = it == members_.end() ? nullptr : it->second.lock();
        if (!actor) {
            containedActors->remove(id);
            members_.erase(id);
        } else if (actor->destroyed || actor->ID != id) {
            containedActors->remove(id);
            members_.erase(id);
            if (!justRemoved->contains(actor)) justRemoved->push(actor);
        } else if (Engine::NO_PHYSICS && HITBOX && actor->HITBOX && !HITBOX->collide(*actor->HITBOX)) {
            queueExit(actor);
        }
    }
    // Each entry is taken out before its call, so an actor that a listener adds here is still
    // handled by this loop. One added by an exit listener below waits for the next update.
    while (!justAdded->empty()) {
        Engine::invokeListeners2(whenActorEntersListeners, rt::Dynamic(justAdded->pop()));
    }
    while (!justRemoved->empty()) {
        Engine::invokeListeners2(whenActorExitsListeners, rt::Dynamic(justRemoved->pop()));
    }
    if (mouseOverListeners && !mouseOverListeners->empty()) dispatchMouse();
}

// Listeners get 1 on entering, 3 for a press, 4 while held, 5 on release and -1 on leaving; 2
// (still inside) and 0 (outside) are only stored. Moving in with the button held therefore gives 1
// and then 4 in one update.
void Region::dispatchMouse() {
    const auto call = [this](rt::Int state) {
        mouseState = state;
        Engine::invokeListeners2(mouseOverListeners, rt::Dynamic(state));
    };
    if (isMouseOver()) {
        if (mouseState > 0) {
            mouseState = 2;
        } else {
            call(1);
        }
        if (Input::mousePressed) {
            call(3);
        } else if (Input::mouseDown) {
            call(4);
        }
        if (Input::mouseReleased) call(5);
    } else if (mouseState > 0) {
        call(-1);
    } else if (mouseState == -1) {
        mouseState = 0;
    }
}

void Region::follow(const std::shared_ptr<Actor>& actor) {
    StillShapes::follow(*this, actor.get());
}

// The camera offset is added before dividing by the scale, so the mouse is compared in the
// region's own coordinates. The left and top edges count as inside, the right and bottom ones do
// not: from x 100 with width 50, 100 is in and 150 is out.
bool Region::isMouseOver() {
    const rt::Float mx = (Engine::cameraX + Input::mouseX) / Engine::SCALE;
    const rt::Float my = (Engine::cameraY + Input::mouseY) / Engine::SCALE;
    const rt::Float x = getX(true), y = getY(true);
    return mx >= x && my >= y && mx < x + regionWidth && my < y + regionHeight;
}

void Region::setLocation(rt::Float x, rt::Float y) {
    // A region with a body is placed by its centre; without one, setX and setY already take the top-left corner.
    if (body) {
        // With a width of 40, a left edge of 100 puts the centre at 120.
        setX(x + regionWidth / 2);
        setY(y + regionHeight / 2);
    } else {
        setX(x);
        setY(y);
    }
}

}  // namespace tindral::models

RT_CLASS_BEGIN(tindral::models::Region)
    RT_PARENT(tindral::models::Actor);
    RT_FIELD(isCircle);
    RT_FIELD(containedActors);
    RT_FIELD(simpleBounds);
    RT_FIELD(regionWidth);
    RT_FIELD(regionHeight);
    RT_FIELD(originalWidth);
    RT_FIELD(originalHeight);
    RT_FIELD(whenActorEntersListeners);
    RT_FIELD(whenActorExitsListeners);
    RT_FIELD(justAdded);
    RT_FIELD(justRemoved);
    RT_METHOD(addActor);
    RT_METHOD(removeActor);
    RT_METHOD(containsActor);
    RT_METHOD(getContainedActors);
    RT_METHOD(setRegionSize);
    RT_METHOD(setRegionDiameter);
    RT_METHOD(resetSize);
RT_CLASS_END()

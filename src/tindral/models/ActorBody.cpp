// The actor's Box2D body and the shapes scripts add to it.
#include <cmath>

#include "runtime/Trace.h"
#include "tindral/Engine.h"
#include "tindral/models/Actor.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2BodyDef.h"
#include "tindral/physics/B2Fixture.h"
#include "tindral/physics/B2FixtureDef.h"
#include "tindral/physics/B2World.h"
#include "tindral/physics/PolygonCheck.h"
#include "tindral/physics/SameGeometry.h"

namespace tindral::models {

namespace {

constexpr rt::TracePlace HERE{"com/tindral/models/Actor", "com.tindral.models.Actor"};

// Null without an engine or without a world; both body builders then leave the actor without a
// body.
physics::B2World* theWorld() {
    return Engine::engine ? Engine::engine->world.get() : nullptr;
}

float units(rt::Float pixels) {
    return static_cast<float>(Engine::toPhysicalUnits(pixels));
}

}  // namespace

// SetAsBox takes half extents, so a box 32 pixels wide is passed as 16 pixels in physics units. It
// is centred on the body's origin.
std::shared_ptr<b2PolygonShape> Actor::createBox(rt::Float width, rt::Float height) {
    auto box = std::make_shared<b2PolygonShape>();
    box->SetAsBox(units(width / 2), units(height / 2));
    return box;
}

// Changes the caller's definition and keeps it as bodyDef, so later edits to it reach
// createFixture, which reads mass, friction and bounciness from there. bodyMade runs even when no
// body could be made.
void Actor::initFromBody(const std::shared_ptr<physics::B2BodyDef>& def) {
    if (!def) return;
    def->allowSleep = false;
    def->actor = this;
    bodyDef = def;
    physics::B2World* world = theWorld();
    body = world ? world->createBody(*def) : nullptr;
    bodyMade();
}

void Actor::initBody(rt::Int group, bool sensor, bool stationary, bool kinematic, bool canRotate,
                     const ShapeArg& shape) {
    auto def = std::make_shared<physics::B2BodyDef>();
    def->groupID = group;
    def->position.Set(units(x()), units(y()));
    def->angle = 0;
    def->fixedRotation = !canRotate;
    def->allowSleep = false;
    // Stationary wins when both flags are set.
    def->type = stationary ? b2_staticBody : kinematic ? b2_kinematicBody : b2_dynamicBody;
    def->actor = this;
    physics::B2World* world = theWorld();
    // No world (an actor made outside a running scene) means no body; the actor still has its definition.
    body = world ? world->createBody(*def) : nullptr;
    bodyMade();
    // Sets what both forms below share; sensor flag and group differ and are filled in by the
    // caller.
    auto fixtureDef = [&](const std::shared_ptr<b2Shape>& s) {
        physics::B2FixtureDef f;
        f.setShape(s);
        f.friction = 1.0f;
        f.density = 0.1f;
        f.restitution = 0;
        f.actor = this;
        return f;
    };
    // Shapes given as an array become solid fixtures of group 1, whatever sensor and group say. A
    // single shape takes the sensor flag and inherits its group.
    if (shape.array) {
        for (const auto& s : shape.shapes) {
            physics::B2FixtureDef f = fixtureDef(s);
            f.isSensor = false;
            f.groupID = 1;
            if (body) body->createFixture(f);
        }
    } else if (!shape.shapes.empty()) {
        physics::B2FixtureDef f = fixtureDef(shape.shapes.front());
        f.isSensor = sensor;
        f.groupID = physics::B2Fixture::INHERIT_GROUP;
        if (body) body->createFixture(f);
    }
    bodyDef = def;
}

physics::B2Fixture* Actor::createFixture(const std::shared_ptr<b2Shape>& shape) {
    // A body that was never built (or lost its definition) takes no shapes.
    if (!body || !bodyDef) {
        rt::trace(HERE.at(0, "createFixture"), "Actor " + std::to_string(ID) + " has no body to add a shape to.");
        return nullptr;
    }
    physics::B2FixtureDef def;
    def.setShape(shape);
    // Density is a tenth of the definition's mass, so a mass of 10 gives 1.0.
    def.density = static_cast<float>(bodyDef->mass * 0.1);
    def.friction = static_cast<float>(bodyDef->friction);
    def.restitution = static_cast<float>(bodyDef->bounciness);
    return body->createFixture(def);
}

void Actor::addCircularShape(rt::Float x, rt::Float y, rt::Float radius) {
    if (physicsMode != PhysicsMode::NORMAL_PHYSICS) return;
    auto circle = std::make_shared<b2CircleShape>();
    circle->m_radius = units(radius);
    // The centre is relative to the body's origin, without the frame offset that addVertex applies
    // to polygon corners.
    circle->m_p.Set(units(x), units(y));
    // createFixture leaves the actor out of its definition, so the owner is set on the finished
    // fixture, which is null if there was no body.
    if (auto* f = createFixture(circle)) f->actor = this;
}

void Actor::addRectangularShape(rt::Float x, rt::Float y, rt::Float width, rt::Float height) {
    if (physicsMode != PhysicsMode::NORMAL_PHYSICS) return;
    Vertices v;
    // Only the first corner goes through addVertex; the others are built from it in physics units,
    // so the offset is applied once.
    addVertex(v, x, y);
    const float w = units(width), h = units(height);
    const b2Vec2 p = v.front();
    addPolygonalShape({
        p, {p.x + w, p.y    },
         {p.x + w, p.y + h},
         {p.x,     p.y + h}
    });
}

// Turns a position measured from the frame's top-left corner into one relative to the origin
// point. With a width of 64 and an offset of 12, x = 40 becomes 40 - 32 - 12 = -4 pixels. Half
// sizes are rounded down: a width of 33 counts as 16.
void Actor::addVertex(Vertices& vertices, rt::Float x, rt::Float y) {
    const rt::Int hw = rt::Int(std::floor(cacheWidth / 2));
    const rt::Int hh = rt::Int(std::floor(cacheHeight / 2));
    vertices.emplace_back(units(x - hw - currOffset.x), units(y - hh - currOffset.y));
}

void Actor::addPolygonalShape(const Vertices& vertices) {
    if (physicsMode != PhysicsMode::NORMAL_PHYSICS) return;
    // Box2D stops the program on a polygon it cannot use.
    auto polygon = physics::PolygonCheck::make(vertices);
    if (!polygon) {
        rt::trace(HERE.at(0, "addPolygonalShape"), "A polygon Box2D cannot use was skipped.");
        return;
    }
    if (auto* f = createFixture(polygon)) f->actor = this;
}

// Tells switchToDefaultAnimation whether to force the switch. It compares the live fixture at the
// head of the body's list with the default animation's single definition by group, sensor flag and
// geometry. Without normal physics the answer is true, so that switch is forced.
bool Actor::defaultShapeChanged() {
    if (physicsMode != PhysicsMode::NORMAL_PHYSICS) return true;
    std::shared_ptr<FixtureDefs> defs;
    if (const ShapeList* entry = shapeMap ? shapeMap->find(defaultAnim) : nullptr) defs = entry->fixtures;
    b2Fixture* first = body ? body->get()->GetFixtureList() : nullptr;
    if (first && first->GetShape()) {
        // With a fixture on the body, a default list that is missing or does not hold exactly one
        // shape counts as changed.
        if (!defs || defs->size() != 1) return true;
        const auto& d = defs->front();
        if (!d || !d->shape) return true;
        auto* record = physics::B2Fixture::from(first);
        const rt::Int group = record ? record->groupID : physics::B2Fixture::INHERIT_GROUP;
        if (group != d->groupID || first->IsSensor() != d->isSensor) return true;
        return !physics::sameGeometry(*first->GetShape(), *d->shape);
    }
    // A body without fixtures, or no body, differs only if the default animation defines shapes.
    return defs && !defs->empty();
}

}  // namespace tindral::models

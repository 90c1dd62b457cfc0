// Speeds, forces, turning, body settings, tweened motion and body scaling of an actor.
#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/Function.h"
#include "runtime/Number.h"
#include "tindral/Engine.h"
#include "tindral/models/Actor.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/models/actor/ActorTweenProperties.h"
#include "tindral/models/actor/Group.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2BodyDef.h"
#include "tindral/physics/B2Fixture.h"
#include "tindral/physics/B2FixtureDef.h"
#include "tindral/physics/B2World.h"
#include "tindral/physics/PolygonCheck.h"
#include "tindral/utils/Mathematics.h"
#include "tindral/utils/motion/TweenFloat.h"
#include "tindral/utils/motion/TweenFloat2.h"

namespace tindral::models {

namespace {

rt::Int milliseconds(rt::Float seconds) {
    return rt::toInt(seconds * 1000);
}

}  // namespace

std::shared_ptr<Actor> Actor::self() {
    return sharedOf(this);
}

// Ties each tween's update to the step that copies its values into the actor. The callbacks hold a
// weak pointer to a small cell with the actor's address, so once tweenTarget_ is released or
// replaced they do nothing. Binding again makes a new cell and so silences callbacks from the
// earlier binding.
void Actor::bindTweens() {
    if (!tweenProps) return;
    tweenTarget_ = std::make_shared<Actor*>(this);
    const std::weak_ptr<Actor*> target = tweenTarget_;
    const auto call = [target](void (Actor::*step)()) {
        // The lock keeps the cell alive during the step, not the actor: the cell holds a plain
        // pointer and owns nothing.
        return rt::Function::fromLambda([target, step] {
            if (auto actor = target.lock()) ((**actor).*step)();
        });
    };
    tweenProps->xy->doOnUpdate(call(&Actor::updateTweenXY));
    tweenProps->angle->doOnUpdate(call(&Actor::updateTweenAngle));
    tweenProps->alpha->doOnUpdate(call(&Actor::updateTweenAlpha));
    tweenProps->realScaleXY->doOnUpdate(call(&Actor::updateTweenScaleXY));
}

// Both tests matter, because a normal-physics actor can be without a body. Most setters here leave
// such an actor alone: their second branch asks for another physics mode, not merely for a missing
// body.
bool Actor::hasBody() const {
    return physicsMode == PhysicsMode::NORMAL_PHYSICS && body;
}

// Adds to the speed directly, with no regard to mass or elapsed time. The vertical speed is read
// and written back unchanged. The body is then woken, since Box2D does not move a sleeping one.
void Actor::accelerateX(rt::Float dx) {
    if (hasBody()) {
        b2Vec2 v = body->getLinearVelocity();
        v.x += static_cast<float>(dx);
        body->setLinearVelocity(v);
        (*body)->SetAwake(true);
    } else if (physicsMode != PhysicsMode::NORMAL_PHYSICS) {
        xSpeed += dx;
    }
}

void Actor::accelerateY(rt::Float dy) {
    if (hasBody()) {
        b2Vec2 v = body->getLinearVelocity();
        v.y += static_cast<float>(dy);
        body->setLinearVelocity(v);
        (*body)->SetAwake(true);
    } else if (physicsMode != PhysicsMode::NORMAL_PHYSICS) {
        ySpeed += dy;
    }
}

// The angle is in degrees and is split into its two components: 90 with a force of 10 adds 10 to
// the vertical speed and about 0 to the horizontal one.
void Actor::accelerate(rt::Float angle, rt::Float force) {
    const rt::Float a = angle * utils::DEG_TO_RAD;
    accelerateX(std::cos(a) * force);
    accelerateY(std::sin(a) * force);
}

// The direction is brought to unit length, so only the force sets the strength: (3, 4) with a
// force of 10 gives (6, 8). Without normal physics this goes straight into the speeds; a body
// takes it as an impulse, so its mass counts.
void Actor::applyImpulse(rt::Float dirX, rt::Float dirY, rt::Float force) {
    // A zero direction needs no test in this branch: Normalize leaves a zero vector as it is, and
    // zero is added to both speeds.
    if (physicsMode != PhysicsMode::NORMAL_PHYSICS) {
        dummy.Set(static_cast<float>(dirX), static_cast<float>(dirY));
        dummy.Normalize();
        accelerateX(dummy.x * force);
        accelerateY(dummy.y * force);
        return;
    }
    if (!body || (dirX == 0 && dirY == 0)) return;
    dummy.Set(static_cast<float>(dirX), static_cast<float>(dirY));
    dummy.Normalize();
    dummy *= static_cast<float>(force);
    // An infinite or NaN vector would spread into the body's velocity and position, so it is
    // dropped. Applied at the centre of mass, the impulse causes no spin.
    if (dummy.IsValid()) (*body)->ApplyLinearImpulse(dummy, (*body)->GetWorldCenter(), true);
}

// Works like applyImpulse, but a body gets a force, which acts over the next world step instead of
// changing the velocity at once. Other modes take a hundredth of the magnitude as a speed change:
// direction (0, 1) with 50 adds 0.5 to ySpeed.
void Actor::push(rt::Float dirX, rt::Float dirY, rt::Float magnitude) {
    if (physicsMode != PhysicsMode::NORMAL_PHYSICS) {
        dummy.Set(static_cast<float>(dirX), static_cast<float>(dirY));
        dummy.Normalize();
        accelerateX(dummy.x * magnitude * 0.01);
        accelerateY(dummy.y * magnitude * 0.01);
        return;
    }
    if (!body || (dirX == 0 && dirY == 0)) return;
    dummy.Set(static_cast<float>(dirX), static_cast<float>(dirY));
    dummy.Normalize();
    dummy *= static_cast<float>(magnitude);
    if (dummy.IsValid()) (*body)->ApplyForce(dummy, (*body)->GetWorldCenter(), true);
}

// In normal physics without a body this answers with xSpeed, which setXVelocity and accelerateX
// leave untouched in that state.
rt::Float Actor::getXVelocity() {
    return hasBody() ? body->getLinearVelocity().x : xSpeed;
}

rt::Float Actor::getYVelocity() {
    return hasBody() ? body->getLinearVelocity().y : ySpeed;
}

// Replaces one component only: the current velocity is read first so that the other one survives.
// setVelocity relies on this when it calls the two setters in turn.
void Actor::setXVelocity(rt::Float v) {
    if (hasBody()) {
        b2Vec2 velocity = body->getLinearVelocity();
        velocity.x = static_cast<float>(v);
        body->setLinearVelocity(velocity);
        (*body)->SetAwake(true);
    } else if (physicsMode != PhysicsMode::NORMAL_PHYSICS) {
        xSpeed = v;
    }
}

void Actor::setYVelocity(rt::Float v) {
    if (hasBody()) {
        b2Vec2 velocity = body->getLinearVelocity();
        velocity.y = static_cast<float>(v);
        body->setLinearVelocity(velocity);
        (*body)->SetAwake(true);
    } else if (physicsMode != PhysicsMode::NORMAL_PHYSICS) {
        ySpeed = v;
    }
}

// Replaces both components, whereas accelerate adds to them. The angle is in degrees: 180 with a
// speed of 5 gives about (-5, 0).
void Actor::setVelocity(rt::Float angle, rt::Float speed) {
    const rt::Float a = angle * utils::DEG_TO_RAD;
    setXVelocity(std::cos(a) * speed);
    setYVelocity(std::sin(a) * speed);
}

// Reads the body without a test, so callers must have checked hasBody first.
rt::Float Actor::bodyAngleDegrees() const {
    return static_cast<rt::Float>((*body)->GetAngle()) * utils::RAD_TO_DEG;
}

// Turns the body about its own origin, keeping its position. The body must exist. Box2D does not
// allow a transform change during a world step, so a call made then, for example from a contact
// callback, is dropped and not kept for later.
void Actor::setBodyAngle(rt::Float radians) {
    if (body->getWorld() && body->getWorld()->isLocked()) return;
    // A NaN or infinite angle would spoil the body's transform and with it every fixture position.
    if (!std::isfinite(radians)) return;
    (*body)->SetTransform((*body)->GetPosition(), static_cast<float>(radians));
}

// Box2D keeps angles in radians and realAngle is in degrees, so the two branches convert in
// opposite directions: rotate(90, false) adds about 1.57 to the body's angle, or 90 to realAngle.
void Actor::rotate(rt::Float angle, bool inRadians) {
    if (hasBody()) {
        setBodyAngle((*body)->GetAngle() + (inRadians ? angle : angle * utils::DEG_TO_RAD));
    } else {
        realAngle += inRadians ? angle * utils::RAD_TO_DEG : angle;
    }
}

void Actor::setAngle(rt::Float angle, bool inRadians) {
    if (hasBody()) {
        setBodyAngle(inRadians ? angle : angle * utils::DEG_TO_RAD);
    } else {
        realAngle = inRadians ? angle * utils::RAD_TO_DEG : angle;
    }
    updateMatrix = true;
}

// The flag is kept on the actor as well as passed to the body, because ignoresGravity answers from
// the actor when there is no body.
void Actor::setIgnoreGravity(bool flag) {
    ignoreGravity = flag;
    if (hasBody()) body->setIgnoreGravity(flag);
}

// The flag decides only whether the body is changed too; alwaysSimulate becomes true either way,
// and a call when it is already true does nothing.
void Actor::makeAlwaysSimulate(bool flag) {
    if (alwaysSimulate) return;
    if (hasBody() && flag) {
        body->setAlwaysActive(true);
        // Box2D forbids enabling or disabling a body during a world step. In that case only the
        // always-active mark is set.
        if (!body->getWorld() || !body->getWorld()->isLocked()) (*body)->SetEnabled(true);
    }
    alwaysSimulate = true;
}

void Actor::makeSometimesSimulate(bool flag) {
    if (!alwaysSimulate) return;
    if (hasBody() && flag) {
        body->setAlwaysActive(false);
        // Disabling takes the body out of collision detection and ends its contacts, so this too
        // must stay outside a world step.
        if (!body->getWorld() || !body->getWorld()->isLocked()) (*body)->SetEnabled(false);
    }
    alwaysSimulate = false;
}

// The offsets are in pixels and are converted for a body, which is put at the other body's centre
// of mass plus the offset. Otherwise the gap is travelled through moveActorBy: with the other's
// centre at 200, an offset of 10 and realX at 180, the displacement is 30.
void Actor::followWithOffset(const std::shared_ptr<Actor>& other, rt::Int offsetX, rt::Int offsetY) {
    if (!other) return;
    if (hasBody()) {
        // There is no fallback to the other actor's pixel position: a body follows only an actor
        // that has a body as well.
        if (!other->body) return;
        b2Vec2 target = (*other->body)->GetWorldCenter();
        target.x += static_cast<float>(Engine::toPhysicalUnits(offsetX));
        target.y += static_cast<float>(Engine::toPhysicalUnits(offsetY));
        body->setPositionFast(target);
    } else if (physicsMode != PhysicsMode::NORMAL_PHYSICS) {
        moveActorBy(other->getXCenter() + offsetX - realX, other->getYCenter() + offsetY - realY);
    }
}

void Actor::follow(const std::shared_ptr<Actor>& other) {
    if (!other) return;
    if (hasBody()) {
        if (other->body) body->setPositionFast((*other->body)->GetWorldCenter());
    } else if (physicsMode != PhysicsMode::NORMAL_PHYSICS) {
        moveActorBy(other->getXCenter() - realX, other->getYCenter() - realY);
    }
}

// The target uses the coordinates of getX and getY, not those of realX and realY. The start is
// read unrounded so that the first update causes no jump of a fraction of a pixel.
void Actor::moveTo(rt::Float x, rt::Float y, rt::Float duration, EasingPtr easing) {
    if (!tweenProps) return;
    tweenProps->xy->tween(getX(false), x, getY(false), y, std::move(easing), milliseconds(duration));
}

// The target is fixed at the time of the call: called at x = 120 with 50 it aims at 170, even if
// an earlier move was heading for 150.
void Actor::moveBy(rt::Float dx, rt::Float dy, rt::Float duration, EasingPtr easing) {
    moveTo(getX(false) + dx, getY(false) + dy, duration, std::move(easing));
}

// Start and end are in degrees whether or not there is a body, and they are not wrapped to the
// shorter way round: from 350 to 10 the tween is given just those numbers, not 370.
void Actor::spinTo(rt::Float angle, rt::Float duration, EasingPtr easing) {
    if (!tweenProps) return;
    const rt::Float start = hasBody() ? bodyAngleDegrees() : realAngle;
    tweenProps->angle->tween(start, angle, std::move(easing), milliseconds(duration));
}

void Actor::spinBy(rt::Float dAngle, rt::Float duration, EasingPtr easing) {
    const rt::Float start = hasBody() ? bodyAngleDegrees() : realAngle;
    spinTo(start + dAngle, duration, std::move(easing));
}

void Actor::fadeTo(rt::Float value, rt::Float duration, EasingPtr easing) {
    if (!tweenProps) return;
    tweenProps->alpha->tween(alpha(), value, std::move(easing), milliseconds(duration));
}

void Actor::growTo(rt::Float scaleX, rt::Float scaleY, rt::Float duration, EasingPtr easing) {
    if (!tweenProps) return;
    tweenProps->realScaleXY->tween(realScaleX, scaleX, realScaleY, scaleY, std::move(easing), milliseconds(duration));
}

void Actor::cancelTweens() {
    if (tweenProps) tweenProps->cancel();
}

// Runs on each update of the position tween. Without normal physics the step is measured from
// where the actor really is, not from the previous tween value: an actor held at 40 while the
// tween says 60 tries to move 20 again.
void Actor::updateTweenXY() {
    if (!tweenProps) return;
    const auto& xy = *tweenProps->xy;
    if (physicsMode == PhysicsMode::NORMAL_PHYSICS) {
        setXY(xy.value1, xy.value2);
    } else {
        // Collisions stay on, but sweep is off: the end of the step is tested first, and the way
        // there is walked pixel by pixel only if something is met.
        moveActorBy(xy.value1 - getX(false), xy.value2 - getY(false), false, false);
        updateMatrix = true;
    }
    if (xy.finished) resetReal(realX, realY);
}

// The tween runs in degrees, as spinTo started it, so the value is converted for a body and stored
// as it is in realAngle.
void Actor::updateTweenAngle() {
    if (!tweenProps) return;
    const rt::Float v = tweenProps->angle->value;
    if (hasBody()) {
        setBodyAngle(v * utils::DEG_TO_RAD);
    } else if (physicsMode != PhysicsMode::NORMAL_PHYSICS) {
        realAngle = v;
    }
    updateMatrix = true;
}

void Actor::updateTweenAlpha() {
    if (tweenProps) setAlpha(tweenProps->alpha->value);
}

// The new scales must be stored before the body is updated, because updateBodyScale reads them
// from the actor.
void Actor::updateTweenScaleXY() {
    if (!tweenProps) return;
    realScaleX = tweenProps->realScaleXY->value1;
    realScaleY = tweenProps->realScaleXY->value2;
    updateBodyScale();
}

void Actor::updateBodyScale() {
    if (!autoScale || !hasBody() || !bodyDef || bodyDef->type == b2_staticBody) return;
    // A scale of zero would flatten the shapes, and once recorded in bodyScale it would make
    // scaleBody refuse every later call. A tween that passes through zero therefore leaves the
    // body at its last usable size.
    if (realScaleX == 0 || realScaleY == 0) return;
    scaleBody(realScaleX, realScaleY);
}

// The scale asked for is absolute, measured against the body's unscaled size. Each shape is
// changed by the ratio to bodyScale, the scale reached so far: going from 2 to 3 multiplies by
// 1.5. Fixtures are destroyed and created here, so the world must not be in a step.
void Actor::scaleBody(rt::Float scaleX, rt::Float scaleY) {
    if (!body || (body->getWorld() && body->getWorld()->isLocked())) return;
    // bodyScale is the divisor below, so neither of its parts may be zero.
    if (!std::isfinite(scaleX) || !std::isfinite(scaleY) || bodyScale.x == 0 || bodyScale.y == 0) return;
    // The fixtures already have this scale. Making them anew would end every contact of the body and begin it
    // again a step later, and every animation switch asks for the scale it already has.
    if (scaleX == bodyScale.x && scaleY == bodyScale.y) return;
    // Taken once, before any fixture is replaced: each replacement can shift the centre of mass,
    // and the later shapes would then be scaled about a different point from the earlier ones.
    const b2Vec2 c = (*body)->GetLocalCenter();
    // Box2D keeps a fixture's mass and broad-phase box from its shape at creation: each scaled shape gets a new
    // fixture with the old one's properties.
    std::vector<physics::B2Fixture*> fixtures;
    // The loop destroys and creates fixtures on this same body, so it walks a list made beforehand
    // and does not visit the new ones.
    for (const auto& f : body->getFixtures()) fixtures.push_back(f.get());
    for (physics::B2Fixture* fixture : fixtures) {
        const b2Shape* shape = (*fixture)->GetShape();
        std::shared_ptr<b2Shape> scaled;
        if (shape->GetType() == b2Shape::e_circle) {
            auto circle = std::make_shared<b2CircleShape>(*static_cast<const b2CircleShape*>(shape));
            // Signed ratios, so a change of sign mirrors the circle's offset from the centre. A
            // circle cannot become an ellipse, so its radius follows the horizontal ratio alone:
            // from (1, 1) to (2, 3) an offset of (1, 1) becomes (2, 3) and the radius doubles.
            const rt::Float fx = scaleX / bodyScale.x, fy = scaleY / bodyScale.y;
            const b2Vec2 d = circle->m_p - c;
            circle->m_p = c + b2Vec2(static_cast<float>(d.x * fx), static_cast<float>(d.y * fy));
            circle->m_radius = static_cast<float>(circle->m_radius * std::abs(fx));
            scaled = circle;
        } else if (shape->GetType() == b2Shape::e_polygon) {
            const auto* polygon = static_cast<const b2PolygonShape*>(shape);
            // Only a change of sign mirrors the shape. Going from 1 to -2 turns an offset of 3
            // into 6 and then -6; going from -2 to -1 merely halves it, since the shape is
            // mirrored already.
            const bool flipX = (bodyScale.x > 0) != (scaleX > 0);
            const bool flipY = (bodyScale.y > 0) != (scaleY > 0);
            std::vector<b2Vec2> vertices;
            for (int k = 0; k < polygon->m_count; ++k) {
                const b2Vec2 d = polygon->m_vertices[k] - c;
                rt::Float wx = d.x / std::abs(bodyScale.x) * std::abs(scaleX);
                rt::Float wy = d.y / std::abs(bodyScale.y) * std::abs(scaleY);
                if (flipX) wx = -wx;
                if (flipY) wy = -wy;
                vertices.push_back(c + b2Vec2(static_cast<float>(wx), static_cast<float>(wy)));
            }
            // Mirroring one axis turns the vertex order from counter-clockwise, which Box2D
            // polygons use, to clockwise. Mirroring both is a half turn and keeps the order.
            if (flipX != flipY) std::reverse(vertices.begin(), vertices.end());
            scaled = physics::PolygonCheck::make(vertices);
            if (!scaled) continue;  // too small to keep: the fixture stays as it was
        } else {
            continue;
        }
        // Everything is copied before destroyFixture, after which the old fixture can no longer be
        // read.
        physics::B2FixtureDef def;
        def.setShape(scaled);
        def.friction = (*fixture)->GetFriction();
        def.restitution = (*fixture)->GetRestitution();
        def.density = (*fixture)->GetDensity();
        def.isSensor = (*fixture)->IsSensor();
        def.filter = (*fixture)->GetFilterData();
        def.groupID = fixture->groupID;
        def.actor = fixture->actor;
        body->destroyFixture(fixture);
        body->createFixture(def);
    }
    // Box2D works the mass out again from the densities when fixtures change, so the mass kept in
    // md has to be put back. Only dynamic bodies have a mass to set.
    if (md && body->get()->GetType() == b2_dynamicBody) (*body)->SetMassData(md.get());
    bodyScale = {scaleX, scaleY};
}

// Scales a single shape in place by one factor, without touching a body. Polygon vertices move
// towards or away from the given centre: with the centre at 2, a vertex at 4 and a factor of 0.5,
// the vertex lands at 3.
void Actor::scaleShape(b2Shape& shape, const b2Vec2& center, rt::Float factor) {
    if (shape.GetType() == b2Shape::e_circle) {
        shape.m_radius = static_cast<float>(shape.m_radius * factor);
    } else if (shape.GetType() == b2Shape::e_polygon) {
        auto& polygon = static_cast<b2PolygonShape&>(shape);
        std::vector<b2Vec2> vertices;
        for (int k = 0; k < polygon.m_count; ++k) {
            const b2Vec2 d = polygon.m_vertices[k] - center;
            vertices.push_back(center + b2Vec2(static_cast<float>(d.x * factor), static_cast<float>(d.y * factor)));
        }
        // If no valid polygon can be made from the new vertices, the shape keeps its old ones.
        if (auto rebuilt = physics::PolygonCheck::make(vertices)) polygon = *rebuilt;
    }
}

rt::Float Actor::getPhysicsWidth() const {
    return cacheWidth / Engine::physicsScale;
}

rt::Float Actor::getPhysicsHeight() const {
    return cacheHeight / Engine::physicsScale;
}

// While a body exists its group ID is the one that counts, and getGroup looks up the group by it.
rt::Int Actor::getGroupID() const {
    return hasBody() ? body->groupID : groupID;
}

std::shared_ptr<actor::Group> Actor::getGroup() const {
    return engine && engine->groups ? engine->groups->get(getGroupID()) : nullptr;
}

}  // namespace tindral::models

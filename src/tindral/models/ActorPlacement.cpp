// Placement, simple movement, screen anchoring and drawing order of an actor.
#include <cmath>
#include <vector>

#include "runtime/Number.h"
#include "tindral/Engine.h"
#include "tindral/models/Actor.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/models/Region.h"
#include "tindral/models/actor/Collision.h"
#include "tindral/models/collision/Mask.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/physics/B2Body.h"

namespace tindral::models {

namespace {

// Rounded down, so 33 gives 16. The getters subtract this same value that the setters add, so a
// position set with setX is read back unchanged for odd sizes too.
rt::Float halfFloor(rt::Float size) {
    return rt::toInt(std::floor(size * 0.5));
}

// Halves go up, for negative values as well: 2.5 gives 3 and -2.5 gives -2.
rt::Float whole(rt::Float v) {
    return std::floor(v + 0.5);
}

}  // namespace

// Gives the left edge, while realX and the body's position mark the actor's origin point. With
// realX at 100, a width of 33 and an x offset of 2 the result is 100 - 16 - 2 = 82. Regions
// subtract the exact half width and no offset.
rt::Float Actor::getX(bool round) {
    rt::Float v;
    if (!Engine::NO_PHYSICS && physicsMode == PhysicsMode::NORMAL_PHYSICS && body) {
        const rt::Float px = (*body)->GetPosition().x;
        v = isRegion || isTerrainRegion ? Engine::toPixelUnits(px) - cacheWidth / 2
                                        : px * Engine::physicsScale - halfFloor(cacheWidth) - currOffset.x;
    } else {
        v = realX - halfFloor(cacheWidth) - currOffset.x;
    }
    return round ? whole(v) : v;
}

rt::Float Actor::getY(bool round) {
    rt::Float v;
    if (!Engine::NO_PHYSICS && physicsMode == PhysicsMode::NORMAL_PHYSICS && body) {
        const rt::Float py = (*body)->GetPosition().y;
        v = isRegion || isTerrainRegion ? Engine::toPixelUnits(py) - cacheHeight / 2
                                        : py * Engine::physicsScale - halfFloor(cacheHeight) - currOffset.y;
    } else {
        v = realY - halfFloor(cacheHeight) - currOffset.y;
    }
    return round ? whole(v) : v;
}

// With a body this is the centre of mass, rounded to a whole pixel; otherwise it is the origin
// point less the offset, with its fraction kept.
rt::Float Actor::getXCenter() {
    if (physicsMode == PhysicsMode::NORMAL_PHYSICS && body) {
        return whole(Engine::toPixelUnits((*body)->GetWorldCenter().x) - currOffset.x);
    }
    return realX - currOffset.x;
}

rt::Float Actor::getYCenter() {
    if (physicsMode == PhysicsMode::NORMAL_PHYSICS && body) {
        return whole(Engine::toPixelUnits((*body)->GetWorldCenter().y) - currOffset.y);
    }
    return realY - currOffset.y;
}

// An HUD actor's position is already a screen position. For others the camera is brought to the
// actor's scale first: x = 150 with cameraX at 200 and a SCALE of 2 gives 50.
rt::Float Actor::getScreenX() {
    return isHUD ? getX(true) : getX(true) - Engine::cameraX / Engine::SCALE;
}

rt::Float Actor::getScreenY() {
    return isHUD ? getY(true) : getY(true) - Engine::cameraY / Engine::SCALE;
}

// Expects a body. Without resetSpeed the body keeps its velocity through the jump.
void Actor::placeBody(const b2Vec2& position, bool resetSpeed) {
    body->setPositionFast(position);
    if (resetSpeed) body->setLinearVelocity(zero);
}

// Must run after the position is set, because with snapOnSet the drawn position is copied from
// realX and realY.
void Actor::afterPlacement() {
    updateMatrix = true;
    if (snapOnSet) {
        drawX = realX;
        drawY = realY;
    }
}

// The reverse of getX: x is the left edge, and 82 with a width of 33 and an offset of 2 leads back
// to 100. Under simple physics this becomes a displacement, checked for collisions only if
// continuousCollision is on and noCollision is not asked for.
void Actor::setX(rt::Float x, bool resetSpeed, bool noCollision) {
    const rt::Float cx = halfFloor(cacheWidth) + x + currOffset.x;
    if (physicsMode == PhysicsMode::SIMPLE_PHYSICS) {
        moveActorBy(cx - realX, 0, noCollision || !continuousCollision, false);
    } else if (physicsMode == PhysicsMode::NORMAL_PHYSICS && body) {
        // For a region x is taken as the body's own position, so neither the half width nor the
        // offset is added.
        const rt::Float px = isRegion || isTerrainRegion ? x : cx;
        placeBody(b2Vec2(static_cast<float>(Engine::toPhysicalUnits(px)), (*body)->GetPosition().y), resetSpeed);
    } else {
        // Also reached in normal physics when there is no body: the position is then set with no
        // collision check.
        resetReal(cx, realY);
    }
    afterPlacement();
}

void Actor::setY(rt::Float y, bool resetSpeed, bool noCollision) {
    const rt::Float cy = halfFloor(cacheHeight) + y + currOffset.y;
    if (physicsMode == PhysicsMode::SIMPLE_PHYSICS) {
        moveActorBy(0, cy - realY, noCollision || !continuousCollision, false);
    } else if (physicsMode == PhysicsMode::NORMAL_PHYSICS && body) {
        const rt::Float py = isRegion || isTerrainRegion ? y : cy;
        placeBody(b2Vec2((*body)->GetPosition().x, static_cast<float>(Engine::toPhysicalUnits(py))), resetSpeed);
    } else {
        resetReal(realX, cy);
    }
    afterPlacement();
}

// Moves both axes in one call. Under simple physics, setX followed by setY could lose the
// collision info of the first move, since moveActorBy clears it at its start.
void Actor::setXY(rt::Float x, rt::Float y, bool resetSpeed, bool noCollision) {
    const rt::Float cx = halfFloor(cacheWidth) + x + currOffset.x;
    const rt::Float cy = halfFloor(cacheHeight) + y + currOffset.y;
    if (physicsMode == PhysicsMode::SIMPLE_PHYSICS) {
        moveActorBy(cx - realX, cy - realY, noCollision || !continuousCollision, false);
        if (colX == 0 && colY == 0) resetReal(realX, realY);
    } else if (physicsMode == PhysicsMode::NORMAL_PHYSICS && body) {
        const bool centre = isRegion || isTerrainRegion;
        placeBody(b2Vec2(static_cast<float>(Engine::toPhysicalUnits(centre ? x : cx)),
                         static_cast<float>(Engine::toPhysicalUnits(centre ? y : cy))),
                  resetSpeed);
    } else {
        resetReal(cx, cy);
    }
    afterPlacement();
}

rt::Float Actor::getWidth() {
    return cacheWidth;
}

rt::Float Actor::getHeight() {
    return cacheHeight;
}

// The two assignments only set the starting point. setXY then moves on from there without
// collision checks by half the size plus the offset, so x and y still mean the top-left corner.
void Actor::setLocation(rt::Float x, rt::Float y) {
    realX = x;
    realY = y;
    setXY(x, y, false, true);
}

void Actor::setXCenter(rt::Float x) {
    setX(x - getWidth() * 0.5);
}

void Actor::setYCenter(rt::Float y) {
    setY(y - getHeight() * 0.5);
}

// The reverse of getScreenX: the camera's position, in the actor's scale, is added back unless the
// actor belongs to the HUD.
void Actor::setScreenX(rt::Float x) {
    setX(isHUD ? x : x + Engine::cameraX / Engine::SCALE);
}

void Actor::setScreenY(rt::Float y) {
    setY(isHUD ? y : y + Engine::cameraY / Engine::SCALE);
}

// Moves by a displacement, horizontally first; the vertical part then starts from wherever the
// horizontal one ended. An actor that is not collidable or has no HITBOX is simply shifted.
void Actor::moveActorBy(rt::Float x, rt::Float y, bool noCollision, bool sweep) {
    if (x == 0 && y == 0) return;
    // A displacement that is not a number would never be used up by the sweep.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    // Comes after the tests above, so a zero or invalid move leaves the info of the previous move
    // in place.
    clearCollisionInfoList();
    if (noCollision || !collidable || !HITBOX) {
        realX += x;
        realY += y;
        resetReal(realX, realY);
        return;
    }
    if (x != 0) sweepAxis(true, x, HITBOX->collideTypes, sweep);
    if (y != 0) sweepAxis(false, y, HITBOX->collideTypes, sweep);
    resetReal(realX, realY);
}

// Moves along one axis until the distance is used up or a collision stops it. The other coordinate
// stays fixed throughout.
void Actor::sweepAxis(bool horizontal, rt::Float distance, const std::vector<rt::Int>& groupIDs, bool sweep) {
    const auto types = std::make_shared<rt::Array<rt::Int>>(groupIDs);
    // A reference, so each change to pos moves the actor at once, and the collision calls below
    // see its current place.
    rt::Float& pos = horizontal ? realX : realY;
    const auto probeAt = [&](rt::Float p) {
        return horizontal ? collideTypes(types, p, realY) : collideTypes(types, realX, p);
    };
    // Rounds in the direction of travel, so that the pixel being entered is tested: moving by 0.5
    // from 10.3 tests 11, moving by -0.5 tests 9.
    const auto outward = [](rt::Float v, bool up) { return up ? std::ceil(v) : std::floor(v); };

    const rt::Float target = outward(pos + distance, distance > 0);
    clearCollidedList();
    // The short way: if the end is free, the actor goes there in one go, and anything lying
    // between is not noticed. Passing sweep as true forces the steps, which also find thin
    // obstacles and regions on the way.
    if (!sweep && !probeAt(target)) {
        pos += distance;
        return;
    }
    // The steps must start with an empty list, without what the probe at the far end may have left
    // there.
    clearCollidedList();
    // Whole-pixel steps, then the fraction; counted, so that the loop ends for every finite distance.
    const rt::Float sign = distance > 0 ? 1 : -1;
    // A distance of -2.5 gives two whole steps and a fraction of 0.5, walked as -1, -1 and -0.5.
    const rt::Float wholeSteps = std::floor(std::abs(distance));
    const rt::Float fraction = std::abs(distance) - wholeSteps;
    for (rt::Float k = 0; k < wholeSteps + (fraction > 0 ? 1 : 0); ++k) {
        const rt::Float step = sign * (k < wholeSteps ? 1 : fraction);
        const rt::Float p = outward(pos + step, step > 0);
        auto found = horizontal ? collide(Region::REGION_GROUP, p, realY) : collide(Region::REGION_GROUP, realX, p);
        // A region on the way is told of the actor but does not itself end the move; only the
        // hitbox's own types, tested next, can do that.
        if (auto region = std::dynamic_pointer_cast<Region>(found)) {
            region->addActor(self());
        }
        if (probeAt(p)) {
            // A hit stops the actor only if it yields a collision record. Without one the step is
            // taken as if the way were free.
            auto record = horizontal ? getAllCollisionInfo(step, 0) : getAllCollisionInfo(0, step);
            if (record) {
                (horizontal ? xSpeed : ySpeed) = 0;
                if (record->useBounds) {
                    // The adjustments reach from the frame's centre to the hitbox's edge; the actor's position is
                    // its origin point, which lies the origin offset away from that centre.
                    const auto& b = record->bounds;
                    // Puts the actor against the near side of the obstacle. Moving right towards
                    // bounds that start at 100, with an adjustment of 16 and an offset of 2, pos
                    // becomes 100 - 16 + 2 = 86. Moving left, the obstacle's right edge is used
                    // instead.
                    if (horizontal) {
                        pos = (step > 0 ? b.x - std::ceil(adjustByWidth(true))
                                        : b.x + b.width + std::floor(adjustByWidth(false))) +
                              currOffset.x;
                    } else {
                        pos = (step > 0 ? b.y - std::ceil(adjustByHeight(true))
                                        : b.y + b.height + std::floor(adjustByHeight(false))) +
                              currOffset.y;
                    }
                }
                // The rest of the distance is given up, not carried over to the next move.
                return;
            }
        }
        // The true step is added, not the rounded probe position, so fractions of a pixel are
        // kept.
        pos += step;
    }
}

void Actor::moveActorTo(rt::Float x, rt::Float y, bool noCollision, bool sweep) {
    moveActorBy(x - realX, y - realY, noCollision, sweep);
}

// The way to the target is cut or stretched to the given length: a target 30 across and 40 down
// with a distance of 10 gives a move of (6, 8). The length is not limited to the gap, so a close
// target is overshot.
void Actor::moveActorTowards(rt::Float x, rt::Float y, rt::Float distance, bool noCollision, bool sweep) {
    platform::Point local;
    // Reuses the actor's own point if there is one; the local one serves only when it is missing.
    platform::Point& p = _point ? *_point : local;
    p.setTo(x - realX, y - realY);
    p.normalize(distance);
    moveActorBy(p.x, p.y, noCollision, sweep);
}

// Both are empty: sweepAxis settles the speed and the final position itself and does not call
// them.
void Actor::moveCollideX(rt::Float, const std::shared_ptr<actor::Collision>&) {}

void Actor::moveCollideY(rt::Float, const std::shared_ptr<actor::Collision>&) {}

}  // namespace tindral::models

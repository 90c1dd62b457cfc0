// The actor's logic step: mouse-over states, collision delivery, motion and change detection.
#include <cmath>

#include "tindral/Engine.h"
#include "tindral/Input.h"
#include "tindral/graphics/BitmapAnimation.h"
#include "tindral/graphics/fonts/Label.h"
#include "tindral/models/Actor.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/physics/B2Body.h"
#include "tindral/utils/Mathematics.h"

namespace tindral::models {

namespace {

// Looked up for every actor in every step: no copy of the entry.
template <class Map>
bool hasEntry(const Map& map, rt::Int key) {
    // The second test matters: a key may be present with a null value, which counts as no
    // listeners.
    const auto* entry = map.find(key);
    return entry && *entry;
}

}  // namespace

void Actor::update(rt::Float elapsed) {
    // True skips HUD and always-simulated actors; those need innerUpdate with false.
    innerUpdate(elapsed, true);
}

// The state is stored before listeners run. Values are 1 entered, 2 still over, 3 pressed, 4 held,
// 5 released, -1 just left and 0 outside.
void Actor::setMouseState(rt::Int state, bool dispatch) {
    mouseState = state;
    if (dispatch) Engine::invokeListeners2(mouseOverListeners, mouseState);
}

void Actor::innerUpdate(rt::Float elapsed, bool hudCheck) {
    if (paused || isCamera || dying || dead || destroyed) return;
    if (hudCheck && (isHUD || alwaysSimulate)) return;

    if (mouseOverListeners && !mouseOverListeners->empty()) {
        if (isMouseOver()) {
            // From 0 or -1 the state becomes 1 and listeners are told; later steps set 2 silently.
            // A press on the entering step therefore sends 1, then 3.
            setMouseState(mouseState < 1 ? 1 : 2, mouseState < 1);
            if (Input::mousePressed) {
                setMouseState(3, true);
            } else if (Input::mouseDown) {
                setMouseState(4, true);
            }
            if (Input::mouseReleased) setMouseState(5, true);
        } else if (mouseState > 0) {
            // Leaving is told once: the next step turns -1 into 0 without a dispatch.
            setMouseState(-1, true);
        } else if (mouseState == -1) {
            setMouseState(0, false);
        }
    }

    Engine* e = engine ? engine : Engine::engine.get();
    const rt::Int typeKey = type ? type->ID : -1;
    // The offset lets type and group keys share one map.
    const rt::Int groupKey = groupID + GROUP_OFFSET;
    auto typeOrGroupIn = [&](const auto& map) {
        return map && map->count() > 0 && (hasEntry(*map, typeKey) || hasEntry(*map, groupKey));
    };
    const bool collisionInterest = collisionListenerCount > 0 || (e && typeOrGroupIn(e->collisionListeners));

    // Normal-physics collisions are delivered before the position is refreshed, simple ones after
    // the move.
    if (physicsMode == PhysicsMode::NORMAL_PHYSICS && collisionInterest) handleCollisions();

    internalUpdate(elapsed, true);

    if (physicsMode == PhysicsMode::SIMPLE_PHYSICS) {
        if (collisionInterest) handleCollisionsSimple();
        // Runs even when nobody listens, but only after delivery.
        disposeRemovedCollisionInfo();
    }

    if (physicsMode != PhysicsMode::MINIMAL_PHYSICS && whenUpdatedListeners && !whenUpdatedListeners->empty())
        Engine::invokeListeners2(whenUpdatedListeners, elapsed);

    if (positionListenerCount > 0 || (e && typeOrGroupIn(e->typeGroupPositionListeners))) checkScreenState();

    if (label) label->setAlpha(alpha());
}

void Actor::internalUpdate(rt::Float elapsed, bool animate) {
    if (paused) return;
    if (physicsMode == PhysicsMode::NORMAL_PHYSICS) {
        // A normal-physics actor whose body is gone keeps its last position.
        if (body) {
            const b2Vec2& p = body->get()->GetPosition();
            realX = p.x * Engine::physicsScale;
            realY = p.y * Engine::physicsScale;
            resetReal(realX, realY);
            realAngle = body->get()->GetAngle() * utils::RAD_TO_DEG;
        }
    } else {
        Engine* e = engine ? engine : Engine::engine.get();
        if (physicsMode == PhysicsMode::SIMPLE_PHYSICS && !ignoreGravity && !isHUD && e) {
            // Gravity is scaled by a thousandth of elapsed: 100 over 10 adds 1 to the speed.
            xSpeed += e->gravityX * elapsed * 0.001;
            ySpeed += e->gravityY * elapsed * 0.001;
        }
        if (xSpeed != 0 || ySpeed != 0) {
            resetReal(realX, realY);
            const rt::Float perStep = 10.0 / Engine::STEP_SIZE;
            // When elapsed equals STEP_SIZE the factors reduce to 0.1, so a speed of 50 moves the
            // actor 5.
            moveActorBy(elapsed * xSpeed * perStep * 0.01, ySpeed * elapsed * perStep * 0.01, false, false);
        }
        if (rSpeed != 0) realAngle += rSpeed * elapsed * 0.001;
        if (fixedRotation) {
            realAngle = 0;
            rSpeed = 0;
        }
    }
    // A NaN compares unequal, so it counts as a change.
    if (!(lastX == realX) || !(lastY == realY) || !(lastAngle == realAngle) || !(lastScale.x == realScaleX) ||
        !(lastScale.y == realScaleY)) {
        // A NaN stays unequal to its own saved copy, so it raises this flag on every step.
        updateMatrix = true;
    }
    lastX = realX;
    lastY = realY;
    lastAngle = realAngle;
    lastScale = {realScaleX, realScaleY};
    if (animate && currAnimation) currAnimation->update(elapsed);
}

// Brings the mouse into the actor's coordinates, scales the box about its origin, then tests the
// point. An off-centre origin first refreshes colX and colY outside normal physics.
bool Actor::isMouseOver() {
    rt::Float mx, my;
    Engine* e = engine ? engine : Engine::engine.get();
    if (isHUD) {
        const rt::Float hx = e && e->hudLayer ? e->hudLayer->x() : 0;
        const rt::Float hy = e && e->hudLayer ? e->hudLayer->y() : 0;
        mx = (Input::mouseX - hx) / Engine::SCALE;
        my = (Input::mouseY - hy) / Engine::SCALE;
    } else {
        const rt::Float fx = layer ? layer->scrollFactorX : 1;
        const rt::Float fy = layer ? layer->scrollFactorY : 1;
        mx = (fx * Engine::cameraX + Input::mouseX) / Engine::SCALE;
        my = (fy * Engine::cameraY + Input::mouseY) / Engine::SCALE;
    }
    const rt::Float sx = std::abs(realScaleX), sy = std::abs(realScaleY);
    const rt::Float ox = currOrigin.x, oy = currOrigin.y;
    const rt::Float w = cacheWidth, h = cacheHeight;
    if (physicsMode != PhysicsMode::NORMAL_PHYSICS && (ox != w * 0.5 || oy != h * 0.5)) resetReal(realX, realY);
    // With colX 100, width 40, origin 10 and scale 2, left is 90 and right 170: twice the width,
    // with the origin still at 110.
    const rt::Float left = colX - ox * (sx - 1);
    const rt::Float top = colY - oy * (sy - 1);
    const rt::Float right = left + w + ox * (sx - 1) + (w - ox) * (sx - 1);
    const rt::Float bottom = top + h + oy * (sy - 1) + (h - oy) * (sy - 1);
    // Turns the mouse back about the origin instead of turning the box. At 90 degrees, a point 10
    // below the origin becomes one 10 to its right.
    if (rotation() != 0) {
        const rt::Float px = ox * sx + left, py = oy * sy + top;
        const rt::Float a = rotation() * utils::DEG_TO_RAD, c = std::cos(a), s = std::sin(a);
        const rt::Float dx = mx - px, dy = my - py;
        mx = c * dx + px + s * dy;
        my = py - s * dx + c * dy;
    }
    if (isHUD && e && !e->isHUDZoomable) {
        // The HUD box is divided by the zoom; the mouse is not.
        const rt::Float z = e->zoomMultiplier;
        return mx >= left / z && my >= top / z && mx < right / z && my < bottom / z;
    }
    // Right and bottom edges are excluded, so touching boxes do not both match.
    return left <= mx && top <= my && mx < right && my < bottom;
}

}  // namespace tindral::models

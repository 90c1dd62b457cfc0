// The drawing matrix with smooth motion and pixel snapping, the origin point, attached images and the actor's
// drawing through the drawing context.
#include <cmath>

#include "platform/geom/Transform.h"
#include "runtime/Number.h"
#include "tindral/Config.h"
#include "tindral/Engine.h"
#include "tindral/graphics/BitmapAnimation.h"
#include "tindral/graphics/BitmapWrapper.h"
#include "tindral/graphics/G.h"
#include "tindral/graphics/fonts/Label.h"
#include "tindral/models/Actor.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/physics/B2Body.h"
#include "tindral/utils/Mathematics.h"
#include "tindral/utils/Utils.h"

namespace tindral::models {

namespace {

// One frame of the drawn position's approach to the real one.
rt::Float approach(rt::Float draw, rt::Float real, rt::Float& distance, rt::Float m, rt::Float lo, rt::Float hi) {
    const rt::Float d = real - draw;
    distance = d;
    if (d > lo) {
        if (m * d > lo) return d > hi ? real : draw + m * d;
        return draw + lo;
    }
    if (d < -lo) {
        if (m * d < -lo) return d < -hi ? real : draw + m * d;
        return draw - lo;
    }
    return real;
}

}  // namespace

void Actor::updateDrawingMatrix(bool force) {
    if (paused && !force) return;
    if (smoothMove) {
        if (!firstMove) {
            drawX = realX;
            drawY = realY;
            firstMove = true;
        }
        drawX = approach(drawX, realX, moveXDistance, moveMultiplier, minMove, maxMove);
        drawY = approach(drawY, realY, moveYDistance, moveMultiplier, minMove, maxMove);
    } else if (physicsMode == PhysicsMode::NORMAL_PHYSICS && body) {
        drawX = (*body)->GetPosition().x * Engine::physicsScale;
        drawY = (*body)->GetPosition().y * Engine::physicsScale;
    } else {
        drawX = realX;
        drawY = realY;
    }
    transformPoint = {(currOrigin.x - cacheWidth * 0.5) * Engine::SCALE,
                      (currOrigin.y - cacheHeight * 0.5) * Engine::SCALE};
    transformMatrix.identity();
    transformMatrix.translate(-transformPoint.x, -transformPoint.y);
    transformMatrix.scale(realScaleX, realScaleY);
    if (realAngle != 0) transformMatrix.rotate(realAngle * utils::DEG_TO_RAD);
    if (Config::pixelsnap) {
        transformMatrix.translate(rt::toInt(std::floor(drawX + 0.5)) * Engine::SCALE,
                                  rt::toInt(std::floor(drawY + 0.5)) * Engine::SCALE);
    } else {
        transformMatrix.translate(drawX * Engine::SCALE, drawY * Engine::SCALE);
    }
    if (!transformObj) transformObj = &transform();
    transformObj->setMatrix(transformMatrix);
}

void Actor::setOriginPoint(rt::Int x, rt::Int y) {
    const bool withBody = physicsMode == PhysicsMode::NORMAL_PHYSICS && body;
    // Pixels throughout; a body's position is converted once at each end.
    platform::Point pos = withBody ? platform::Point((*body)->GetPosition().x * Engine::physicsScale,
                                                     (*body)->GetPosition().y * Engine::physicsScale)
                                   : platform::Point(realX, realY);
    const platform::Point oldOffset = currOffset;
    const rt::Float a = withBody ? static_cast<rt::Float>((*body)->GetAngle()) : realAngle * utils::DEG_TO_RAD;
    const rt::Int newOffX = rt::toInt(x - cacheWidth * 0.5), newOffY = rt::toInt(y - cacheHeight * 0.5);
    if (rt::toInt(a * utils::RAD_TO_DEG) != 0 && (oldOffset.x != newOffX || oldOffset.y != newOffY)) {
        const rt::Float a1 = std::atan2(-currOffset.y, -currOffset.x) + a;
        const rt::Float r1 = std::sqrt(currOffset.x * currOffset.x + currOffset.y * currOffset.y);
        const rt::Float p1x = rt::toInt(std::floor(std::cos(a1) * r1 + currOrigin.x + 0.5));
        const rt::Float p1y = rt::toInt(std::floor(std::sin(a1) * r1 + currOrigin.y + 0.5));
        const rt::Float a2 = std::atan2(static_cast<rt::Float>(-newOffY), static_cast<rt::Float>(-newOffX)) + a;
        const rt::Float r2 =
            std::sqrt(static_cast<rt::Float>(newOffX) * newOffX + static_cast<rt::Float>(newOffY) * newOffY);
        const rt::Float p2x = rt::toInt(std::floor(std::cos(a2) * r2 + x + 0.5));
        const rt::Float p2y = rt::toInt(std::floor(std::sin(a2) * r2 + y + 0.5));
        pos.offset(p1x - p2x, p1y - p2y);
    }
    currOrigin = {static_cast<rt::Float>(x), static_cast<rt::Float>(y)};
    currOffset = {static_cast<rt::Float>(newOffX), static_cast<rt::Float>(newOffY)};
    pos.offset(currOffset.x - oldOffset.x, currOffset.y - oldOffset.y);
    if (withBody) {
        body->setPositionFast(
            b2Vec2(static_cast<float>(pos.x / Engine::physicsScale), static_cast<float>(pos.y / Engine::physicsScale)));
    } else {
        realX = pos.x;
        realY = pos.y;
    }
    resetOrigin = true;
}

void Actor::updateChildrenPositions() {
    if (!currAnimation) return;
    const platform::Point anchor(-currAnimation->x(), -currAnimation->y());
    if (!cacheAnchor) cacheAnchor = std::make_shared<platform::Point>();
    if (anchor.x == cacheAnchor->x && anchor.y == cacheAnchor->y) return;
    cacheAnchor->setTo(anchor.x, anchor.y);
    if (attachedImages) {
        for (const auto& image : *attachedImages) {
            if (image) image->updatePosition();
        }
    }
    if (label) label->updatePosition();
}

void Actor::removeAttachedImages() {
    if (attachedImages) {
        for (const auto& image : *attachedImages) {
            if (!image) continue;
            image->cacheParentAnchor = utils::Utils::zero;
            removeChild(image);
        }
    }
    attachedImages = std::make_shared<rt::Array<std::shared_ptr<graphics::BitmapWrapper>>>();
}

void Actor::enableActorDrawing() {
    drawActor = true;
    if (currAnimation) currAnimation->setVisible(true);
}

void Actor::disableActorDrawing() {
    drawActor = false;
    if (currAnimation) currAnimation->setVisible(false);
}

void Actor::drawImage(graphics::G& g) {
    if (!currAnimation) return;
    // The frame is drawn unturned at the collision box; a turned actor is moved by where its transform puts the
    // turned frame, for either sense of turning.
    rt::Float dx = 0, dy = 0;
    if (realAngle != 0) {
        drawMatrix.identity();
        transformPoint = {-cacheWidth / 2 * Engine::SCALE, -cacheHeight / 2 * Engine::SCALE};
        drawMatrix.translate(-transformPoint.x, -transformPoint.y);
        drawMatrix.scale(realScaleX, realScaleY);
        drawMatrix.rotate(realAngle * utils::DEG_TO_RAD);
        drawMatrix.translate(colX * Engine::SCALE, colY * Engine::SCALE);
        dx = transformMatrix.tx - drawMatrix.tx;
        dy = transformMatrix.ty - drawMatrix.ty;
    }
    const bool wasVisible = currAnimation->visible();
    currAnimation->setVisible(true);
    currAnimation->draw(g, dx, dy, realAngle * utils::DEG_TO_RAD, g.alpha);
    currAnimation->setVisible(wasVisible);
}

void Actor::drawImage(const std::shared_ptr<graphics::G>& g) {
    if (g) drawImage(*g);
}

graphics::DrawnActor::Placement Actor::drawPlacement() const {
    return {smoothMove, colX, colY, drawX, drawY, cacheWidth, cacheHeight, currOffset.x, currOffset.y};
}

}  // namespace tindral::models

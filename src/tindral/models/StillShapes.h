#pragma once

#include <box2d/box2d.h>

#include <cmath>
#include <memory>

#include "runtime/Types.h"
#include "tindral/physics/B2Body.h"

namespace tindral::models {

// What regions and terrain share of their bodies: still bodies that sleep and ignore gravity, the box of a
// shape where it stands, the one shape a resize replaces the fixtures by, and following an actor.
struct StillShapes {
    // Puts the centre of a region or terrain (still) at the actor's realX + cacheWidth / 2, realY + cacheHeight / 2.
    template <class Still, class A>
    static void follow(Still& still, const A* actor) {
        if (!actor) return;
        still.setX(actor->realX + actor->cacheWidth / 2);
        still.setY(actor->realY + actor->cacheHeight / 2);
    }
    static void settle(physics::B2Body& body) {
        body.get()->SetSleepingAllowed(true);
        body.get()->SetAwake(false);
        body.setIgnoreGravity(true);
    }
    static b2AABB boxOf(const b2Shape& shape) {
        b2Transform identity;
        identity.SetIdentity();
        b2AABB box;
        shape.ComputeAABB(&box, identity, 0);
        return box;
    }
    // Width and height in physics units; null when Box2D cannot take the shape (no radius, no area).
    static std::shared_ptr<b2Shape> sized(bool circle, rt::Float w, rt::Float h) {
        if (!(w > 0) || !std::isfinite(w) || (!circle && (!(h > 0) || !std::isfinite(h)))) return nullptr;
        if (circle) {
            auto c = std::make_shared<b2CircleShape>();
            c->m_radius = static_cast<float>(w / 2);
            return c;
        }
        auto box = std::make_shared<b2PolygonShape>();
        box->SetAsBox(static_cast<float>(w / 2), static_cast<float>(h / 2));
        return box;
    }
};

}  // namespace tindral::models

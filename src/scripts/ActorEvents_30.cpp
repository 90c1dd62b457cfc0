#include "scripts/ActorEvents_30.h"

#include <cmath>

#include "generated/GameIds.h"
#include "scripts/EnemyKit.h"

namespace scripts {

namespace {
// Over the ship means within half a step of its seeking slide (0.5 units, 0.05 pixels a step) of the ship's
// centre: as close as it can come. Demanding exact equality of two positions that the physics world stores in
// single precision would leave a Lancer hovering over the ship, never lancing.
constexpr rt::Float LANCE_REACH = 0.025;
}  // namespace

void ActorEvents_30::init() {
    addWhenUpdatedListener(nullptr, listener([this](rt::Float) {
        // Held or resting, it keeps whatever course it had.
        if (enemy::spawnProtect() || _Cooling) return;
        for (const auto& ship : liveActorsOfType(actors::SHIP)) {
            rt::Float ownX = actor->getXCenter();
            rt::Float shipX = ship->getXCenter();
            if (!_Lancing) {
                if (std::abs(ownX - shipX) < LANCE_REACH) {
                    _customEvent_Lance();
                } else {
                    slide(ownX > shipX, 0.5);
                }
            } else {
                slide(ownX > shipX, 1.25);
            }
        }
    }));
}

void ActorEvents_30::slide(bool left, rt::Float speed) {
    actor->setXVelocity(left ? -speed : speed);
    actor->setAnimation(left ? "Left" : "Right");
}

void ActorEvents_30::_customEvent_Lance() {
    _Lancing = true;
    if (auto beam = createOnLayer(actors::LANCE_BEAM, actor->getX() + 4, actor->getY() + 4, "Effect")) {
        beam->setValue("ActorEvents_32", "_Anchor", rt::Dynamic(actor));
        beam->setYVelocity(randomFloatBetween(2, 3));
    }
    playNamedSound("LancerShot");
    runLater(randomFloatBetween(2.2, 2.8) * 1000, step([this] {
        _Lancing = false;
        _Cooling = true;
        actor->setXVelocity(randomFloatBetween(0.1, -0.1));
        actor->setAnimation("Cooling");
        runLater(randomFloatBetween(5, 10) * 1000, step([this] {
            actor->setAnimation("Idle");
            _Cooling = false;
        }), actor);
    }), actor);
}

void ActorEvents_30::_customEvent_Shield() {
    enemy::raiseShield(actor, 6, 6, "Lancer");
}

void ActorEvents_30::_customEvent_Recharge() {
    runLater(randomFloatBetween(4, 8) * 1000, step([this] { _customEvent_Shield(); }), actor);
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_30)
    SCRIPT_ATTRIBUTE("Lancing", _Lancing, false);
    SCRIPT_ATTRIBUTE("Cooling", _Cooling, false);
    SCRIPT_EVENT(Lance);
    SCRIPT_EVENT(Shield);
    SCRIPT_EVENT(Recharge);
TINDRAL_SCRIPT_END()

/*
 * Runs on two flags: while both are down the ship sways, _Bomb starts the dive, and the per-update
 * check then raises _Bomb2 and starts the homing. A Bomber launched by a Carrier gets Bomb3
 * instead, which waits 600 ms and then joins the same attack path.
 */
#include "scripts/ActorEvents_16.h"

#include "generated/GameIds.h"
#include "scripts/EnemyKit.h"
#include "tindral/models/actor/Collision.h"

namespace scripts {

using CollisionPtr = std::shared_ptr<tindral::models::actor::Collision>;

void ActorEvents_16::init() {
    enemy::staggerFrames(actor, 60, 85);
    actor->killSelfAfterLeavingScreen();
    // The patrol waits a moment, so that a Bomber told to attack (or held by its Carrier) right away never sways.
    runLater(50, step([this] {
        if (!patrolling()) return;
        actor->setXVelocity(0.75);
        // The first leg lasts 1 s and the later ones 2 s, so the sway is centred on the starting
        // point.
        runLater(1000, step([this] {
            if (patrolling()) actor->setXVelocity(-actor->getXVelocity());
            runPeriodically(2000, step([this] {
                if (patrolling()) actor->setXVelocity(-actor->getXVelocity());
            }), actor);
        }), actor);
    }), actor);
    addCollisionListener(actor, listener([this](CollisionPtr event) {
        if (!event || !inGroup(event->otherActor, PLAYER)) return;
        event->otherActor->shout("_customEvent_DMG", nullptr);
        recycleActor(actor);
    }));
    addWhenUpdatedListener(nullptr, listener([this](rt::Float) {
        if (_Bomb && !_Bomb2 && actor->getYCenter() > getScreenHeight() * 0.25) {
            // Set before the call, so that later updates do not start the homing again.
            _Bomb2 = true;
            _customEvent_Bomb2();
        }
    }));
}

void ActorEvents_16::_customEvent_Bomb() {
    _Bomb = true;
    playNamedSound("BombAttack");
    actor->moveToTop();
    actor->setYVelocity(2.5);
}

void ActorEvents_16::_customEvent_Bomb2() {
    actor->setAnimation("Bomb");
    // A dying ship is still a target; the chain keeps to the ship it started with.
    for (const auto& ship : liveActorsOfType(actors::SHIP)) {
        // The aim is renewed at about 0, 250, 580 and 730 ms, with speeds 1.75, 2.5, 5 and 5.
        enemy::aimAt(actor, ship, 1.75);
        runLater(250, step([this, ship] {
            enemy::aimAt(actor, ship, 2.5);
            runLater(330, step([this, ship] {
                enemy::aimAt(actor, ship, 5);
                runLater(150, step([this, ship] { enemy::aimAt(actor, ship, 5); }), actor);
            }), actor);
        }), actor);
    }
}

void ActorEvents_16::_customEvent_Bomb3() {
    runLater(600, step([this] {
        // Lowered first, or the update check would not start the homing; _Bomb rises in the same
        // step, so no patrol slips in between.
        _Bomb2 = false;
        _customEvent_Bomb();
    }), actor);
}

void ActorEvents_16::_customEvent_Shield() {
    enemy::raiseShield(actor, 0, 12, "");
}

void ActorEvents_16::_customEvent_Recharge() {
    runLater(randomFloatBetween(6, 10) * 1000, step([this] { _customEvent_Shield(); }), actor);
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_16)
    SCRIPT_ATTRIBUTE("Bomb", _Bomb, false);
    SCRIPT_ATTRIBUTE("Bomb2", _Bomb2, false);
    SCRIPT_EVENT(Bomb);
    SCRIPT_EVENT(Bomb2);
    SCRIPT_EVENT(Bomb3);
    SCRIPT_EVENT(Shield);
    SCRIPT_EVENT(Recharge);
TINDRAL_SCRIPT_END()

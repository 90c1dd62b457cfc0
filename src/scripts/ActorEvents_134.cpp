/*
 * Steers and fires from one update listener, while timers run the dodges and the shield. The
 * _Dodge flag decides who sets the sideways speed: the listener while it is off, the dodge's own
 * task while it is on. Recharge raises the shield again after a pause.
 */
#include "scripts/ActorEvents_134.h"

#include "generated/GameIds.h"
#include "scripts/EnemyKit.h"
#include "tindral/behavior/TimedTask.h"

namespace scripts {

void ActorEvents_134::init() {
    actor->makeAlwaysSimulate();
    _customEvent_Shield();
    runLater(50, step([this] { actor->moveToTop(); }), actor);
    // The interval is drawn once, between 5 and 10 seconds, and then kept for this actor.
    runPeriodically(randomFloatBetween(5, 10) * 1000, step([this] { _customEvent_Dodge(); }), actor);
    addWhenUpdatedListener(nullptr, listener([this](rt::Float) {
        // While the ship is protected it holds both its fire and its course.
        if (enemy::spawnProtect()) return;
        // Taken before the loop, so with several ships in line each is fired at in the same
        // update.
        bool ready = !_FireCooldown;
        for (const auto& ship : liveActorsOfType(actors::SHIP, true)) {
            rt::Float shipX = ship->getXCenter();
            rt::Float ownX = actor->getXCenter();
            // In line means less than 2 apart: from 100 it fires at centres between 98 and 102,
            // both ends excluded.
            if (ready && shipX > ownX - 2 && ownX + 2 > shipX) {
                _FireCooldown = true;
                runLater(1000, step([this] { _FireCooldown = false; }), actor);
                enemy::fireDown(actor, ship);
            }
            // Heads for the ship at a newly drawn speed; with equal centres it goes left.
            if (!_Dodge) actor->setXVelocity(shipX > ownX ? randomInt(2, 4) : randomInt(-4, -2));
        }
    }));
}

void ActorEvents_134::_customEvent_Dodge() {
    _Dodge = true;
    runPeriodically(randomFloatBetween(0.1, 0.15) * 1000, step([this](std::shared_ptr<tindral::behavior::TimedTask> task) {
        if (_Dodge) {
            actor->setXVelocity(randomFloatBetween(-3, 3));
        } else if (task) {
            // The task stops itself on its first run after the dodge, so it no longer overrides
            // the chase.
            task->repeats = false;
        }
    }), actor);
    runLater(randomFloatBetween(1, 3) * 1000, step([this] { _Dodge = false; }), actor);
}

void ActorEvents_134::_customEvent_Shield() {
    enemy::raiseShield(actor, 2, 13, "Beamer", true);
}

void ActorEvents_134::_customEvent_Recharge() {
    runLater(randomFloatBetween(3, 5) * 1000, step([this] { _customEvent_Shield(); }), actor);
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_134)
    SCRIPT_ATTRIBUTE("FireCooldown", _FireCooldown, false);
    SCRIPT_ATTRIBUTE("Dodge", _Dodge, false);
    SCRIPT_EVENT(Dodge);
    SCRIPT_EVENT(Shield);
    SCRIPT_EVENT(Recharge);
TINDRAL_SCRIPT_END()

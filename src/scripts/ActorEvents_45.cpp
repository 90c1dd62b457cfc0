/*
 * Runs an enemy through a repeating cycle of flying, stopping, laying a mine and drifting. The
 * Mine event picks a point and sets a straight course, the update listener notices the arrival,
 * and a chain of timers does the rest and calls Mine again. _Mining links them: it is true only in
 * flight, so the listener stays idle while the timers run.
 */
#include "scripts/ActorEvents_45.h"

#include <cmath>

#include "generated/GameIds.h"
#include "scripts/EnemyKit.h"
#include "tindral/models/Actor.h"
#include "tindral/utils/Mathematics.h"

namespace scripts {

namespace {
// How close (on each axis) to its point the Miner must come to stop there.
constexpr rt::Float MINER_ARRIVAL = 5;
}  // namespace

void ActorEvents_45::init() {
    runLater(50, step([this] {
        actor->killSelfAfterLeavingScreen();
        actor->moveToBottom();
        _customEvent_Mine();
    }), actor);
    addWhenUpdatedListener(nullptr, listener([this](rt::Float) {
        if (!_Mining) return;
        rt::Float x = actor->getXCenter();
        rt::Float y = actor->getYCenter();
        // Both axes must match: for the point (30, 25) the centre has to lie between 25 and 35
        // across and between 20 and 30 down.
        bool near = _MineX > x - MINER_ARRIVAL && x + MINER_ARRIVAL > _MineX && _MineY > y - MINER_ARRIVAL &&
                    y + MINER_ARRIVAL > _MineY;
        if (!near) return;
        // Cleared first, so that the next update does not start a second chain of timers.
        _Mining = false;
        actor->setXVelocity(0);
        actor->setYVelocity(0);
        actor->setAnimation("Mine");
        runLater(randomFloatBetween(0.25, 0.5) * 1000, step([this] {
            createOnLayer(actors::MINE, actor->getX() + 3, actor->getY() + 8, "Main");
            runLater(randomFloatBetween(0.25, 0.5) * 1000, step([this] {
                actor->setAnimation("Idle");
                actor->setXVelocity(randomFloatBetween(0.5, -0.5));
                actor->setYVelocity(randomFloatBetween(0.5, -0.5));
                // From arrival to the next flight takes 3.5 to 6 s: two waits of 0.25 to 0.5 s,
                // then this drift.
                runLater(randomFloatBetween(3, 5) * 1000, step([this] { _customEvent_Mine(); }), actor);
            }), actor);
        }), actor);
    }));
}

void ActorEvents_45::_customEvent_Mine() {
    _MineX = randomInt(10, 65);
    rt::Float row = randomInt(20, 40);
    rt::Float bigScreen = sceneNumber("_BigScreen");
    _Mining = true;
    // The scene's _BigScreen shifts the row down: row 30 with a shift of 20 gives 50.
    _MineY = row + bigScreen;
    // The course is set once and not corrected in flight. atan2 gives radians, converted to
    // degrees for setVelocity: a point 30 right and 30 down gives 45.
    rt::Float angle = std::atan2(_MineY - actor->getYCenter(), _MineX - actor->getXCenter());
    actor->setVelocity(angle * tindral::utils::RAD_TO_DEG, randomFloatBetween(1, 3));
}

void ActorEvents_45::_customEvent_Shield() {
    enemy::raiseShield(actor, 2, 8, "Miner");
}

// Shouted by the shield bubble when a shot breaks it; the next shield follows 7 to 12 s later.
void ActorEvents_45::_customEvent_Recharge() {
    runLater(randomFloatBetween(7, 12) * 1000, step([this] { _customEvent_Shield(); }), actor);
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_45)
    SCRIPT_ATTRIBUTE("MineX", _MineX, 0);
    SCRIPT_ATTRIBUTE("MineY", _MineY, 0);
    SCRIPT_ATTRIBUTE("Mining", _Mining, false);
    SCRIPT_EVENT(Mine);
    SCRIPT_EVENT(Shield);
    SCRIPT_EVENT(Recharge);
TINDRAL_SCRIPT_END()

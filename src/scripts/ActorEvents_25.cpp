/*
 * Drives an enemy that steers only sideways and fires down at a ship below it. One update listener
 * handles both the firing and the end of a Pop pass, while the movement comes from chains of
 * timers that the Patrol or Pop event starts. The two sides meet in _Pop: a timer sets it when a
 * pass begins to leave, and the listener clears it beyond the edge and starts the next pass.
 */
#include "scripts/ActorEvents_25.h"

#include "generated/GameIds.h"
#include "scripts/EnemyKit.h"
#include "tindral/behavior/TimedTask.h"

namespace scripts {

namespace {
// The middle of the stage, which a Pop pass weaves around.
constexpr rt::Float POP_MIDDLE = 40;
// How far outside an edge a leaving Beamer turns back.
constexpr rt::Float POP_OUTSIDE = 20;
}  // namespace

// The result lies between 0.75 and 1.25, so it stays positive and the sign the caller adds decides
// the direction.
rt::Float ActorEvents_25::patrolSpeed() {
    return 1 + randomFloatBetween(0.25, -0.25);
}

void ActorEvents_25::init() {
    // The turn-back check below has to run while the Beamer is off screen.
    actor->makeAlwaysSimulate();
    enemy::staggerFrames(actor, 55, 85);
    runLater(50, step([this] { actor->moveToTop(); }), actor);
    addWhenUpdatedListener(nullptr, listener([this](rt::Float) {
        bool ready = !enemy::spawnProtect() && !_FireCooldown;
        for (const auto& ship : liveActorsOfType(actors::SHIP)) {
            rt::Float shipX = ship->getXCenter();
            rt::Float ownX = actor->getXCenter();
            // With its own centre at 40 it fires at a ship centre between 38 and 42, both ends
            // excluded.
            if (!ready || !(shipX > ownX - 2 && ownX + 2 > shipX)) continue;
            _FireCooldown = true;
            runLater(3000, step([this] { _FireCooldown = false; }), actor);
            enemy::fireDown(actor, ship);
        }
        rt::Float x = actor->getX();
        // Tested only while leaving, because the next pass starts outside the edge too. Clearing
        // _Pop makes this run once per pass.
        if (_Pop && (x >= getScreenWidth() + POP_OUTSIDE || x <= -POP_OUTSIDE)) {
            actor->setXVelocity(0);
            _Pop = false;
            runLater(randomFloatBetween(0.75, 3) * 1000, step([this] { _customEvent_Pop(); }), actor);
        }
    }));
}

void ActorEvents_25::_customEvent_Patrol() {
    runLater(50, step([this] {
        _StartX = actor->getX();
        _Random = randomInt(0, 1);
        rt::Float speed = patrolSpeed();
        actor->setXVelocity(_Random == 1 ? speed : -speed);
        // Right of the start column it turns left, otherwise right: started at 30 and now at 34,
        // it gets -0.75 to -1.25.
        runPeriodically(randomFloatBetween(0.5, 1.25) * 1000, step([this] {
            actor->setXVelocity(actor->getX() > _StartX ? -patrolSpeed() : patrolSpeed());
        }), actor);
    }), actor);
}

void ActorEvents_25::_customEvent_Pop() {
    runLater(randomFloatBetween(0, 2) * 1000, step([this] {
        // Dash in, toward the far side.
        actor->setXVelocity(actor->getX() > POP_MIDDLE ? randomFloatBetween(-6.5, -9) : randomFloatBetween(6.5, 9));
        runLater(randomFloatBetween(0.66, 0.85) * 1000, step([this] {
            // Weave around the middle until it is time to leave.
            _Random = randomInt(0, 1);
            actor->setXVelocity(_Random == 1 ? randomFloatBetween(2, 3) : randomFloatBetween(-2, -3));
            runPeriodically(randomFloatBetween(0.5, 1) * 1000,
                            step([this](std::shared_ptr<tindral::behavior::TimedTask> task) {
                                // The weave has to end here, as a further turn would steer the
                                // Beamer back to the middle and undo its exit speed.
                                if (_Pop) {
                                    if (task) task->repeats = false;
                                    return;
                                }
                                rt::Float speed = randomFloatBetween(2, 3);
                                actor->setXVelocity(actor->getX() > POP_MIDDLE ? -speed : speed);
                            }),
                            actor);
            // After 4 to 10 s it leaves by the side it is on: at 55, beyond the middle of 40, it
            // goes right.
            runLater(randomFloatBetween(4, 10) * 1000, step([this] {
                _Pop = true;
                rt::Float speed = randomFloatBetween(2, 2.5);
                actor->setXVelocity(actor->getX() > POP_MIDDLE ? speed : -speed);
            }), actor);
        }), actor);
    }), actor);
}

void ActorEvents_25::_customEvent_Shield() {
    enemy::raiseShield(actor, 2, 13, "Beamer");
}

// The shield bubble shouts this when a shot breaks it.
void ActorEvents_25::_customEvent_Recharge() {
    runLater(randomFloatBetween(10, 12) * 1000, step([this] { _customEvent_Shield(); }), actor);
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_25)
    SCRIPT_ATTRIBUTE("FireCooldown", _FireCooldown, false);
    SCRIPT_ATTRIBUTE("StartX", _StartX, 0);
    SCRIPT_ATTRIBUTE("Pop", _Pop, false);
    SCRIPT_ATTRIBUTE("Random", _Random, 0);
    SCRIPT_EVENT(Patrol);
    SCRIPT_EVENT(Pop);
    SCRIPT_EVENT(Shield);
    SCRIPT_EVENT(Recharge);
TINDRAL_SCRIPT_END()

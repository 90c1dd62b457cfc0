#include "scripts/Design_106_106_VerticleShooterMovement.h"

#include "scripts/Design_11_11_CannotExitScreen.h"
#include "scripts/ScriptKit.h"

namespace scripts {

namespace {

// How fast the shield catches up with its actor when it lags behind.
constexpr rt::Float SHIELD_CATCH_UP = 10;

// The tilt setting shifts the steering thresholds; read afresh for every comparison, as the options screen may
// change it at any time.
rt::Float tilt() {
    return gameNumber("TiltSensitivity") / 100;
}

}  // namespace

void Design_106_106_VerticleShooterMovement::moveStep(tindral::models::Actor& actor, const Handling& handling,
                                                      const Steering& steering) {
    const rt::Float s = steering.speedUp;
    if (steering.control) {
        rt::Float move = (isKeyDown("right") ? 1 : 0) - (isKeyDown("left") ? 1 : 0);
        if (steering.invert) move = -move;
        steering.move = move;
        if (move > 0.09 - tilt()) {
            actor.push(1, 0, s * (move > 0.11 - tilt() ? handling.strongPush : handling.weakPush));
        } else if (move < -0.09 + tilt()) {
            actor.push(-1, 0, s * (move < -0.11 + tilt() ? handling.strongPush : handling.weakPush));
        } else {
            actor.setXVelocity(actor.getXVelocity() * handling.damping);
        }
        if (actor.getXVelocity() > s * handling.cap) actor.setXVelocity(s * handling.cap);
        if (actor.getXVelocity() < s * -handling.cap) actor.setXVelocity(s * -handling.cap);
    }

    Design_11_11_CannotExitScreen::keepOnScreen(actor);

    // A strength without a shield in play (none yet, or one removed behind the actor's back) leaves nothing to
    // drag.
    const auto& shield = steering.shieldAnchor;
    if (steering.shield > 0 && isLive(shield, true)) {
        shield->setXVelocity(actor.getXVelocity());
        if (shield->getX() > actor.getX() + 2) {
            shield->setXVelocity(s * -SHIELD_CATCH_UP);
        } else if (actor.getX() > shield->getX()) {
            shield->setXVelocity(s * SHIELD_CATCH_UP);
        }
    }
}

void Design_106_106_VerticleShooterMovement::init() {
    addWhenUpdatedListener(nullptr, listener([this](rt::Float) {
                               moveStep(*actor, HANDLING,
                                        {_Control, _Invert, _SpeedUp, _Move, _Shield, _ShieldAnchor});
                           }));
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::Design_106_106_VerticleShooterMovement)
    SCRIPT_OWNER();
    SCRIPT_ATTRIBUTE("Move", _Move, 0);
    SCRIPT_ATTRIBUTE("Invert", _Invert, false);
    SCRIPT_ATTRIBUTE("SpeedUp", _SpeedUp, 1);
    SCRIPT_ATTRIBUTE("Control", _Control, false);
    SCRIPT_ATTRIBUTE("ShieldAnchor", _ShieldAnchor, nullptr);
    SCRIPT_ATTRIBUTE("Shield", _Shield, 0);
TINDRAL_SCRIPT_END()

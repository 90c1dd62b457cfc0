/*
 * Keeps a beam in line with the actor that dropped it and shouts damage to a player actor on
 * contact; the beam is not used up by a hit.
 */
#include "scripts/ActorEvents_32.h"

#include "scripts/EnemyKit.h"
#include "tindral/models/actor/Collision.h"

namespace scripts {

void ActorEvents_32::init() {
    actor->makeAlwaysSimulate();
    actor->killSelfAfterLeavingScreen();
    addCollisionListener(actor, listener([](std::shared_ptr<tindral::models::actor::Collision> event) {
        if (event && inGroup(event->otherActor, PLAYER)) event->otherActor->shout("_customEvent_DMG", nullptr);
    }));
    addWhenUpdatedListener(nullptr, listener([this](rt::Float) {
        if (_Bye) return;
        if (_Anchor && _Anchor->isAlive()) {
            actor->setX(_Anchor->getX() + 5);
        } else {
            // Latched for good: an _Anchor still unset at the first update also ends the
            // following, so it must be set right after creation.
            _Bye = true;
        }
    }));
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_32)
    SCRIPT_ATTRIBUTE("Anchor", _Anchor, nullptr);
    SCRIPT_ATTRIBUTE("Bye", _Bye, false);
TINDRAL_SCRIPT_END()

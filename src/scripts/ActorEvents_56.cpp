/*
 * Ties a bubble to its enemy and lets it absorb a single shot. It ends in one of two ways: quietly
 * when the enemy is gone, or on a shot, when it also asks the enemy for a Recharge.
 */
#include "scripts/ActorEvents_56.h"

#include "generated/GameIds.h"
#include "scripts/EnemyKit.h"
#include "tindral/models/actor/Collision.h"

namespace scripts {

void ActorEvents_56::init() {
    actor->makeAlwaysSimulate();
    addWhenUpdatedListener(nullptr, listener([this](rt::Float) {
        if (_Anchor && _Anchor->isAlive()) {
            // Only the velocity is copied, so the bubble keeps the offset at which it was placed.
            actor->setXVelocity(_Anchor->getXVelocity());
            actor->setYVelocity(_Anchor->getYVelocity());
        } else {
            // An unset _Anchor ends here too, so it must be set before the first update.
            recycleActor(actor);
        }
    }));
    addCollisionListener(actor, listener([this](std::shared_ptr<tindral::models::actor::Collision> event) {
        if (!event) return;
        auto shot = event->otherActor;
        // A shot already spent in this step must not break the bubble as well.
        if (!inGroup(shot, PROJECTILES) || shot->getAnimation() != "PlayerBlue" || !shot->isAlive()) return;
        // Where the shot struck, read before the pool takes it away.
        rt::Float x = shot->getXCenter() - 2;
        rt::Float y = shot->getYCenter() - 2;
        recycleActor(shot);
        createOnLayer(actors::SPARK, x, y, "Effect");
        if (_Anchor) _Anchor->shout("_customEvent_Recharge", nullptr);
        playNamedSound("ShieldHit");
        recycleActor(actor);
    }));
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_56)
    SCRIPT_ATTRIBUTE("Anchor", _Anchor, nullptr);
TINDRAL_SCRIPT_END()

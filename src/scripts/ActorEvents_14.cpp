/*
 * Sends the shot down at a random speed and ends it on its first contact with the PLAYER group.
 */
#include "scripts/ActorEvents_14.h"

#include "generated/GameIds.h"
#include "scripts/EnemyKit.h"
#include "tindral/models/actor/Collision.h"

namespace scripts {

void ActorEvents_14::init() {
    actor->killSelfAfterLeavingScreen();
    actor->setYVelocity(randomFloatBetween(5.5, 7));
    playNamedSound("EnemyLaser");
    addCollisionListener(actor, listener([this](std::shared_ptr<tindral::models::actor::Collision> event) {
        if (!event || !inGroup(event->otherActor, PLAYER)) return;
        // The shot is used up even if a protected ship ignores this.
        event->otherActor->shout("_customEvent_DMG", nullptr);
        // Made before recycling, as it needs the shot's position.
        createOnLayer(actors::SPARK, actor->getX() - 2, actor->getY() - 1, "Effect");
        recycleActor(actor);
    }));
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_14)
TINDRAL_SCRIPT_END()

/*
 * Lets a mine sink at a random speed until it leaves the screen, meets the player or is shot. Two
 * collision listeners share the ending, a spark and then the recycling, but only the first shouts
 * damage and only the second uses up a shot and plays a sound.
 */
#include "scripts/ActorEvents_58.h"

#include "generated/GameIds.h"
#include "scripts/EnemyKit.h"
#include "tindral/models/actor/Collision.h"

namespace scripts {

using CollisionPtr = std::shared_ptr<tindral::models::actor::Collision>;

void ActorEvents_58::init() {
    actor->setYVelocity(randomFloatBetween(0.6, 2.2));
    actor->killSelfAfterLeavingScreen();
    addCollisionListener(actor, listener([this](CollisionPtr event) {
        if (!event || !inGroup(event->otherActor, PLAYER)) return;
        // The spark comes before the recycling because it reads the mine's own position.
        spark();
        event->otherActor->shout("_customEvent_DMG", nullptr);
        recycleActor(actor);
    }));
    addCollisionListener(actor, listener([this](CollisionPtr event) {
        if (!event) return;
        auto shot = event->otherActor;
        // A shot spent on something else in this step goes no further.
        if (!inGroup(shot, PROJECTILES) || shot->getAnimation() != "PlayerBlue" || !shot->isAlive()) return;
        spark();
        recycleActor(shot);
        playNamedSound("LaserHit");
        recycleActor(actor);
    }));
}

// Offset by 2 from the mine's centre: a centre at (50, 30) puts the spark at (48, 28).
void ActorEvents_58::spark() {
    createOnLayer(actors::SPARK, actor->getXCenter() - 2, actor->getYCenter() - 2, "Effect");
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_58)
TINDRAL_SCRIPT_END()

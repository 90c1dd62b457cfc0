#include "scripts/ActorEvents_62.h"

#include <string>

#include "scripts/ScriptKit.h"
#include "tindral/behavior/TimedTask.h"
#include "tindral/models/Actor.h"
#include "tindral/models/actor/Collision.h"
#include "tindral/utils/motion/Easing.h"
#include "tindral/utils/motion/ElasticInOut.h"

namespace scripts {

using tindral::models::actor::Collision;

void ActorEvents_62::init() {
    actor->setAlpha(0);
    actor->fadeTo(1, 0.1, tindral::utils::motion::Easing::elasticInOut);
    // Under the shots and enemies that cross it.
    actor->moveToBottom();
    actor->killSelfAfterLeavingScreen();
    runLater(100, step([this] { actor->setYVelocity(randomFloatBetween(3, 4.5)); }), actor);
    addCollisionListener(actor, listener([this](const std::shared_ptr<Collision>& event) {
        auto other = event ? event->otherActor : nullptr;
        // Collected once, by the ship only.
        if (!isLive(actor, true) || !isLive(other, true) || !inGroup(other, PLAYER)) return;
        // At once: a step's wait would lose the pickup to a hit that recycles the ship in this same step.
        other->shout("_customEvent_" + actor->getAnimation(), nullptr);
        recycleActor(actor);
    }));
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_62)
TINDRAL_SCRIPT_END()

#include "scripts/ActorEvents_165.h"

#include "generated/GameIds.h"
#include "scripts/ScriptKit.h"
#include "tindral/behavior/TimedTask.h"
#include "tindral/graphics/BitmapAnimation.h"
#include "tindral/models/Actor.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/models/actor/Collision.h"

namespace scripts {

using tindral::models::actor::Collision;

void ActorEvents_165::init() {
    actor->killSelfAfterLeavingScreen();
    // Each shot flickers at its own pace, and the shots of one volley do not sound at the same instant.
    if (auto animation = actor->currAnimation) {
        for (rt::Int frame = 0; frame < 3; ++frame) animation->setFrameDuration(frame, randomInt(40, 60));
    }
    runLater(1000 * randomFloatBetween(0.001, 0.05), step([] { playNamedSound("PlayerLaser"); }), actor);
    addCollisionListener(actor, listener([this](const std::shared_ptr<Collision>& event) {
        auto other = event ? event->otherActor : nullptr;
        // Once spent, a shot that touched two enemies in one step hits only the first.
        if (!isLive(actor, true) || !isLive(other, true) || !inGroup(other, ENEMIES)) return;
        if (other->getType() && other->getType()->ID == actors::CARRIER) return;
        other->shout("_customEvent_DMG", nullptr);
        createOnLayer(actors::SPARK, actor->getX(), actor->getY(), "Effect");
        recycleActor(actor);
    }));
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_165)
TINDRAL_SCRIPT_END()

#include "scripts/ActorEvents_60.h"

#include <algorithm>

#include "generated/GameIds.h"
#include "scripts/ScriptKit.h"
#include "tindral/models/Actor.h"
#include "tindral/models/actor/Collision.h"

namespace scripts {

using tindral::models::actor::Collision;

void ActorEvents_60::init() {
    actor->makeAlwaysSimulate();
    // Enemy shots and mines end on the shield; the ship's own shots (and anything else in their group) pass.
    addCollisionListener(actor, listener([this](const std::shared_ptr<Collision>& event) {
        auto other = event ? event->otherActor : nullptr;
        if (!isLive(actor, true) || !isLive(other, true) || !inGroup(other, PROJECTILES)) return;
        std::string animation = other->getAnimation();
        if (animation != "EnemyGreen" && animation != "Mine") return;
        // The spark goes where the shot was: a recycled actor no longer has a place on screen.
        sparkAt(other);
        recycleActor(other);
        hit();
    }));
    // An enemy that rams the shield is removed, without damage, score or drop.
    addCollisionListener(actor, listener([this](const std::shared_ptr<Collision>& event) {
        auto other = event ? event->otherActor : nullptr;
        if (!isLive(actor, true) || !isLive(other, true) || !inGroup(other, ENEMIES)) return;
        sparkAt(other);
        recycleActor(other);
        hit();
    }));
    addWhenKilledListener(actor, listener([] { playNamedSound("ShieldHit"); }));
}

void ActorEvents_60::sparkAt(const std::shared_ptr<tindral::models::Actor>& other) {
    createOnLayer(actors::SPARK, other->getXCenter() - 2, other->getYCenter() - 2, "Effect");
}

void ActorEvents_60::hit() {
    if (_Anchor) {
        rt::Float strength = number(_Anchor->getValue("ActorEvents_0", "_Shield"));
        _Anchor->setValue("ActorEvents_0", "_Shield", std::max<rt::Float>(strength - 1, 0));
    }
    shoutToScene("_customEvent_ScreenFlash");
    startShakingScreen(0.015, 0.25);
    // Shown at once, so that a pickup later in this step raises the strength the shield shows.
    rt::Float shown = asNumber(actor->getAnimation());
    if (shown > 1) {
        actor->setAnimation(rt::Dynamic(shown - 1).toString());
    } else {
        recycleActor(actor);
    }
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_60)
    SCRIPT_ATTRIBUTE("Anchor", _Anchor, nullptr);
TINDRAL_SCRIPT_END()

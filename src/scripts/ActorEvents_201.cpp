#include "scripts/ActorEvents_201.h"

#include "generated/GameIds.h"
#include "scripts/EnemyKit.h"
#include "tindral/models/actor/Collision.h"

namespace scripts {

using CollisionPtr = std::shared_ptr<tindral::models::actor::Collision>;

void ActorEvents_201::init() {
    enemy::staggerFrames(actor, 60, 85);
    runLater(50, step([this] {
        actor->setXVelocity(0.75);
        runLater(1000, step([this] {
            actor->setXVelocity(-actor->getXVelocity());
            runPeriodically(2000, step([this] { actor->setXVelocity(-actor->getXVelocity()); }), actor);
        }), actor);
    }), actor);
    runPeriodically(randomFloatBetween(3, 5) * 1000, step([this] { launch(); }), actor);
    runPeriodically(randomFloatBetween(2, 4) * 1000, step([this] { fire(true); }), actor);
    runPeriodically(randomFloatBetween(2, 4) * 1000, step([this] { fire(false); }), actor);
    addCollisionListener(actor, listener([this](CollisionPtr event) {
        if (!event) return;
        auto shot = event->otherActor;
        // A shot already taken (it touched two of our shapes in one step) strikes only once.
        if (!enemy::isOfType(shot, actors::PLAYER_SHOT) || !shot->isAlive()) return;
        auto struck = internalGetGroup(event->thisActor, event->thisShape, event);
        auto by = internalGetGroup(event->otherActor, event->otherShape, event);
        if (struck != actor->getGroup()) {
            // The right gun's shapes share the shot's group; the left gun's have one of their own.
            if (struck == by) {
                _Animation = _Animation == "Full" ? "Left" : "Empty";
                createOnLayer(actors::EXPLOSION, actor->getX() + 16, actor->getY() + 6, "Effect");
            } else {
                _Animation = _Animation == "Full" ? "Right" : "Empty";
                createOnLayer(actors::EXPLOSION, actor->getX(), actor->getY() + 6, "Effect");
            }
        }
        actor->shout("_customEvent_DMG", nullptr);
        recycleActor(shot);
        // At once, ending a launch's picture early: the records still to be handed out this step keep the shapes
        // the switch replaces.
        actor->setAnimation(_Animation);
    }));
}

void ActorEvents_201::launch() {
    if (enemy::spawnProtect()) return;
    auto bomber = createOnLayer(actors::BOMBER, actor->getX() + 9, actor->getY(), "Main");
    if (!bomber) return;
    bomber->shout("_customEvent_Bomb3", nullptr);
    actor->setAnimation("Spawn" + _Animation);
    bomber->moveToBottom();
    setValueForScene("SceneEvents_0", "_Enemies", sceneNumber("_Enemies") + 1);
    // Held until its own delayed attack, rising out of the bay meanwhile.
    bomber->setValue("ActorEvents_16", "_Bomb2", true);
    bomber->setYVelocity(-3);
    runLater(1000, step([this] { actor->setAnimation(_Animation); }), actor);
}

void ActorEvents_201::fire(bool right) {
    if (enemy::spawnProtect()) return;
    for (const auto& ship : liveActorsOfType(actors::SHIP)) {
        bool present = _Animation == "Full" || _Animation == (right ? "Right" : "Left");
        if (!present) continue;
        auto shot = createOnLayer(actors::ENEMY_SHOT, actor->getX() + (right ? 19 : 2), actor->getY() + 15, "Effect");
        enemy::aimAt(shot, ship, randomFloatBetween(5, 7));
    }
}

void ActorEvents_201::_customEvent_Shield() {
    enemy::raiseShield(actor, 7, 10, "Beamer");
}

void ActorEvents_201::_customEvent_Recharge() {
    runLater(randomFloatBetween(3, 6) * 1000, step([this] { _customEvent_Shield(); }), actor);
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_201)
    SCRIPT_ATTRIBUTE("Animation", _Animation, "Full");
    SCRIPT_EVENT(Shield);
    SCRIPT_EVENT(Recharge);
TINDRAL_SCRIPT_END()

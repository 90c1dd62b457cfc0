/*
 * Helpers that work on the actors passed to them and keep nothing between calls. Type tests
 * compare object identity, while aiming and shots use the positions at the moment of the call.
 * Apart from fireDown, those that take actors do nothing, or answer false, when one is null.
 */
#include "scripts/EnemyKit.h"

#include <cmath>

#include "generated/GameIds.h"
#include "runtime/Dynamic.h"
#include "tindral/behavior/Script.h"
#include "tindral/graphics/BitmapAnimation.h"
#include "tindral/models/Actor.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/models/actor/Group.h"
#include "tindral/utils/Mathematics.h"

namespace scripts::enemy {

using tindral::behavior::Script;

namespace {

// Compares pointers, so both sides must be the same object. Without the test on wanted, an actor
// with no group would match an unknown type.
bool typeOrGroupIs(const ActorPtr& other, const rt::Object* wanted) {
    if (!other || !wanted) return false;
    const rt::Object* type = other->getType().get();
    const rt::Object* group = other->getGroup().get();
    return type == wanted || group == wanted;
}

}  // namespace

bool isOfType(const ActorPtr& other, rt::Int typeId) {
    return typeOrGroupIs(other, Script::getActorType(typeId).get());
}

bool spawnProtect() { return gameFlag("SpawnProtect"); }

void staggerFrames(const ActorPtr& actor, rt::Int low, rt::Int high) {
    if (!actor || !actor->currAnimation) return;
    for (rt::Int frame = 0; frame < 3; ++frame) actor->currAnimation->setFrameDuration(frame, Script::randomInt(low, high));
}

void aimAt(const ActorPtr& mover, const ActorPtr& target, rt::Float speed) {
    if (!mover || !target) return;
    // atan2 gives radians and setVelocity takes degrees: a target 10 further along both x and y
    // gives 0.785, so 45.
    rt::Float angle = std::atan2(target->getYCenter() - mover->getYCenter(), target->getXCenter() - mover->getXCenter());
    mover->setVelocity(angle * tindral::utils::RAD_TO_DEG, speed);
}

void raiseShield(const ActorPtr& enemy, rt::Float dx, rt::Float dy, const std::string& animation, bool onTop) {
    if (!enemy) return;
    auto bubble = createOnLayer(actors::ENEMY_SHIELD, enemy->getX() + dx, enemy->getY() + dy, "Main");
    if (!bubble) return;
    if (!animation.empty()) bubble->setAnimation(animation);
    if (onTop) bubble->moveToTop();
    bubble->setValue("ActorEvents_56", "_Anchor", rt::Dynamic(enemy));
}

void fireDown(const ActorPtr& gun, const ActorPtr& ship) {
    // Both actors must be non-null. With the gun's centre at 50, a ship at 60 gives 54, and one at
    // 50 or less gives 46.
    rt::Float x = ship->getXCenter() > gun->getXCenter() ? gun->getXCenter() + 4 : gun->getXCenter() - 4;
    createOnLayer(actors::ENEMY_SHOT, x, gun->getY() + gun->getHeight() - 3, "Effect");
}

}  // namespace scripts::enemy

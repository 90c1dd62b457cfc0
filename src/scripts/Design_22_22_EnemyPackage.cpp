/*
 * Runs an enemy from entrance to removal. Start-up fills the hit points and fades the actor in;
 * each DMG event then takes one point and ends either in a brief flash or in the destruction,
 * which pays out the score, rolls for a capsule, updates the kill counts and recycles the actor.
 */
#include "scripts/Design_22_22_EnemyPackage.h"

#include "generated/GameIds.h"
#include "platform/filters/ColorMatrixFilter.h"
#include "runtime/Array.h"
#include "scripts/ScriptKit.h"
#include "tindral/Engine.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/utils/motion/Easing.h"

namespace scripts {

namespace {

constexpr rt::Float FLASH_MS = 80;

// The first band a roll reaches, from the top.
struct DropBand {
    rt::Float from;
    const char* pickup;
};
// Must stay in descending order, since the first threshold reached wins: a roll of 965 misses 992
// and 980 and gives "TripleShot". ExtraLife takes the 9 rolls from 992 to 1000, and anything below
// 860 gives nothing.
constexpr DropBand DROPS[] = {
    {992, "ExtraLife"}, {980, "ScatterShot"}, {960, "TripleShot"}, {930, "DoubleShot"},
    {910, "FireRateUp"}, {890, "SpeedUp"},    {870, "ShieldPickup"}, {860, "Invert"},
};

}  // namespace

const char* Design_22_22_EnemyPackage::pickupFor(rt::Float roll) {
    for (const auto& band : DROPS) {
        if (roll >= band.from) return band.pickup;
    }
    return "";
}

void Design_22_22_EnemyPackage::init() {
    actor->makeAlwaysSimulate();
    actor->setAlpha(0);
    createOnLayer(actors::PUFF, actor->getXCenter() - 6, actor->getYCenter() - 5, "Effect");
    actor->fadeTo(1, 0.2, tindral::utils::motion::Easing::linear);
    // Replaces the HP attribute's own value, so MaxHP alone decides how many hits the enemy takes:
    // with 1, the first hit destroys it.
    _HP = _MaxHP;
}

void Design_22_22_EnemyPackage::_customEvent_DMG() {
    // Two shots can land in one step, and a recycled enemy keeps its behaviours: a hit on an enemy already
    // destroyed must not explode, score or count it again.
    if (destroyed_ || !actor->isAlive()) return;
    _HP -= 1;
    if (_HP > 0) {
        playSound(getSound(sounds::ENEMY_HIT));
        actor->setFilter(rt::Array<std::shared_ptr<platform::BitmapFilter>>::of({createBrightnessFilter(75)}));
        // The delayed step holds the actor weakly, so a pending flash does not keep it alive.
        std::weak_ptr<tindral::models::Actor> flashed = actor;
        runLater(FLASH_MS, step([flashed]() {
                     if (auto a = flashed.lock()) a->clearFilters();
                 }),
                 actor);
        return;
    }
    destroyed();
}

void Design_22_22_EnemyPackage::destroyed() {
    destroyed_ = true;
    const rt::Float cx = actor->getXCenter();
    const rt::Float cy = actor->getYCenter();
    createOnLayer(actors::EXPLOSION, cx - 4, cy - 4, "Effect");
    playSound(getSound(sounds::ENEMY_DESTROYED));
    addToGameAttribute("Score", _Score);
    addToGameAttribute("LifetimeScore", _Score);

    _Random = randomInt(1, 1000);
    // A Bomber among the last three enemies of a wave leaves nothing.
    const bool lateBomber = actor->getType() == getActorType(actors::BOMBER) && sceneNumber("_Enemies") < 4;
    const std::string pickup = lateBomber ? "" : pickupFor(_Random);
    if (!pickup.empty()) {
        if (auto capsule = createOnLayer(actors::CAPSULE, cx - 7, cy - 5, "Effect")) {
            capsule->setAnimation(pickup);
        }
    }

    setValueForScene("SceneEvents_0", "_Kills", sceneNumber("_Kills") + 1);
    addToGameAttribute("LifetimeKills", 1);
    // The type is fetched before the recycling because the per-type count after it needs the name:
    // a type named "X" counts under "XKills".
    auto type = actor->getType();
    recycleActor(actor);
    if (type) addToGameAttribute(type->name + "Kills", 1);
}

void Design_22_22_EnemyPackage::_customEvent_Stats() {
    actor->anchorToScreen();
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::Design_22_22_EnemyPackage)
    SCRIPT_OWNER();
    SCRIPT_ATTRIBUTE("HP", _HP, 2);
    SCRIPT_ATTRIBUTE("Score", _Score, 0);
    SCRIPT_ATTRIBUTE("MaxHP", _MaxHP, 1);
    SCRIPT_ATTRIBUTE("Random", _Random, 0);
    SCRIPT_EVENT(DMG);
    SCRIPT_EVENT(Stats);
TINDRAL_SCRIPT_END()

/*
 * Stateless helpers that wrap the engine's script calls and settle missing input here: no actor or
 * group answers false, and a counter that is not a number reads as 0.
 */
#include "scripts/PlayerSide.h"

#include <cmath>

#include "runtime/Array.h"
#include "tindral/Engine.h"
#include "tindral/behavior/Script.h"
#include "tindral/models/Actor.h"
#include "tindral/models/actor/Group.h"

namespace scripts::player {

using tindral::behavior::Script;

void playNamedSound(const std::string& name) {
    Script::sayToScene("sound", "_customBlock_sounds", rt::DynamicArray::of({rt::Dynamic(name)}));
}

ActorPtr createOnLayer(rt::Int typeId, rt::Float x, rt::Float y, const std::string& layerName) {
    auto layer = Script::engine ? Script::engine->getLayerByName(layerName) : nullptr;
    return Script::createRecycledActorOnLayer(Script::getActorType(typeId), x, y, layer);
}

bool inGroup(const ActorPtr& actor, rt::Int groupId) {
    if (!actor) return false;
    auto group = Script::getActorGroup(groupId);
    // Without the test on group, an actor with no group would match an unknown id.
    return group && actor->getGroup() == group;
}

bool isLive(const ActorPtr& actor) { return actor && actor->isAlive(); }

rt::Float number(const rt::Dynamic& value) {
    if (!value.isNumber()) return 0;
    // A NaN kept in an attribute would survive every later addition, so it counts as 0.
    rt::Float v = value.toFloat();
    return std::isnan(v) ? 0 : v;
}

void addToGameAttribute(const std::string& name, rt::Float amount) {
    Script::setGameAttribute(name, number(Script::getGameAttribute(name)) + amount);
}

}  // namespace scripts::player

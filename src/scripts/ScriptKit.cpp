/*
 * Gives scripts null-tolerant ways to reach the engine through the static calls of Script:
 * testing, making and recycling actors, and reading scene values and game attributes. Numeric
 * reads pass through number(), so NaN and values of a wrong kind are gone before a script
 * calculates with them. No state is kept here; what changes lives behind Script.
 */
#include "scripts/ScriptKit.h"

#include <cmath>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "runtime/Error.h"
#include "tindral/Engine.h"
#include "tindral/behavior/Script.h"
#include "tindral/models/Actor.h"
#include "tindral/models/actor/Group.h"

namespace scripts {

using tindral::behavior::Script;

// Compares the text exactly: "Double" matches, "double" throws. The reference points into the
// constant table, so it stays valid for the whole run.
const Ammunition& ammunition(std::string_view mode) {
    for (const auto& ammo : AMMUNITION) {
        if (mode == ammo.mode) return ammo;
    }
    throw rt::TextError{"No ammunition: " + std::string(mode)};
}

bool isLive(const std::shared_ptr<tindral::models::Actor>& actor, bool skipDying) {
    return actor && !actor->dead && !actor->recycled && !(skipDying && actor->dying);
}

std::shared_ptr<tindral::models::Actor> createOnLayer(rt::Int typeId, rt::Float x, rt::Float y,
                                                      const std::string& layerName) {
    if (!Script::engine) return nullptr;
    return Script::createRecycledActorOnLayer(Script::getActorType(typeId), x, y,
                                              Script::engine->getLayerByName(layerName));
}

void burstAndRecycle(const std::shared_ptr<tindral::models::Actor>& actor, rt::Int effectType, rt::Float dx,
                     rt::Float dy, const std::string& layerName) {
    if (!actor) return;
    // The effect comes first because its place is read from the actor's centre, which must be the
    // one from before recycling.
    createOnLayer(effectType, actor->getXCenter() + dx, actor->getYCenter() + dy, layerName);
    Script::recycleActor(actor);
}

void playNamedSound(const std::string& name) {
    Script::sayToScene("sound", "_customBlock_sounds", rt::DynamicArray::of({rt::Dynamic(name)}));
}

bool inGroup(const std::shared_ptr<tindral::models::Actor>& actor, rt::Int groupId) {
    if (!actor) return false;
    auto group = Script::getActorGroup(groupId);
    // Without the test of group, an actor whose own group is null would match a number that has no
    // group.
    return group && actor->getGroup() == group;
}

rt::Float number(const rt::Dynamic& value) {
    if (!value.isNumber()) return 0;
    rt::Float v = value.toFloat();
    return std::isnan(v) ? 0 : v;
}

rt::Float sceneNumber(const std::string& field) {
    return number(Script::getValueForScene("SceneEvents_0", field));
}

bool gameFlag(const std::string& name) {
    return Script::getGameAttribute(name).toBool();
}

rt::Float gameNumber(const std::string& name) { return number(Script::getGameAttribute(name)); }

// An attribute of another kind is replaced by a number: text plus 25 is stored as 25.
void addToGameAttribute(const std::string& name, rt::Float amount) {
    Script::setGameAttribute(name, gameNumber(name) + amount);
}

}  // namespace scripts

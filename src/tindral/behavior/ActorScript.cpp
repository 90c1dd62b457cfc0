/*
 * Hands attribute reads, attribute writes and messages from a script on to its actor, whose own
 * methods do the work. Without an actor a read or a shout gives null and a write is dropped, so a
 * script made with no owner can still be called.
 */
#include "tindral/behavior/ActorScript.h"

#include "runtime/ClassBuilder.h"
#include "tindral/behavior/Behavior.h"
#include "tindral/behavior/BehaviorManager.h"
#include "tindral/models/Actor.h"

namespace tindral::behavior {

ActorScript::ActorScript(std::shared_ptr<models::Actor> actor) : actor(std::move(actor)) {}

rt::Dynamic ActorScript::getValue(const std::string& behaviorName, const std::string& attributeName) {
    return actor ? actor->getValue(behaviorName, attributeName) : rt::Dynamic();
}

void ActorScript::setValue(const std::string& behaviorName, const std::string& attributeName,
                           const rt::Dynamic& value) {
    if (actor) actor->setValue(behaviorName, attributeName, value);
}

rt::Dynamic ActorScript::shout(const std::string& msg, const std::shared_ptr<rt::DynamicArray>& args) {
    return actor ? actor->shout(msg, args) : rt::Dynamic();
}

void ActorScript::disableThisBehavior() {
    // The base version asks the engine's manager; this one asks the actor's. The wrapper is empty
    // until initScript sets it, so a call from a script's constructor does nothing.
    auto behavior = wrapper.lock();
    if (behavior && actor && actor->behaviors) actor->behaviors->disableBehavior(behavior->name);
}

}  // namespace tindral::behavior

RT_CLASS_BEGIN(tindral::behavior::ActorScript)
    RT_PARENT(tindral::behavior::Script);
    RT_FIELD(actor);
    RT_CONSTRUCTOR(std::shared_ptr<tindral::models::Actor>);
    RT_METHOD(getValue);
    RT_METHOD(setValue);
    RT_METHOD(shout);
    RT_METHOD(disableThisBehavior);
RT_CLASS_END()

#include "tindral/behavior/ActorScript.h"

#include "runtime/ClassBuilder.h"
#include "tindral/models/Actor.h"

namespace tindral::behavior {

ActorScript::ActorScript(std::shared_ptr<models::Actor> actor) : actor(std::move(actor)) {}

}  // namespace tindral::behavior

RT_CLASS_BEGIN(tindral::behavior::ActorScript, "com.tindral.behavior.ActorScript")
    RT_PARENT(tindral::behavior::Script);
    RT_FIELD(actor);
    RT_CONSTRUCTOR(std::shared_ptr<tindral::models::Actor>);
RT_CLASS_END()

/*
 * Answers the Exit event by handing the actor to the shared burst helper with the explosion type.
 */
#include "scripts/ActorEvents_152.h"

#include "generated/GameIds.h"
#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_152::_customEvent_Exit() {
    burstAndRecycle(actor, actors::EXPLOSION, -3, -3, "Menu");
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_152)
    SCRIPT_EVENT(Exit);
TINDRAL_SCRIPT_END()

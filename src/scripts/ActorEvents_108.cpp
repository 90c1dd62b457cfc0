/*
 * Swaps the label's pictures by timer and recycles it on the Exit event.
 */
#include "scripts/ActorEvents_108.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_108::init() {
    runLater(120, step([this](rt::Dynamic) { actor->setAnimation("static"); }), actor);
}

void ActorEvents_108::_customEvent_Exit() {
    actor->setAnimation("exit");
    // Recycling at once would cut off the exit picture.
    runLater(120, step([this](rt::Dynamic) { recycleActor(actor); }), actor);
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_108)
    SCRIPT_EVENT(Exit);
TINDRAL_SCRIPT_END()

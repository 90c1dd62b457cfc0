/*
 * Runs the label's short life on chained timers that end in its own Exit event.
 */
#include "scripts/ActorEvents_126.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_126::init() {
    runLater(120, step([this](rt::Dynamic) {
        // Started inside the first step, so the exit comes 120 + 750 = 870 ms after the start and
        // the recycling at 990 ms.
        runLater(750, step([this](rt::Dynamic) { actor->shout("_customEvent_Exit", nullptr); }), actor);
        actor->setAnimation("static");
    }), actor);
}

void ActorEvents_126::_customEvent_Exit() {
    actor->setAnimation("exit");
    runLater(120, step([this](rt::Dynamic) { recycleActor(actor); }), actor);
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_126)
    SCRIPT_EVENT(Exit);
TINDRAL_SCRIPT_END()

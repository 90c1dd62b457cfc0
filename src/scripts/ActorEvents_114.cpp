#include "scripts/ActorEvents_114.h"

#include "generated/GameIds.h"
#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_114::init() {
    addMouseOverActorListener(actor, listener([](rt::Int state, rt::Dynamic) {
        if (state != menus::PRESSED) return;
        menus::shoutToScene("PlayAgain");
    }));
}

// The button goes at once, so that a second click cannot start a second game; its explosion is made at once
// too, since a step bound to a recycled button would never run.
void ActorEvents_114::_customEvent_Exit() {
    burstAndRecycle(actor, actors::EXPLOSION, -3, -3, "Effect");
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_114)
    SCRIPT_EVENT(Exit);
TINDRAL_SCRIPT_END()

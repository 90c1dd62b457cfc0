/*
 * A press only shouts "Return" to the scene and leaves the button in place; the button bursts and
 * is recycled when the Exit event reaches it.
 */
#include "scripts/ActorEvents_90.h"

#include "generated/GameIds.h"
#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_90::init() {
    addMouseOverActorListener(actor, listener([](rt::Int state, rt::Dynamic) {
        if (state != menus::PRESSED) return;
        menus::shoutToScene("Return");
    }));
}

void ActorEvents_90::_customEvent_Exit() {
    burstAndRecycle(actor, actors::EXPLOSION, 0, 0, "Menu");
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_90)
    SCRIPT_EVENT(Exit);
TINDRAL_SCRIPT_END()

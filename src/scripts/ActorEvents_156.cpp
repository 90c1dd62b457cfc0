/*
 * Turns a press into a "Stats" shout to the scene; other mouse states are ignored. Exit,
 * registered below, ends the button through the shared burst helper.
 */
#include "scripts/ActorEvents_156.h"

#include "generated/GameIds.h"
#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_156::init() {
    addMouseOverActorListener(actor, listener([](rt::Int state, rt::Dynamic) {
        if (state != menus::PRESSED) return;
        menus::shoutToScene("Stats");
    }));
}

void ActorEvents_156::_customEvent_Exit() {
    burstAndRecycle(actor, actors::EXPLOSION, -3, -3, "Menu");
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_156)
    SCRIPT_EVENT(Exit);
TINDRAL_SCRIPT_END()

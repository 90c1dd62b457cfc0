/*
 * A press plays the click and shouts "ReturnToTitle", leaving the decision to the scene. The
 * button stays until Exit arrives, which removes it through the shared burst helper.
 */
#include "scripts/ActorEvents_167.h"

#include "generated/GameIds.h"
#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_167::init() {
    addMouseOverActorListener(actor, listener([](rt::Int state, rt::Dynamic) {
        if (state != menus::PRESSED) return;
        menus::playButtonSound();
        menus::shoutToScene("ReturnToTitle");
    }));
}

void ActorEvents_167::_customEvent_Exit() {
    burstAndRecycle(actor, actors::EXPLOSION, -1, 0, "Menu");
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_167)
    SCRIPT_EVENT(Exit);
TINDRAL_SCRIPT_END()

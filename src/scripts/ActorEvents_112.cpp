/*
 * Turns a press on the button into a scene event.
 */
#include "scripts/ActorEvents_112.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_112::init() {
    addMouseOverActorListener(actor, listener([](rt::Int state, rt::Dynamic) {
        // The listener also receives other mouse states, which must not send the offer.
        if (state != menus::PRESSED) return;
        menus::shoutToScene("AdForLife");
    }));
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_112)
TINDRAL_SCRIPT_END()

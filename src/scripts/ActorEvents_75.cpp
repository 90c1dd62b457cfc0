/*
 * Turns a press on its actor into the scene event "About"; other mouse states are ignored, and the
 * scene decides what follows.
 */
#include "scripts/ActorEvents_75.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_75::init() {
    addMouseOverActorListener(actor, listener([](rt::Int state, rt::Dynamic) {
        if (state != menus::PRESSED) return;
        menus::shoutToScene("About");
    }));
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_75)
TINDRAL_SCRIPT_END()

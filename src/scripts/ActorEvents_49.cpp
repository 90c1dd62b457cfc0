/*
 * Turns a press on its actor into the scene event "Resume"; other mouse states are ignored, and
 * the scene does the actual work.
 */
#include "scripts/ActorEvents_49.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_49::init() {
    addMouseOverActorListener(actor, listener([](rt::Int state, rt::Dynamic) {
        if (state != menus::PRESSED) return;
        menus::shoutToScene("Resume");
    }));
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_49)
TINDRAL_SCRIPT_END()

/*
 * Leaves the whole prompt to the shared helper; _Tap is registered as false.
 */
#include "scripts/ActorEvents_223.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_223::init() {
    menus::startPrompt(*this);
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_223)
    SCRIPT_ATTRIBUTE("Tap", _Tap, false);
TINDRAL_SCRIPT_END()

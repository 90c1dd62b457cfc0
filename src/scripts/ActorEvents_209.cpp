/*
 * Gives the shared remap helper this script and the control name "right".
 */
#include "scripts/ActorEvents_209.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_209::init() {
    menus::remapButton(*this, "right");
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_209)
TINDRAL_SCRIPT_END()

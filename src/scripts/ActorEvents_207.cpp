/*
 * Binds this button to the control "left" through the shared remap helper.
 */
#include "scripts/ActorEvents_207.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_207::init() {
    menus::remapButton(*this, "left");
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_207)
TINDRAL_SCRIPT_END()

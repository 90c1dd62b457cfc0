/*
 * Has the shared remap helper tie this button to the control "ammo3".
 */
#include "scripts/ActorEvents_217.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_217::init() {
    menus::remapButton(*this, "ammo3");
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_217)
TINDRAL_SCRIPT_END()

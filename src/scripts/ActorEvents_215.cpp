/*
 * Passes "ammo2" to the shared remap helper, which sets up the button.
 */
#include "scripts/ActorEvents_215.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_215::init() {
    menus::remapButton(*this, "ammo2");
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_215)
TINDRAL_SCRIPT_END()

/*
 * Sets this button up for "ammo1" by way of the shared remap helper.
 */
#include "scripts/ActorEvents_213.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_213::init() {
    menus::remapButton(*this, "ammo1");
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_213)
TINDRAL_SCRIPT_END()

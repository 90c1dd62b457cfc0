/*
 * Leaves the button's whole start to the menus' shared arrow entrance.
 */
#include "scripts/ActorEvents_10.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_10::init() {
    menus::arrowEntrance(actor);
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_10)
TINDRAL_SCRIPT_END()

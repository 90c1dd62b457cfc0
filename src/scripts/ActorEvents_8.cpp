/*
 * Hands its whole start-up to the arrow entrance the menus share.
 */
#include "scripts/ActorEvents_8.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_8::init() {
    menus::arrowEntrance(actor);
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_8)
TINDRAL_SCRIPT_END()

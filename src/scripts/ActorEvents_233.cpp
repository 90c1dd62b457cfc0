/*
 * Sets its actor up as a link button through the shared menu helper, under the key "233".
 */
#include "scripts/ActorEvents_233.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_233::init() {
    menus::linkButton(*this, "233");
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_233)
TINDRAL_SCRIPT_END()

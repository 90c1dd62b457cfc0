/*
 * Sets its actor up as a link button through the shared menu helper, under the key "231".
 */
#include "scripts/ActorEvents_231.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_231::init() {
    menus::linkButton(*this, "231");
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_231)
TINDRAL_SCRIPT_END()

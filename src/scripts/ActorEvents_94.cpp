/*
 * Start-up passes this script and the key "94" to the menus' link-button setup.
 */
#include "scripts/ActorEvents_94.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_94::init() {
    menus::linkButton(*this, "94");
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_94)
TINDRAL_SCRIPT_END()

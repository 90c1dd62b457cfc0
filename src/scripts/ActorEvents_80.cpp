/*
 * Start-up passes this script and the key "80" to the menus' link-button setup.
 */
#include "scripts/ActorEvents_80.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_80::init() {
    menus::linkButton(*this, "80");
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_80)
TINDRAL_SCRIPT_END()

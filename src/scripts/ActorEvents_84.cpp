/*
 * Start-up passes this script and the key "84" to the menus' link-button setup.
 */
#include "scripts/ActorEvents_84.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_84::init() {
    menus::linkButton(*this, "84");
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_84)
TINDRAL_SCRIPT_END()

/*
 * Start-up passes this script and the key "82" to the menus' link-button setup.
 */
#include "scripts/ActorEvents_82.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_82::init() {
    menus::linkButton(*this, "82");
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_82)
TINDRAL_SCRIPT_END()

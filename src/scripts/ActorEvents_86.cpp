/*
 * Start-up passes this script and the key "86" to the menus' link-button setup.
 */
#include "scripts/ActorEvents_86.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_86::init() {
    menus::linkButton(*this, "86");
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_86)
TINDRAL_SCRIPT_END()

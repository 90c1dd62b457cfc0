/*
 * The shared remap helper does the work, here for the control "fire".
 */
#include "scripts/ActorEvents_211.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_211::init() {
    menus::remapButton(*this, "fire");
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_211)
TINDRAL_SCRIPT_END()

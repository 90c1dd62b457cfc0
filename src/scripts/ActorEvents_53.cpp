/*
 * Has the shared menu helper build the option row for the value "Effect".
 */
#include "scripts/ActorEvents_53.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_53::init() {
    menus::buildValueRow(actor, "Effect");
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_53)
TINDRAL_SCRIPT_END()

/*
 * Has the shared menu helper build the option row for the value "Music".
 */
#include "scripts/ActorEvents_51.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_51::init() {
    menus::buildValueRow(actor, "Music");
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_51)
TINDRAL_SCRIPT_END()

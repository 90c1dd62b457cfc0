/*
 * Leaves building the row to the shared menu helper, which gets this actor and "Tilt".
 */
#include "scripts/ActorEvents_190.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_190::init() {
    menus::buildValueRow(actor, "Tilt");
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_190)
    SCRIPT_ATTRIBUTE("HP", _HP, 2);
    SCRIPT_ATTRIBUTE("MaxHP", _MaxHP, 1);
TINDRAL_SCRIPT_END()

/*
 * Leaves the removal of its actor to the shared lifetime helper, started once in init.
 */
#include "scripts/ActorEvents_43.h"

#include "scripts/ShortLivedEffect.h"

namespace scripts {

void ActorEvents_43::init() {
    removeAfterLifetime(actor, LIFETIME);
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_43)
TINDRAL_SCRIPT_END()

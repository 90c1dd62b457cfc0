/*
 * Hands its actor and LIFETIME to the shared helper that removes short-lived actors.
 */
#include "scripts/ActorEvents_41.h"

#include "scripts/ShortLivedEffect.h"

namespace scripts {

void ActorEvents_41::init() {
    removeAfterLifetime(actor, LIFETIME);
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_41)
TINDRAL_SCRIPT_END()

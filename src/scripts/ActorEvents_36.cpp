/*
 * Hands its actor and LIFETIME to the shared helper for short-lived effects at the start.
 */
#include "scripts/ActorEvents_36.h"

#include "scripts/ShortLivedEffect.h"

namespace scripts {

void ActorEvents_36::init() {
    removeAfterLifetime(actor, LIFETIME);
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_36)
TINDRAL_SCRIPT_END()

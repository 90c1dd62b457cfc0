/*
 * Passes its fixed lifetime to the shared removal helper when it starts.
 */
#include "scripts/ActorEvents_18.h"

#include "scripts/ShortLivedEffect.h"

namespace scripts {

void ActorEvents_18::init() {
    removeAfterLifetime(actor, LIFETIME);
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_18)
TINDRAL_SCRIPT_END()

/*
 * Registers a script with no start-up step and no events.
 */
#include "scripts/ActorEvents_96.h"

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_96)
TINDRAL_SCRIPT_END()

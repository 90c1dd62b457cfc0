/*
 * Registers the script with neither attributes nor events of its own.
 */
#include "scripts/ActorEvents_203.h"

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_203)
TINDRAL_SCRIPT_END()

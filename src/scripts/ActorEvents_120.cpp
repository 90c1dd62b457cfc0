/*
 * Registers the script, listing neither attributes nor events for it.
 */
#include "scripts/ActorEvents_120.h"

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_120)
TINDRAL_SCRIPT_END()

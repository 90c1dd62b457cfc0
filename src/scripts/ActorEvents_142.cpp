/*
 * Registers the script without attributes or events, so nothing drives it.
 */
#include "scripts/ActorEvents_142.h"

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_142)
TINDRAL_SCRIPT_END()

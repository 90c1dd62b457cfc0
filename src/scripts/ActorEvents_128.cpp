/*
 * Registers the script, which has no attributes or events to list.
 */
#include "scripts/ActorEvents_128.h"

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_128)
TINDRAL_SCRIPT_END()

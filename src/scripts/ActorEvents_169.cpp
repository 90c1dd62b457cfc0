/*
 * Registers the script with an empty table of attributes and events.
 */
#include "scripts/ActorEvents_169.h"

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_169)
TINDRAL_SCRIPT_END()

/*
 * Registers the script with an empty table: no attributes, no events.
 */
#include "scripts/ActorEvents_144.h"

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_144)
TINDRAL_SCRIPT_END()

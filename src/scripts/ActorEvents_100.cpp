/*
 * Registers the script with an empty table, without attributes or events.
 */
#include "scripts/ActorEvents_100.h"

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_100)
TINDRAL_SCRIPT_END()

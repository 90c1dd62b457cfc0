/*
 * Registers the script under its class, with nothing in the table.
 */
#include "scripts/ActorEvents_106.h"

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_106)
TINDRAL_SCRIPT_END()

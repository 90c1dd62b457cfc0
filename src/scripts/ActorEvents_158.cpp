/*
 * Registers the script with no attributes and no events to handle.
 */
#include "scripts/ActorEvents_158.h"

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_158)
TINDRAL_SCRIPT_END()

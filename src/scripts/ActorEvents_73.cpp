/*
 * Registers this script with an empty block, without attributes or events.
 */
#include "scripts/ActorEvents_73.h"

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_73)
TINDRAL_SCRIPT_END()

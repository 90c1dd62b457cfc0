/*
 * Registers the script; its table holds no attributes and no events.
 */
#include "scripts/ActorEvents_177.h"

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_177)
TINDRAL_SCRIPT_END()

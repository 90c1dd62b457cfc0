/*
 * Registers the script; no attributes or events are listed.
 */
#include "scripts/ActorEvents_116.h"

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_116)
TINDRAL_SCRIPT_END()

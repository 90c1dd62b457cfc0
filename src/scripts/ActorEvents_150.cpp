/*
 * Registers the script and binds neither attributes nor events to it.
 */
#include "scripts/ActorEvents_150.h"

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_150)
TINDRAL_SCRIPT_END()

/*
 * Registers the script without binding any attribute or event to it.
 */
#include "scripts/ActorEvents_181.h"

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_181)
TINDRAL_SCRIPT_END()

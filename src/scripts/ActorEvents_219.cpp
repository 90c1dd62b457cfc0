/*
 * Registers the script with no attributes set and no events bound.
 */
#include "scripts/ActorEvents_219.h"

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_219)
TINDRAL_SCRIPT_END()

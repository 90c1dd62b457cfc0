/*
 * Registers the script with an empty attribute and event table.
 */
#include "scripts/ActorEvents_118.h"

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_118)
TINDRAL_SCRIPT_END()

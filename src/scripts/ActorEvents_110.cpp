/*
 * Makes the script known, with neither attributes nor events to list.
 */
#include "scripts/ActorEvents_110.h"

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_110)
TINDRAL_SCRIPT_END()

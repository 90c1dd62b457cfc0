/*
 * Registers the script with nothing listed in its table.
 */
#include "scripts/ActorEvents_140.h"

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_140)
TINDRAL_SCRIPT_END()

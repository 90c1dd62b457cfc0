/*
 * Registers the script alone, with no attributes or events attached.
 */
#include "scripts/ActorEvents_175.h"

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_175)
TINDRAL_SCRIPT_END()

/*
 * Registers the script; its table has no attributes or events.
 */
#include "scripts/ActorEvents_102.h"

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_102)
TINDRAL_SCRIPT_END()

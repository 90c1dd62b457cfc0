/*
 * Registers the script without attributes, events or code of its own.
 */
#include "scripts/ActorEvents_124.h"

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_124)
TINDRAL_SCRIPT_END()

/*
 * Registers the script with nothing between the macros: no attributes or events.
 */
#include "scripts/ActorEvents_148.h"

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_148)
TINDRAL_SCRIPT_END()

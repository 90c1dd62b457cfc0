/*
 * Registers the script; it exposes no attributes and handles no events.
 */
#include "scripts/ActorEvents_146.h"

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_146)
TINDRAL_SCRIPT_END()

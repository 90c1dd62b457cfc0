/*
 * Only registers the script; its table is empty.
 */
#include "scripts/ActorEvents_122.h"

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_122)
TINDRAL_SCRIPT_END()

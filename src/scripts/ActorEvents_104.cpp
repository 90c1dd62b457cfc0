/*
 * Only registers the script, with no attributes or events listed.
 */
#include "scripts/ActorEvents_104.h"

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_104)
TINDRAL_SCRIPT_END()

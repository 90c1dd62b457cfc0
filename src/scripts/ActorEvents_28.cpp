/*
 * Registers one attribute, Life, which starts at 0, and no events.
 */
#include "scripts/ActorEvents_28.h"

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_28)
    SCRIPT_ATTRIBUTE("Life", _Life, 0);
TINDRAL_SCRIPT_END()

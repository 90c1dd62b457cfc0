/*
 * Builds the tables through which the probes are reached by name; the one for SilentProbe stays
 * empty so that messages find no method.
 */
#include "Probes.h"

TINDRAL_SCENE_SCRIPT_BEGIN(scripts::MessageProbe)
    SCRIPT_ATTRIBUTE("Reply", _reply, rt::Dynamic());
    SCRIPT_ATTRIBUTE("Fail", _fail, false);
    table.method("reply", &Self::reply);
TINDRAL_SCRIPT_END()

TINDRAL_SCENE_SCRIPT_BEGIN(scripts::SilentProbe)
TINDRAL_SCRIPT_END()

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::AttributeProbe)
    SCRIPT_ATTRIBUTE("Value", _Value, rt::Dynamic("unset"));
TINDRAL_SCRIPT_END()

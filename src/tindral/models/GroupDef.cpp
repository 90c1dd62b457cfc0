/*
 * Registers a group's ID, name and two-argument constructor with the runtime.
 */
#include "tindral/models/GroupDef.h"

#include "runtime/ClassBuilder.h"

RT_CLASS_BEGIN(tindral::models::GroupDef)
    RT_FIELD(ID);
    RT_FIELD(name);
    RT_CONSTRUCTOR(rt::Int, std::string);
RT_CLASS_END()
